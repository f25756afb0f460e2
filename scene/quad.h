#pragma once
// A flat, coloured square in the y = 0 plane of its model matrix: the ground
// under the track. Owns its vertex array and four buffers. Binds no texture:
// the frame binds the grid and sets the texture switch before drawing it.
// Draws with emission 0.
#include <vector>

#include "render/depth_draw.h"
#include "render/gl.h"
#include "scene/scene_object.h"

namespace vondo::scene {

class Quad : public SceneObject {
public:
    GLuint vertexArray = 0;
    GLuint positionBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint normalBuffer = 0;
    GLuint texCoordBuffer = 0;
    glm::vec4 colour{0.0f}; // RGBA
    float size = 0.0f;      // edge length, metres

    // size: edge length in metres; textureRepeatLength: metres per texture repeat.
    Quad(const glm::mat4& model, const glm::vec4& colour, float textureRepeatLength, float size);
    ~Quad() override;
    Quad(const Quad&) = delete;
    Quad& operator=(const Quad&) = delete;

    void draw() override;
    // Geometry only, with the depth program current.
    void drawDepth() const;
    // What drawDepth draws.
    DepthDraw depthDraw() const;
    // Turns the quad about +y by 90° per second.
    void update(float dt) override;
    // For each cell of the view of viewProjection cut at the normalised device
    // coordinates xs (left to right) and ys (bottom to top), row by row from
    // the bottom ((xs.size() - 1) × (ys.size() - 1) answers): true when its
    // upper face is under every pixel of the cell, between the clip planes;
    // false when in doubt.
    std::vector<bool> fillsCells(const glm::mat4& viewProjection, const std::vector<float>& xs,
                                 const std::vector<float>& ys) const;
};

} // namespace vondo::scene
