#pragma once
// The scene pass's glowing draws: meshes drawn with emission, the only
// geometry the bloom brings out. The frame empties the list before the
// pass; Mesh::draw adds to it.
#include <vector>

#include <glm/glm.hpp>

#include "render/pixel_rect.h"

struct Mesh;

struct GlowDraw {
    const Mesh* mesh = nullptr; // lives at least until the frame's bloom
    glm::mat4 model{1.0f};      // as drawn: parent × node transform
};

extern std::vector<GlowDraw> glowDraws;

// The pixels of a width × height view that the draw can cover, with a pixel
// to spare: the box around its vertices in the window, or the whole view when
// a vertex lies at or behind the camera's plane. Empty when every vertex lies
// beyond one and the same clip plane, so that none of it can reach a pixel.
PixelRect glowScreenRect(const GlowDraw& draw, const glm::mat4& viewProjection, int width, int height);
