#pragma once
// One draw of the shadow pass as plain data: which geometry, with which model
// matrix. The frame gathers its casters as these, so that it can tell which
// of them changed since the last frame before drawing any.
#include <vector>

#include <glm/glm.hpp>

#include "render/gl.h"

struct Mesh;

struct DepthDraw {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;     // unsigned 32-bit indices, triangles
    glm::mat4 model{1.0f};      // uniform 4 of the depth program
    const Mesh* mesh = nullptr; // its vertices bound what the draw covers; null for the ground

    // Same geometry and matrix: draws the same depth.
    bool operator==(const DepthDraw& other) const
    {
        return vertexArray == other.vertexArray && indexCount == other.indexCount && model == other.model;
    }
};

// With the depth program current; leaves no vertex array bound.
void drawDepthDraws(const std::vector<DepthDraw>& draws);
