#include "scene/race.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_events.h"
#include "scene/car.h"

namespace vondo::scene {

static const glm::mat4 identity(1.0f);
static const glm::vec3 xAxis(1.0f, 0.0f, 0.0f);
static const glm::vec3 zAxis(0.0f, 0.0f, 1.0f);

static constexpr size_t trailLength = 10;
static constexpr float samplePeriod = 0.2f;   // seconds between trail samples
static constexpr float turnThreshold = 0.3f;  // 1 - cos of the heading change that counts as a turn
static constexpr float carryHeight = 15.0f;   // at the end of carrying away
static constexpr float wobbleAngle = 0.06283186f;   // radians

void endGrab(RaceState& race, Car& car, StruggleBar& bar)
{
    race.grab = Grab{};
    race.chase.trail.clear();
    race.chase.sampleTimer = 0.0f;
    car.cargoOffset.y = 0.0f;
    car.heldYaw = 0.0f;
    car.yawBlend = 1.0f;
    car.cargoTilt = identity;
    bar.value = 0.5f;
}

void resetRace(RaceState& race, Car& car, StruggleBar& bar, ChopsticksStart sticks)
{
    endGrab(race, car, bar);
    race.clock = RaceClock{};
    race.countdown = 0.0f;
    race.countdownLength = 0.0f;
    race.laps = LapState{};
    race.sticks = StickPose{};
    race.settled = false;
    race.newBest = false;
    race.recording = GhostRecorder{};
    race.grabbedAt = race.lostAt = glm::vec3(0.0f);
    if (sticks == ChopsticksStart::OverTheCart) {
        race.chase = ChaseState{};
        race.chase.chaseTarget = car.position;
    }
}

// Samples the car into the trail and picks the trail points the sticks move between.
static void takeSample(ChaseState& chase, const Car& car, float speedFactor)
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

void advanceRace(RaceState& race, Car& car, StruggleBar& bar, float dt)
{
    if (!race.active) {
        race.sticks = StickPose{};
        return;
    }
    ChaseState& chase = race.chase;
    Grab& grab = race.grab;

    // 1. The race clock stops once the sushi is lost; whole seconds carry exactly.
    if (!grab.carryingAway)
        race.clock.fraction += dt;
    if (race.clock.fraction >= 1.0f) {
        const float whole = std::floor(race.clock.fraction);
        race.clock.seconds += static_cast<int32_t>(whole);
        race.clock.fraction -= whole;
    }

    // 2 to 4. The trail's newest point follows the cart; a new sample every 0.2 s of race time, the
    // timer keeping what is left over (a step is far shorter than the period: at most one a step).
    chase.sampleTimer += dt;
    const float speedFactor = std::max(0.0f, std::abs(car.speed) / car.maxSpeed - 0.5f) * 2.0f;
    if (!chase.trail.empty())
        chase.trail.front() = car.position;
    if (chase.sampleTimer > samplePeriod && !grab.caught)
        takeSample(chase, car, speedFactor);

    // 5. Target: on the cart once caught, else between two trail points once the trail is full.
    if (grab.caught) {
        chase.chaseTarget = car.position;
    } else if (chase.trail.size() == trailLength) {
        const float f = chase.sampleTimer / samplePeriod;
        chase.chaseTarget = chase.trail[chase.fromIndex] * (1.0f - f) + chase.trail[chase.toIndex] * f;
        if (chase.fromIndex == 0 && chase.toIndex == 0)
            grab.closingIn = true;
    }

    // 6. On the cart long enough: grab, unless the cart got away meanwhile.
    if (grab.closingIn) {
        grab.catchTimer += dt;
        if (grab.catchTimer > catchDelay) {
            grab.closingIn = false;
            grab.catchTimer = 0.0f;
            if (chase.toIndex == 0) {
                grab.lowering = true;
                grab.caught = true;
            }
        }
    }

    // 7. The grab's phases; one that ends hands over to the next in the same frame.
    float height = restHeight;
    float spread = openSpread;
    if (grab.lowering) {
        grab.lowerTimer += dt;
        if (grab.lowerTimer < lowerDuration) {
            const float t = std::min(1.0f, grab.lowerTimer / lowerDuration);
            height = (1.0f - t) * restHeight + t * grabHeight;
            spread = (1.0f - t) * openSpread + t * pinchSpread;
        } else {
            grab.lowering = false;
            grab.lifting = true;
            gameEvents.report(GameEvent::Grab); // the tips close on the sushi
            race.grabbedAt = car.position;
            car.heldYaw = car.yaw; // the sushi's heading freezes while it is held
            car.yawBlend = 0.0f;
        }
    }
    if (grab.lifting) {
        grab.liftTimer += dt;
        if (grab.liftTimer < liftDuration) {
            spread = pinchSpread;
            const float t = std::min(1.0f, grab.liftTimer / liftDuration);
            height = (1.0f - t) * grabHeight + t * restHeight;
            car.cargoOffset.y = height - grabHeight;
        } else {
            grab.holding = true;
            grab.lifting = false;
        }
    }
    if (grab.holding) {
        height = restHeight;
        spread = pinchSpread;
        bar.level = 1.0f - speedFactor; // driving fast slows the bar's decline
    }
    if (grab.carryingAway) {
        const bool wasLost = grab.carryTimer > carryDuration;
        grab.carryTimer += dt;
        if (!wasLost && grab.carryTimer > carryDuration)
            gameEvents.report(GameEvent::GameOver);
        spread = pinchSpread;
        const float t = std::min(1.0f, grab.carryTimer / carryDuration);
        height = (1.0f - t) * restHeight + t * carryHeight;
        car.cargoOffset.y = height - grabHeight;
    }
    if (grab.returning) {
        grab.returnTimer += dt;
        if (grab.returnTimer < returnDuration) {
            const float t = grab.returnTimer / returnDuration;
            car.cargoOffset.y = (1.0f - t) * (height - grabHeight);
            car.yawBlend = t;
        } else {
            endGrab(race, car, bar);
        }
    }
    if (grab.wobbling) {
        grab.wobbleTimer += dt;
        if (grab.wobbleTimer < wobbleDuration) {
            const float u = grab.wobbleTimer / wobbleDuration * 3.1415925f;
            car.cargoTilt = glm::rotate(identity, wobbleAngle * std::sin(u), xAxis) *
                            glm::rotate(identity, wobbleAngle * std::cos(u), zAxis);
        } else {
            grab.wobbling = false;
            grab.wobbleTimer = 0.0f;
            car.cargoTilt = identity;
        }
    }

    // 8. The sticks, along the cart's (held) heading.
    race.sticks = StickPose{car.yawMatrix, height, spread};
}

bool updateStruggle(RaceState& race, StruggleBar& bar, float dt, int taps)
{
    if (!race.grab.holding)
        return false;
    for (int i = 0; i < taps; ++i)
        gameEvents.report(GameEvent::TapCounted);
    applyStruggle(race, bar.update(dt, taps));
    return true;
}

int stepsFor(float frameTime)
{
    const float advance = std::min(frameTime, maxFrameAdvance);
    // A frame a rounding error longer than whole steps takes no extra step.
    const float steps = std::ceil(advance / maxStep - 1e-3f);
    return steps > 1.0f ? static_cast<int>(steps) : 1;
}

int countdownNumber(const RaceState& race)
{
    if (race.countdown <= 0.0f)
        return 0;
    const float third = race.countdownLength / 3.0f;
    return std::clamp(static_cast<int>(std::ceil(race.countdown / third)), 1, 3);
}

void advanceFrame(RaceState& race, Car& car, Track* track, StruggleBar& bar, float frameTime, int taps)
{
    float time = std::min(frameTime, maxFrameAdvance);
    // The countdown takes the frame's first moments; the race gets the rest.
    if (race.active && race.countdown > 0.0f) {
        const float counted = std::min(race.countdown, time);
        constexpr float rounding = 1e-4f; // seconds: what a countdown left after its last frame can be
        const int shown = countdownNumber(race);
        race.countdown = race.countdown - counted < rounding ? 0.0f : race.countdown - counted;
        if (countdownNumber(race) != shown)
            gameEvents.report(race.countdown > 0.0f ? GameEvent::CountdownBeep : GameEvent::CountdownGo);
        time -= counted;
        if (time <= 0.0f)
            return;
    }
    const int steps = stepsFor(time);
    const float dt = time / static_cast<float>(steps);
    // The taps fell across the frame's time: each slice of it gets its share,
    // so that two taps in a long frame act as two taps apart, not one big one.
    int given = 0;
    for (int i = 0; i < steps; ++i) {
        if (race.active && race.recording.run.samples.empty())
            race.recording.record(score(race), poseOf(car)); // the pose at GO
        car.update(dt, track);
        advanceRace(race, car, bar, dt);
        if (race.active && !race.grab.carryingAway && advanceLaps(race.laps, race.course, car.position, score(race)))
            gameEvents.report(GameEvent::LapCounted);
        const int due = (taps * (i + 1) + steps - 1) / steps; // the taps of the first i + 1 slices
        if (updateStruggle(race, bar, dt, due - given))
            given = due;
        if (race.active)
            race.recording.record(score(race), poseOf(car));
    }
}

void beginCountdown(RaceState& race, float seconds)
{
    race.countdown = seconds;
    race.countdownLength = seconds;
    if (seconds > 0.0f)
        gameEvents.report(GameEvent::CountdownBeep);
}

void applyStruggle(RaceState& race, StruggleOutcome outcome)
{
    if (!race.active)
        return;
    switch (outcome) {
    case StruggleOutcome::Won:
        race.grab.holding = false;
        race.grab.returning = true;
        gameEvents.report(GameEvent::StruggleWon);
        break;
    case StruggleOutcome::Lost:
        race.grab.holding = false;
        race.grab.carryingAway = true;
        race.lostAt = race.chase.chaseTarget; // on the cart while the sticks hold the sushi
        gameEvents.report(GameEvent::StruggleLost);
        break;
    case StruggleOutcome::Pressed: race.grab.wobbling = true; break;
    case StruggleOutcome::None: break;
    }
}

float score(const RaceState& race) { return static_cast<float>(race.clock.seconds) + race.clock.fraction; }

bool raceLost(const RaceState& race) { return race.active && race.grab.carryTimer > carryDuration; }

bool settle(RaceState& race, float best)
{
    if (!race.active || !race.grab.carryingAway || race.settled)
        return false;
    race.settled = true;
    const float result = score(race);
    race.newBest = best < 0.0f || result > best;
    if (race.newBest)
        gameEvents.report(GameEvent::NewRecord);
    return race.newBest;
}

} // namespace vondo::scene
