#pragma once
// The render switches that F1 to F9 flip, the texture samplers they choose
// between, and the window-resize callback. The keys are read by the input
// router (app/input_router.h).
#include <cstdint>

#include "platform/key_table.h"
#include "render/gl.h"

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
};
extern uint32_t RenderSettings;

inline uint32_t switchBit(RenderSwitch s) { return static_cast<uint32_t>(s); }
inline bool renderSetting(RenderSwitch s) { return (RenderSettings & switchBit(s)) != 0; }

// The texture samplers that F4 and F5 choose between, made once by
// createSamplers and never released (their names end with the GL context).
struct Samplers {
    GLuint samplerLinear = 0;
    GLuint samplerNearest = 0;
    GLuint samplerNearestMipNearest = 0;
    GLuint samplerLinearMipNearest = 0;
    GLuint samplerNearestMipLinear = 0;
    GLuint samplerLinearMipLinear = 0;
    GLuint currentSampler = 0; // one of the above: bound to units 0 and 1 during the scene pass
};
extern Samplers samplers;

void createSamplers();

// F1 to F9 in order: the action of each key and what a press of it does.
struct FunctionKey {
    Action action;
    void (*press)();
};
inline constexpr int functionKeyCount = 9;
extern const FunctionKey functionKeys[functionKeyCount];

// The window's size callback. A zero width or height (a minimised window)
// keeps the last targets and cameras; the game carries on.
void onWindowResize(GLFWwindow* window, int width, int height);

// The switches and the sampler names back to their start-up values (part of
// resetting the whole game state).
void resetKeyState();
