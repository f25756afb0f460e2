#pragma once
// Draws one complete frame: shadow map, lit scene into the scene target, edge
// and bloom passes, composite onto the window, heads-up display. Reads the
// program-wide objects; leaves the default framebuffer bound, face culling off
// and the post sampler bound to units 0 and 1 with repeat wrapping.
#include <glm/glm.hpp>

// The light's orthographic projection × view; identity until the first frame.
extern glm::mat4 lightSpaceMatrix;

// Draw every pass the plain way: the shadow map from scratch, keeping nothing
// from earlier frames, and the track in one pass, without its depth drawn
// first. What the faster frame is compared against; off at start-up.
extern bool forceFullRedraw;

void renderFrame();

// One step of renderFrame. Each leaves the GL state the next one expects, so
// the frame benchmark can run them one by one and time each.
struct FramePhase {
    const char* name;
    void (*run)();
};
// In the order renderFrame runs them: "light" (face culling on, the light for
// the mode and lightSpaceMatrix), "shadow", "scene" (counting models and
// triangles), "edge", "bloom", "composite" (onto the window), "hud".
extern const FramePhase framePhases[7];
