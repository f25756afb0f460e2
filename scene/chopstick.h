#pragma once
// The race's opponent as the scene draws it: a pair of chopsticks, one stick
// model drawn twice, placed where the race (scene/race.h) last left them.
// Holds its model and race without owning them; owns no GL names.
#include <vector>

#include <glm/glm.hpp>

#include "render/draw_item.h"
#include "scene/scene_object.h"

class Model;

namespace vondo::scene {

struct RaceState;
struct StickPose;

// One stick of the pair over target in pose: side is -1 for the left, +1 for the right.
glm::mat4 stickMatrix(const glm::vec3& target, const StickPose& pose, float side);

class Chopstick : public SceneObject {
public:
    Model* model = nullptr;         // one stick, drawn twice; not owned
    const RaceState* race = nullptr; // where the sticks stand; not owned, must outlive the chopsticks
    glm::mat4 leftStick{1.0f};      // model matrices of the two sticks, rebuilt every update
    glm::mat4 rightStick{1.0f};

    Chopstick(Model* model, const RaceState* race);

    // Both sticks from the race: over the chase's target, at the height,
    // spread and heading its last step left them.
    void update(float dt) override;

    // Both sticks as drawn, each counted as a model.
    void drawItems(DrawList& list) const;
    // Both sticks as shadow casters.
    void casterItems(std::vector<DrawItem>& items) const;
};

} // namespace vondo::scene
