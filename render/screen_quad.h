#pragma once
// The unit square (x, y, u, v with u, v = x, y) of the full-screen post
// passes and of the 2D list's rectangles, masks and pictures (each the
// renderer's own).
// Owns its vertex array and two buffers.
#include <glm/glm.hpp>

#include "render/gl.h"

class ScreenQuad {
public:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0; // 4 vertices × (x, y, u, v)
    GLuint indexBuffer = 0;  // 6 indices, two triangles
    glm::mat4 projection{1.0f}; // the 2D list's pixels to clip space, set for each list drawn

    ScreenQuad();
    ~ScreenQuad();
    ScreenQuad(const ScreenQuad&) = delete;
    ScreenQuad& operator=(const ScreenQuad&) = delete;

    // Draws the square; full-screen passes map [0, 1] onto the viewport in their vertex shader.
    void draw() const;
    // A solid rectangle in HUD pixels (origin bottom-left, y up). The text
    // program is current in rectangle mode; w or h may be 0 or negative.
    void drawRect(float x, float y, float w, float h, const glm::vec4& color) const;
};
