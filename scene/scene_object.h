#pragma once
// Base of the world objects drawn with the scene program (ground quad, car,
// chopsticks). Owns nothing; derived objects own their GL names.
#include <glm/glm.hpp>

namespace vondo::scene {

class SceneObject {
public:
    glm::mat4 model{1.0f}; // model matrix, world from object coordinates

    explicit SceneObject(const glm::mat4& model) : model(model) {}
    virtual ~SceneObject() = default;

    // Issues the draw calls; the scene program is current with its per-frame uniforms set.
    virtual void draw() = 0;
    // Advances the object by dt seconds.
    virtual void update(float dt) = 0;
};

} // namespace vondo::scene
