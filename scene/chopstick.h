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

// The chopsticks' fixed pose: 0.45 rad about +x.
extern const glm::mat4 chopstickTilt;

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
