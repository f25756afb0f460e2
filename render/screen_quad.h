#pragma once
// The unit square (x, y, u, v with u, v = x, y) of the full-screen post
// passes (the renderer's) and of the HUD's solid rectangles (the HUD's own).
// Owns its vertex array and two buffers.
#include <glm/glm.hpp>

#include "render/gl.h"

class ScreenQuad {
public:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0; // 4 vertices × (x, y, u, v)
    GLuint indexBuffer = 0;  // 6 indices, two triangles
    glm::mat4 projection{1.0f}; // HUD pixel projection, copied in by the HUD each frame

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
