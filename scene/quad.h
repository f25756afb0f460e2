#pragma once
// A flat, coloured square in the y = 0 plane of its model matrix: the ground
// under the track. Owns its mesh's GL names. Never glows.
#include "render/draw_item.h"
#include "render/gl.h"
#include "render/ground_square.h"
#include "render/model.h"
#include "render/texture.h"
#include "scene/scene_object.h"

namespace vondo::scene {

class Quad : public SceneObject {
public:
    Mesh mesh;              // the square's vertices, on the CPU and in its GL buffers
    glm::vec4 colour{0.0f}; // RGBA
    float size = 0.0f;      // edge length, metres

    // size: edge length in metres; textureRepeatLength: metres per texture repeat.
    Quad(const glm::mat4& model, const glm::vec4& colour, float textureRepeatLength, float size);
    ~Quad() override;
    Quad(const Quad&) = delete;
    Quad& operator=(const Quad&) = delete;

    // The square as drawn: with texture's colour and alpha (repeating once
    // per texture repeat length), or its own colour without one. Uncounted.
    DrawItem drawItem(const Texture* texture) const;
    // Turns the quad about +y by 90° per second.
    void update(float dt) override;
    // Where it lies, for what the frame can tell from it alone.
    GroundSquare square() const;
};

} // namespace vondo::scene
