#pragma once
// Draws one complete frame: shadow map, lit scene into the scene target, edge
// and bloom passes, composite onto the window, heads-up display. Reads the
// program-wide objects; leaves the default framebuffer bound, face culling off
// and the post sampler bound to units 0 and 1 with repeat wrapping.
#include <glm/glm.hpp>

// The light's orthographic projection × view; identity until the first frame.
extern glm::mat4 lightSpaceMatrix;

void renderFrame();

// The phases of renderFrame, in the order it runs them (the frame benchmark times them one by one).
void beginFrame();     // face culling on; the light for the mode and lightSpaceMatrix
void drawDepthPass();  // shadow casters into the shadow map; leaves the default framebuffer bound
void drawScenePass();  // lit scene into the scene target, counting models and triangles
void drawPostPasses(); // edge and bloom passes as switched, composite onto the window
