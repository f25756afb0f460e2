#include "scene/chopstick.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/model.h"
#include "scene/race.h"

namespace vondo::scene {

static const glm::mat4 identity(1.0f);
static const glm::vec3 xAxis(1.0f, 0.0f, 0.0f);
static const glm::vec3 zAxis(0.0f, 0.0f, 1.0f);

const glm::mat4 chopstickTilt = glm::rotate(identity, 0.45f, xAxis);

static constexpr float stickSide = 0.37f;  // metres either side of the middle
static constexpr float stickAhead = 2.2f;  // metres ahead of the target

Chopstick::Chopstick(Model* model, const RaceState* race) : SceneObject(identity), model(model), race(race) {}

// One stick: side is -1 for the left, +1 for the right.
static glm::mat4 stick(const glm::vec3& target, const StickPose& pose, float side)
{
    return glm::translate(identity, target) * pose.heading *
           glm::translate(identity, glm::vec3(side * stickSide, pose.height, stickAhead)) * chopstickTilt *
           glm::rotate(identity, side * pose.spread, zAxis);
}

void Chopstick::update(float)
{
    leftStick = stick(race->chase.chaseTarget, race->sticks, -1.0f);
    rightStick = stick(race->chase.chaseTarget, race->sticks, 1.0f);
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
