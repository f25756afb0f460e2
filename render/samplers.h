#pragma once
// The texture samplers the frame chooses between: nearest or linear
// filtering (F4), each without mipmaps, with the nearest or with linear
// mipmap blending (F5). Made by create, deleted by release or with the holder.
#include "render/gl.h"

enum class MipmapMode : int { None = 0, Nearest = 1, Linear = 2 };

struct Samplers {
    GLuint samplerLinear = 0;
    GLuint samplerNearest = 0;
    GLuint samplerNearestMipNearest = 0;
    GLuint samplerLinearMipNearest = 0;
    GLuint samplerNearestMipLinear = 0;
    GLuint samplerLinearMipLinear = 0;

    Samplers() = default;
    ~Samplers();
    Samplers(const Samplers&) = delete;
    Samplers& operator=(const Samplers&) = delete;

    void create();
    void release();
    // The sampler for textures of the scene.
    GLuint material(bool nearest, MipmapMode mipmaps) const;
    // The sampler for the post passes and the HUD: no mipmaps.
    GLuint post(bool nearest) const { return nearest ? samplerNearest : samplerLinear; }
};
