#include "scene/chopstick.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "overlay/struggle_bar.h"
#include "render/model.h"
#include "scene/car.h"

namespace vondo::scene {

static const glm::mat4 identity(1.0f);
static const glm::vec3 xAxis(1.0f, 0.0f, 0.0f);
static const glm::vec3 zAxis(0.0f, 0.0f, 1.0f);

const glm::mat4 chopstickTilt = glm::rotate(identity, 0.45f, xAxis);
ChaseState chase;
int32_t raceSeconds = 0;
float raceSecondFraction = 0.0f;

static constexpr size_t trailLength = 10;
static constexpr float samplePeriod = 0.2f;   // seconds between trail samples
static constexpr float turnThreshold = 0.3f;  // 1 - cos of the heading change that counts as a turn
static constexpr float restHeight = 7.0f;     // metres above the target
static constexpr float grabHeight = 5.0f;     // at the bottom of the lowering
static constexpr float carryHeight = 15.0f;   // at the end of carrying away
static constexpr float openSpread = 0.117809735f;   // radians per stick, tips apart
static constexpr float pinchSpread = -0.007853982f; // tips together on the sushi
static constexpr float wobbleAngle = 0.06283186f;   // radians
static constexpr float stickSide = 0.37f;           // metres either side of the middle
static constexpr float stickAhead = 2.2f;           // metres ahead of the target

void resetRaceState()
{
    chase = ChaseState{};
    raceSeconds = 0;
    raceSecondFraction = 0.0f;
}

Chopstick::Chopstick(Model* model, Car* car) : SceneObject(identity), model(model), car(car)
{
    chase.chaseTarget = car->position;
}

// One stick: side is -1 for the left, +1 for the right.
static glm::mat4 stick(const glm::mat4& heading, float side, float height, float spread)
{
    return glm::translate(identity, chase.chaseTarget) * heading *
           glm::translate(identity, glm::vec3(side * stickSide, height, stickAhead)) * chopstickTilt *
           glm::rotate(identity, side * spread, zAxis);
}

// Samples the car into the trail and picks the trail points the sticks move between.
static void takeSample(const Car& car, float speedFactor)
{
    chase.sampleCount += 1;
    chase.sampleTimer -= samplePeriod;
    chase.trail.push_front(car.position);
    if (chase.trail.size() > trailLength)
        chase.trail.pop_back();

    if (1.0f - glm::dot(car.direction, chase.lastDirection) > turnThreshold) {
        chase.lastDirection = car.direction;
        chase.lastTurnSample = chase.sampleCount;
    }
    // A sharp turn at speed sends the sticks back along the trail for the next 10 samples.
    const int32_t k = chase.sampleCount - chase.lastTurnSample;
    const float closeness = k < 10 ? (1.0f - static_cast<float>(k) / 10.0f) * speedFactor : 0.0f;

    const int32_t n = static_cast<int32_t>(chase.trail.size());
    if (chase.toIndex + 1 >= n) {
        chase.fromIndex = n - 1;
        chase.toIndex = n - 2;
        return;
    }
    // The sample pushed the old target one place back; a new target naming that same point moves one closer.
    int32_t next = std::min(static_cast<int32_t>(std::floor(static_cast<float>(n - 1) * closeness)), n - 1);
    if (next == chase.toIndex + 1 && next > 0)
        next -= 1;
    chase.fromIndex = chase.toIndex + 1 == 1 ? 0 : chase.toIndex + 1;
    chase.toIndex = next;
}

void Chopstick::update(float dt)
{
    if (!active) {
        leftStick = stick(identity, -1.0f, restHeight, openSpread);
        rightStick = stick(identity, 1.0f, restHeight, openSpread);
        return;
    }

    // 1. The race clock stops once the sushi is lost; whole seconds carry exactly.
    if (!carryingAway)
        raceSecondFraction += dt;
    if (raceSecondFraction >= 1.0f) {
        const float whole = std::floor(raceSecondFraction);
        raceSeconds += static_cast<int32_t>(whole);
        raceSecondFraction -= whole;
    }

    // 2 to 4. The trail's newest point follows the cart; a new sample every 0.2 s, at most one a frame.
    chase.sampleTimer += dt;
    const float speedFactor = std::max(0.0f, std::abs(car->speed) / car->maxSpeed - 0.5f) * 2.0f;
    if (!chase.trail.empty())
        chase.trail.front() = car->position;
    if (chase.sampleTimer > samplePeriod && !caught)
        takeSample(*car, speedFactor);

    // 5. Target: on the cart once caught, else between two trail points once the trail is full.
    if (caught) {
        chase.chaseTarget = car->position;
    } else if (chase.trail.size() == trailLength) {
        const float f = chase.sampleTimer / samplePeriod;
        chase.chaseTarget = chase.trail[chase.fromIndex] * (1.0f - f) + chase.trail[chase.toIndex] * f;
        if (chase.fromIndex == 0 && chase.toIndex == 0)
            closingIn = true;
    }

    // 6. On the cart long enough: grab, unless the cart got away meanwhile.
    if (closingIn) {
        chase.catchTimer += dt;
        if (chase.catchTimer > catchDelay) {
            closingIn = false;
            chase.catchTimer = 0.0f;
            if (chase.toIndex == 0) {
                lowering = true;
                caught = true;
            }
        }
    }

    // 7. The grab's phases; one that ends hands over to the next in the same frame.
    float height = restHeight;
    float spread = openSpread;
    if (lowering) {
        chase.lowerTimer += dt;
        if (chase.lowerTimer < lowerDuration) {
            const float t = std::min(1.0f, chase.lowerTimer / lowerDuration);
            height = (1.0f - t) * restHeight + t * grabHeight;
            spread = (1.0f - t) * openSpread + t * pinchSpread;
        } else {
            lowering = false;
            lifting = true;
            car->heldYaw = car->yaw; // the sushi's heading freezes while it is held
            car->yawBlend = 0.0f;
        }
    }
    if (lifting) {
        chase.liftTimer += dt;
        if (chase.liftTimer < liftDuration) {
            spread = pinchSpread;
            const float t = std::min(1.0f, chase.liftTimer / liftDuration);
            height = (1.0f - t) * grabHeight + t * restHeight;
            car->cargoOffset.y = height - grabHeight;
        } else {
            holding = true;
            lifting = false;
        }
    }
    if (holding) {
        height = restHeight;
        spread = pinchSpread;
        if (bar)
            bar->level = 1.0f - speedFactor; // driving fast slows the bar's decline
    }
    if (carryingAway) {
        carryTimer += dt;
        spread = pinchSpread;
        const float t = std::min(1.0f, carryTimer / carryDuration);
        height = (1.0f - t) * restHeight + t * carryHeight;
        car->cargoOffset.y = height - grabHeight;
    }
    if (returning) {
        chase.returnTimer += dt;
        if (chase.returnTimer < returnDuration) {
            const float t = chase.returnTimer / returnDuration;
            car->cargoOffset.y = (1.0f - t) * (height - grabHeight);
            car->yawBlend = t;
        } else {
            reset();
        }
    }
    if (wobbling) {
        chase.wobbleTimer += dt;
        if (chase.wobbleTimer < wobbleDuration) {
            const float u = chase.wobbleTimer / wobbleDuration * 3.1415925f;
            car->cargoTilt = glm::rotate(identity, wobbleAngle * std::sin(u), xAxis) *
                             glm::rotate(identity, wobbleAngle * std::cos(u), zAxis);
        } else {
            wobbling = false;
            chase.wobbleTimer = 0.0f;
            car->cargoTilt = identity;
        }
    }

    // 8. The sticks, along the cart's (held) heading.
    leftStick = stick(car->yawMatrix, -1.0f, height, spread);
    rightStick = stick(car->yawMatrix, 1.0f, height, spread);
}

void Chopstick::reset()
{
    chase.lowerTimer = 0.0f;
    chase.returnTimer = 0.0f;
    chase.liftTimer = 0.0f;
    chase.sampleTimer = 0.0f;
    chase.catchTimer = 0.0f;
    chase.wobbleTimer = 0.0f;
    car->cargoOffset.y = 0.0f;
    carryTimer = 0.0f;
    lowering = holding = lifting = carryingAway = returning = caught = closingIn = wobbling = false;
    car->heldYaw = 0.0f;
    car->yawBlend = 1.0f;
    car->cargoTilt = identity;
    chase.trail.clear();
    if (bar)
        bar->value = 0.5f;
}

void Chopstick::drawItems(DrawList& list) const
{
    if (!model)
        return;
    model->appendItems(leftStick, list);
    model->appendItems(rightStick, list);
}

void Chopstick::casterItems(std::vector<DrawItem>& items) const
{
    if (!model)
        return;
    model->appendItems(leftStick, items);
    model->appendItems(rightStick, items);
}

} // namespace vondo::scene
