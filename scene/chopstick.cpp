/*
 * Places one stick model twice around the chase's target. update turns the race's target and stick
 * pose into two stored matrices, and the drawn items and the shadow casters both use those, so
 * they agree until the next update.
 */
#include "scene/chopstick.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/model.h"
#include "scene/race.h"

namespace vondo::scene {

static constexpr float stickSide = 0.37f;  // metres either side of the middle
static constexpr float stickAhead = 2.2f;  // metres ahead of the target
static constexpr float stickTilt = 0.45f;  // radians about +x: the pair leans forward

Chopstick::Chopstick(Model* model, const RaceState* race) : SceneObject(glm::mat4(1.0f)), model(model), race(race) {}

glm::mat4 stickMatrix(const glm::vec3& target, const StickPose& pose, float side)
{
    const glm::mat4 identity(1.0f);
    // Applied right to left: spread, tilt, offset, heading, target. The offset comes before the
    // heading, so "ahead" turns with it. A side of -1 puts the stick at x = -0.37 and negates the
    // spread, mirroring the other.
    return glm::translate(identity, target) * pose.heading *
           glm::translate(identity, glm::vec3(side * stickSide, pose.height, stickAhead)) *
           glm::rotate(identity, stickTilt, glm::vec3(1.0f, 0.0f, 0.0f)) *
           glm::rotate(identity, side * pose.spread, glm::vec3(0.0f, 0.0f, 1.0f));
}

void Chopstick::update(float)
{
    leftStick = stickMatrix(race->chase.chaseTarget, race->sticks, -1.0f);
    rightStick = stickMatrix(race->chase.chaseTarget, race->sticks, 1.0f);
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
