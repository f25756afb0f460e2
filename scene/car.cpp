#include "scene/car.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gamepad.h"
#include "platform/key_table.h"
#include "render/model.h"
#include "scene/camera.h"
#include "track/surface.h"
#include "track/track.h"

namespace vondo::scene {

static constexpr float degrees = 0.017453292f;  // radians per degree
static constexpr float coastDecay = 0.125f;     // share of acceleration lost rolling forward
static constexpr float reverseCoastDecay = 0.5f; // rolling backwards
static constexpr float deadBand = 0.01f;        // m/s; slower speeds stay as they are
static constexpr double sinkRate = 9.8;         // m/s, constant (not accelerating)
static constexpr float offRoadDrag = 3.5f;      // × acceleration above half the top speed
static constexpr float rampLift = 0.2f;         // metres above the ramp surface
static constexpr float gridHalfSize = 0.5f * gridSide * cellSize; // metres; the grid and the ground end here

static const glm::vec3 forward(0.0f, 0.0f, 1.0f); // the cart's own heading
static const glm::vec3 yAxis(0.0f, 1.0f, 0.0f);
static const glm::mat4 identity(1.0f);

glm::mat4 cargoMountOnCart()
{
    const glm::mat4 unit(1.0f); // not the file's identity: this may run before the file's statics are made
    return glm::translate(unit, glm::vec3(0.0f, 0.25f, 0.3f)) * glm::rotate(unit, -0.31415927f, glm::vec3(1.0f, 0.0f, 0.0f));
}

Car::Car(GLFWwindow* window, CarCamera* camera, Model* cartModel, Model* cargoModel, glm::vec3 startPosition,
         glm::vec4 colour)
    : SceneObject(identity), position(startPosition), cargoMount(cargoMountOnCart()), window(window), camera(camera), startPosition(startPosition), groundHeight(startPosition.y)
{
    setCargoModel(cargoModel);
    setModel(cartModel, colour);
}

// The named part of model, or null with a "missing <name>" line.
static Mesh* findPart(Model* model, const std::string& name)
{
    Mesh* mesh = model ? model->findMesh(name) : nullptr;
    if (!mesh)
        std::cout << "missing " << name << std::endl;
    return mesh;
}

void Car::setModel(Model* cartModel, const glm::vec4& colour)
{
    this->cartModel = cartModel;
    paint = colour;
    if (Mesh* mesh = findPart(cartModel, "light")) {
        light = mesh;
        lampColour = glm::vec4(0.8f, 0.0f, 0.0f, 1.0f);
    }
    findPart(cartModel, "chassis");
    if (Mesh* mesh = findPart(cartModel, "wheel_front_left")) {
        frontLeftWheel = mesh;
        frontLeftRest = mesh->transform;
    }
    if (Mesh* mesh = findPart(cartModel, "wheel_front_right")) {
        frontRightWheel = mesh;
        frontRightRest = mesh->transform;
    }
    if (Mesh* mesh = findPart(cartModel, "wheels_back"))
        rearWheels = mesh;
}

void Car::setCargoModel(Model* model) { cargoModel = model; }

// The code under (x, z). The ground ends with the grid: the cart meets a
// wall there rather than driving off into the void.
static CellCode surfaceAt(const Track* track, float x, float z)
{
    if (!(std::abs(x) < gridHalfSize && std::abs(z) < gridHalfSize))
        return Blocked;
    return track ? track->cellAt(x, z) : Road;
}

// A ramp's surface under the cart, which rides a little above it up to the deck.
static float rampRidingHeight(CellCode code, float x, float z)
{
    const float y = surfaceHeight(code, x, z);
    return y < deckHeight ? std::min(y + rampLift, deckHeight) : y;
}

float standingHeight(CellCode code, float x, float z, float groundHeight)
{
    if (code == BridgeDeck)
        return deckHeight;
    if (code >= RampLow && code < BridgeDeck)
        return rampRidingHeight(code, x, z);
    return groundHeight;
}

// Rotation that turns +z onto a horizontal heading.
static glm::mat4 headingRotation(const glm::vec3& heading)
{
    if (heading == forward)
        return identity;
    const glm::vec3 axis = glm::cross(forward, heading);
    // Straight backwards (or nearly) the axis vanishes: the cart simply faces about.
    if (glm::dot(axis, axis) < 1e-12f)
        return heading.z > 0.0f ? identity : glm::rotate(identity, glm::pi<float>(), yAxis);
    // Rounding can push the dot product of unit vectors past ±1, where acos is NaN.
    const float angle = std::acos(std::clamp(glm::dot(forward, heading), -1.0f, 1.0f));
    return glm::rotate(identity, angle, axis);
}

void Car::update(float dt, Track* track)
{
    // 1. Lamp: a red pulse from 0.3 to 1.0 every 2 s (a cart without a lamp has none).
    lampPhase += dt;
    if (lampPhase > 100.0f)
        lampPhase -= std::floor(lampPhase);
    lampColour.r = 0.3f + 0.7f * (std::sin(lampPhase * 2.0f * glm::pi<float>() * 0.5f) + 1.0f) * 0.5f;

    // 2. Throttle, brake and reverse, or coasting; the letters and the
    // gamepad only while the chase camera is active. A key gives the whole
    // amount, a trigger or the stick as far as it is pulled.
    const bool letters = camera && camera->active;
    auto amount = [&](Action letter, Action arrow, float pad) {
        if (!controlsEnabled)
            return 0.0f;
        if ((letters && actionDown(window, letter)) || actionDown(window, arrow))
            return 1.0f;
        return letters ? pad : 0.0f;
    };
    const float steering = padSteering();
    const float forwardAmount = amount(Action::LetterAccelerate, Action::Accelerate, padThrottle());
    const float reverseAmount = amount(Action::LetterReverse, Action::Reverse, padBrake());
    const bool accelerating = forwardAmount > 0.0f;
    const bool reversing = !accelerating && reverseAmount > 0.0f;
    throttle = accelerating ? forwardAmount : reversing ? reverseAmount : 0.0f;
    if (accelerating)
        speed += acceleration * dt * forwardAmount;
    else if (reversing)
        speed -= acceleration * dt * reverseAmount;
    else if (speed < -deadBand)
        speed = std::min(0.0f, speed + acceleration * dt * reverseCoastDecay); // coasting stops at rest
    else if (speed > deadBand)
        speed = std::max(0.0f, speed - acceleration * dt * coastDecay);

    // 3. Clamp.
    if (speed > maxSpeed)
        speed = maxSpeed;
    if (speed < minSpeed)
        speed = minSpeed;

    // 4, 5. Steering turns with the speed, so it reverses when reversing.
    const float distance = speed * dt;
    float steerSign = 0.0f;
    auto turn = [&](float half) {
        const float a = steeringRate * dt * speed * half * degrees;
        const glm::vec3 d = direction;
        direction = glm::vec3(std::cos(a) * d.x + std::sin(a) * d.z, d.y, std::cos(a) * d.z - std::sin(a) * d.x);
    };
    const float left = amount(Action::LetterSteerLeft, Action::SteerLeft, std::max(0.0f, -steering));
    const float right = amount(Action::LetterSteerRight, Action::SteerRight, std::max(0.0f, steering));
    if (left > 0.0f) {
        turn(0.5f * left);
        steerSign = -left;
    }
    if (right > 0.0f) {
        turn(-0.5f * right);
        steerSign = right;
    }

    // 6 to 8. Move, then answer the cell the cart arrived in.
    const glm::vec3 oldPosition = position;
    position += direction * distance;
    const CellCode code = surfaceAt(track, position.x, position.z);
    if (code == Blocked) {
        position = oldPosition;
    } else if (code == BridgeDeck) {
        position.y = deckHeight;
    } else if (code >= RampLow && code < BridgeDeck) {
        position.y = rampRidingHeight(code, position.x, position.z);
    } else if (code == Road || code == Empty) {
        if (position.y > groundHeight) {
            position.y = static_cast<float>(position.y - dt * sinkRate); // in double precision
            if (position.y < groundHeight)
                position.y = groundHeight;
        }
        if (code == Empty && speed > maxSpeed * 0.5f)
            speed -= acceleration * dt * offRoadDrag;
    }

    // 9. The cart's matrix.
    cartTransform = glm::translate(identity, position) * headingRotation(direction);

    // 10. The sushi's heading: the live yaw blended with the one the chase froze.
    yaw = std::acos(std::clamp(glm::dot(direction, forward), -1.0f, 1.0f)); // clamped: never NaN
    if (std::abs(yaw - glm::pi<float>()) < 0.01f)
        yaw = glm::pi<float>();
    else
        yaw = static_cast<float>((direction.x > 0.0f) - (direction.x < 0.0f)) * yaw;
    const float blended = (1.0f - yawBlend) * heldYaw + yawBlend * yaw;
    yawMatrix = glm::rotate(identity, blended, yAxis);

    // 11. Wheels: one turn per metre, front wheels steered about their local x;
    // wheels a cart lacks are skipped.
    // The pose is the car's: the cart model, shared by every selection of it, keeps its own.
    wheelSpin = wheelSpin * glm::rotate(identity, distance * 2.0f * glm::pi<float>(), forward);
    wheelSteer = wheelSteerAngle * steerSign;
    frontSteer = glm::rotate(identity, wheelSteer, glm::vec3(1.0f, 0.0f, 0.0f));

    // 12. The chase camera rises by half the sushi's lift.
    if (camera)
        camera->follow(position + 0.5f * cargoOffset, direction);
}

void Car::update(float dt) { update(dt, nullptr); }

void Car::reset()
{
    position = startPosition;
    speed = 0.0f;
    cartTransform = glm::translate(identity, position);
    direction = forward;
}

void Car::placeAt(float x, float z, const glm::vec3& heading, const Track* track)
{
    position = glm::vec3(x, standingHeight(surfaceAt(track, x, z), x, z, groundHeight), z);
    direction = heading;
    speed = 0.0f;
    cartTransform = glm::translate(identity, position) * headingRotation(direction);
}

glm::mat4 Car::cargoTransform() const
{
    return glm::translate(identity, position) * yawMatrix * glm::translate(identity, cargoOffset) * cargoMount *
           cargoTilt;
}

glm::mat4 Car::partTransform(const Mesh& part) const
{
    if (&part == rearWheels)
        return part.transform * wheelSpin;
    if (&part == frontLeftWheel)
        return frontLeftRest * frontSteer * wheelSpin;
    if (&part == frontRightWheel)
        return frontRightRest * frontSteer * wheelSpin;
    return part.transform;
}

// The cart's items turned to the wheels' pose.
static void poseWheels(const Car& car, std::vector<DrawItem>& items, size_t first)
{
    for (size_t i = first; i < items.size(); ++i) {
        DrawItem& item = items[i];
        if (item.mesh == car.rearWheels || item.mesh == car.frontLeftWheel || item.mesh == car.frontRightWheel)
            item.model = car.cartTransform * car.partTransform(*item.mesh);
    }
}

// The chassis and the wheels take the paint, the lamp its pulse and glow;
// the other parts keep the colours of the model file.
void Car::cartItems(DrawList& list) const
{
    if (!cartModel)
        return;
    const size_t first = list.items.size();
    cartModel->appendItems(cartTransform, list);
    poseWheels(*this, list.items, first);
    const Mesh* chassis = cartModel->findMesh("chassis");
    for (size_t i = first; i < list.items.size(); ++i) {
        DrawItem& item = list.items[i];
        if (item.mesh == light) {
            item.colour = lampColour;
            item.emission = 1.0f;
        } else if (item.mesh == chassis || item.mesh == frontLeftWheel || item.mesh == frontRightWheel ||
                   item.mesh == rearWheels) {
            item.colour = paint;
        } else {
            continue;
        }
        if (item.texture == 0)
            item.opaque = item.colour.a == 1.0f;
    }
}

void Car::cargoItems(DrawList& list) const
{
    if (!cargoModel)
        return;
    const size_t first = list.items.size();
    cargoModel->appendItems(cargoTransform(), list);
    for (size_t i = first; i < list.items.size(); ++i) {
        DrawItem& item = list.items[i];
        item.colour = glm::vec4(0.0f); // the texture gives colour and alpha
        if (item.texture == 0)
            item.opaque = false;
    }
}

void Car::casterItems(std::vector<DrawItem>& items) const
{
    if (cartModel) {
        const size_t first = items.size();
        cartModel->appendItems(cartTransform, items);
        poseWheels(*this, items, first);
    }
    if (cargoModel)
        cargoModel->appendItems(cargoTransform(), items);
}

} // namespace vondo::scene
