#pragma once
// The render switches that F1 to F9 flip (F4 and F5 the texture sampling)
// and the window-resize callback. The keys are read by the input router
// (app/input_router.h), which calls the switches below once a press.
#include <cstdint>

#include "platform/key_table.h"
#include "render/samplers.h"

struct GLFWwindow;

// The function-key switch word; all off at start. Scoped, so that a parameter
// of the same name elsewhere cannot shadow a switch.
enum class RenderSwitch : uint32_t {
    skipEdge = 0x001,        // F6; F3 sets it to the new wireframe value
    skipBloom = 0x002,       // F7
    blendingOff = 0x004,     // F9
    wireframe = 0x008,       // F3
    nearestSampling = 0x010, // F4
    showHelp = 0x040,        // F1
    showFps = 0x080,         // F2
    frustumCulling = 0x100,  // F8
    // No key: every pass drawn from scratch, keeping nothing between frames,
    // for comparing the faster frame against.
    plainWay = 0x200,
};
extern uint32_t RenderSettings;

inline uint32_t switchBit(RenderSwitch s) { return static_cast<uint32_t>(s); }
inline bool renderSetting(RenderSwitch s) { return (RenderSettings & switchBit(s)) != 0; }

// The scene's mipmap mode, which F5 steps through: none, nearest, linear (at start).
extern MipmapMode textureMipmaps;

// One switch on or off: help (F1), statistics (F2), nearest sampling (F4),
// the edge pass (F6), bloom (F7), frustum culling (F8), blending (F9).
void flipRenderSwitch(RenderSwitch s);
// F3: wireframe on or off; the edge pass goes off with it and back on after.
void toggleWireframe();
// F5: the next mipmap mode of the same filter family: none, nearest, linear.
void stepSamplerMipmaps();

// The window's size callback. A zero width or height (a minimised window)
// keeps the last targets and cameras; the game carries on.
void onWindowResize(GLFWwindow* window, int width, int height);

// The switches and the mipmap mode back to their start-up values (part of
// resetting the whole game state).
void resetKeyState();
