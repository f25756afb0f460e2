#pragma once
// Where a glowing draw item (one with emission, the only geometry the bloom
// brings out) can reach on screen.
#include <glm/glm.hpp>

#include "render/draw_item.h"
#include "render/pixel_rect.h"

// The pixels of a width × height view that the draw can cover, with a pixel
// to spare: the box around its vertices in the window, or the whole view when
// a vertex lies at or behind the camera's plane or its vertices are unknown.
// Empty when every vertex lies beyond one and the same clip plane, so that
// none of it can reach a pixel.
PixelRect glowScreenRect(const DrawItem& draw, const glm::mat4& viewProjection, int width, int height);
