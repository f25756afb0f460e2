#pragma once
// Base of the world objects (ground quad, car, chopsticks): a place in the
// world and a step in time. Each describes what it draws as draw items
// (render/draw_item.h); owns nothing here, derived objects own their GL names.
#include <glm/glm.hpp>

namespace vondo::scene {

class SceneObject {
public:
    glm::mat4 model{1.0f}; // model matrix, world from object coordinates

    explicit SceneObject(const glm::mat4& model) : model(model) {}
    virtual ~SceneObject() = default;

    // Advances the object by dt seconds.
    virtual void update(float dt) = 0;
};

} // namespace vondo::scene
