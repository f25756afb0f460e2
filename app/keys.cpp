#include "app/keys.h"

#include <GLFW/glfw3.h>
#include <iostream>

#include "app/game.h"
#include "platform/input.h"
#include "render/post.h"
#include "scene/camera.h"

uint32_t RenderSettings = 0;

GLuint samplerLinear = 0;
GLuint samplerNearest = 0;
GLuint samplerNearestMipNearest = 0;
GLuint samplerLinearMipNearest = 0;
GLuint samplerNearestMipLinear = 0;
GLuint samplerLinearMipLinear = 0;
GLuint currentSampler = 0;

// Bits of the function keys held at the last call; F5 has no switch and uses 0x020.
static uint32_t heldKeys = 0;
static constexpr uint32_t heldF5 = 0x020;
// The mode trigger re-arms only when no trigger is present.
static bool spaceArmed = true;

void resetKeyLatches()
{
    RenderSettings = 0;
    heldKeys = 0;
    spaceArmed = true;
}

static GLuint makeSampler(GLint minFilter, GLint magFilter)
{
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magFilter);
    return sampler;
}

void createSamplers()
{
    samplerLinear = makeSampler(GL_LINEAR, GL_LINEAR);
    samplerNearest = makeSampler(GL_NEAREST, GL_NEAREST);
    samplerNearestMipNearest = makeSampler(GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST);
    samplerLinearMipNearest = makeSampler(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR);
    samplerNearestMipLinear = makeSampler(GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST);
    samplerLinearMipLinear = makeSampler(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    currentSampler = samplerLinearMipLinear;
}

static void stepMode(GLFWwindow* window)
{
    // A lost race (the sushi carried away for longer than the carry duration)
    // joins this trigger together with the chopstick chase.
    const bool trigger = input::keyDown(window, GLFW_KEY_SPACE);
    if (!trigger) {
        spaceArmed = true;
        return;
    }
    if (!spaceArmed)
        return;
    spaceArmed = false;
    switch (GameMode) {
    case Editor: enterCarSelection(); break;
    case CarSelection: startRace(window); break;
    case Race: endRace(window); break;
    default: break;
    }
}

static void swapSamplerFilter()
{
    if (currentSampler == samplerNearest) currentSampler = samplerLinear;
    else if (currentSampler == samplerLinear) currentSampler = samplerNearest;
    else if (currentSampler == samplerNearestMipNearest) currentSampler = samplerLinearMipNearest;
    else if (currentSampler == samplerLinearMipNearest) currentSampler = samplerNearestMipNearest;
    else if (currentSampler == samplerNearestMipLinear) currentSampler = samplerLinearMipLinear;
    else if (currentSampler == samplerLinearMipLinear) currentSampler = samplerNearestMipLinear;
}

static void stepSamplerMipmaps()
{
    if (currentSampler == samplerNearest) currentSampler = samplerNearestMipNearest;
    else if (currentSampler == samplerNearestMipNearest) currentSampler = samplerNearestMipLinear;
    else if (currentSampler == samplerNearestMipLinear) currentSampler = samplerNearest;
    else if (currentSampler == samplerLinear) currentSampler = samplerLinearMipNearest;
    else if (currentSampler == samplerLinearMipNearest) currentSampler = samplerLinearMipLinear;
    else if (currentSampler == samplerLinearMipLinear) currentSampler = samplerLinear;
}

static void applyBlending()
{
    if (renderSetting(blendingOff)) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisablei(GL_BLEND, 1);
}

static void toggle(uint32_t bit) { RenderSettings ^= bit; }

static void toggleWireframe()
{
    toggle(wireframe);
    RenderSettings = renderSetting(wireframe) ? (RenderSettings | skipEdge) : (RenderSettings & ~skipEdge);
}

static void toggleNearestSampling()
{
    toggle(nearestSampling);
    swapSamplerFilter();
}

static void toggleBlending()
{
    toggle(blendingOff);
    applyBlending();
}

// F1 to F9 in order: the bit that latches each key (its switch's bit; F5,
// which has no switch, its own) and what a press does.
struct FunctionKey {
    int key;
    uint32_t heldBit;
    void (*action)();
};

static const FunctionKey functionKeys[] = {
    {GLFW_KEY_F1, showHelp, [] { toggle(showHelp); }},
    {GLFW_KEY_F2, showFps, [] { toggle(showFps); }},
    {GLFW_KEY_F3, wireframe, toggleWireframe},
    {GLFW_KEY_F4, nearestSampling, toggleNearestSampling},
    {GLFW_KEY_F5, heldF5, stepSamplerMipmaps},
    {GLFW_KEY_F6, skipEdge, [] { toggle(skipEdge); }},
    {GLFW_KEY_F7, skipBloom, [] { toggle(skipBloom); }},
    {GLFW_KEY_F8, frustumCulling, [] { toggle(frustumCulling); }},
    {GLFW_KEY_F9, blendingOff, toggleBlending},
};

void handleKeys(GLFWwindow* window)
{
    stepMode(window);

    for (const FunctionKey& f : functionKeys) {
        if (!input::keyDown(window, f.key)) {
            heldKeys &= ~f.heldBit;
            continue;
        }
        if (heldKeys & f.heldBit)
            continue;
        heldKeys |= f.heldBit;
        f.action();
    }

    // The car-selection screen takes the arrow keys here once it lands.
}

void onWindowResize(GLFWwindow* window, int width, int height)
{
    (void)window;
    windowWidth = width;
    windowHeight = height;
    glViewport(0, 0, width, height);

    // A minimised window reports a zero size: nothing can be sized to it, so the
    // HUD, the cameras and the render targets keep their last size until the
    // window comes back.
    const bool sized = width > 0 && height > 0;
    if (sized) {
        // The HUD is laid out for the new size here once it lands.
        currentCamera->resize(width, height);
    }

    std::cout << "resize: " << width << "x" << height << std::endl;

    if (sized) {
        recreatePostFramebuffers();
    }
}
