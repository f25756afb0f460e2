#pragma once
// Draws one complete frame: shadow map, lit scene into the scene target, edge
// and bloom passes, composite onto the window, heads-up display. Reads the
// program-wide objects; leaves the default framebuffer bound, face culling off
// and the post sampler bound to units 0 and 1 with repeat wrapping.
#include <glm/glm.hpp>

// The light's orthographic projection × view; identity until the first frame.
extern glm::mat4 lightSpaceMatrix;

void renderFrame();
