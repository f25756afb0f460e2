#pragma once
// An offscreen target: one GL framebuffer with colour textures (RGBA, linear,
// clamped) and a depth renderbuffer. Owns and deletes its GL names. An
// incomplete framebuffer prints "Failed to create framebuffer" on standard
// error and ends the process; success prints "Created framebuffer successfully".
#include <vector>

#include "render/gl.h"

class Framebuffer {
public:
    GLuint framebuffer = 0;
    GLuint depthRenderbuffer = 0;
    std::vector<GLuint> colourTextures; // colour attachment i is element i
    float width = 0.0f;  // pixels as requested; truncated wherever texels are counted
    float height = 0.0f;

    // Leaves the new framebuffer bound.
    Framebuffer(float width, float height, int colourTextureCount);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    int texelWidth() const { return static_cast<int>(width); }
    int texelHeight() const { return static_cast<int>(height); }
};
