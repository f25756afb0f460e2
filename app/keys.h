#pragma once
// Keyboard switches (Space for the mode, F1 to F9 for the render switches),
// the texture samplers they choose between, and the window-resize callback.
#include <cstdint>

#include "render/gl.h"

struct GLFWwindow;

// The function-key switch word; all off at start.
enum RenderSwitch : uint32_t {
    skipEdge = 0x001,        // F6; F3 sets it to the new wireframe value
    skipBloom = 0x002,       // F7
    blendingOff = 0x004,     // F9
    wireframe = 0x008,       // F3
    nearestSampling = 0x010, // F4
    showHelp = 0x040,        // F1
    showFps = 0x080,         // F2
    frustumCulling = 0x100,  // F8
};
extern uint32_t RenderSettings;

inline bool renderSetting(RenderSwitch bit) { return (RenderSettings & bit) != 0; }

// Samplers, made once by createSamplers and never released.
extern GLuint samplerLinear;
extern GLuint samplerNearest;
extern GLuint samplerNearestMipNearest;
extern GLuint samplerLinearMipNearest;
extern GLuint samplerNearestMipLinear;
extern GLuint samplerLinearMipLinear;
extern GLuint currentSampler; // bound to units 0 and 1 during the scene pass

void createSamplers();

// Once per frame, between event polling and the update.
void handleKeys(GLFWwindow* window);

// The window's size callback. A zero width or height (a minimised window)
// keeps the last targets and cameras; the game carries on.
void onWindowResize(GLFWwindow* window, int width, int height);

// Latch state, reset for a fresh game (tests start several games in one process).
void resetKeyLatches();
