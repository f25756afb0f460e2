#include "app/keys.h"

#include <GLFW/glfw3.h>
#include <iostream>

#include "app/game.h"
#include "app/race_session.h"
#include "app/test_drive.h"
#include "platform/input.h"
#include "render/post.h"
#include "overlay/hud.h"
#include "scene/camera.h"
#include "scene/car_select_camera.h"

uint32_t RenderSettings = 0;

Samplers samplers;

// Bits of the function keys held at the last call; F5 has no switch and uses 0x020.
static uint32_t heldKeys = 0;
static constexpr uint32_t heldF5 = 0x020;
// The mode trigger re-arms only when no trigger is present.
static bool spaceArmed = true;

void resetKeyState()
{
    RenderSettings = 0;
    samplers = Samplers{};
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
    samplers.samplerLinear = makeSampler(GL_LINEAR, GL_LINEAR);
    samplers.samplerNearest = makeSampler(GL_NEAREST, GL_NEAREST);
    samplers.samplerNearestMipNearest = makeSampler(GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST);
    samplers.samplerLinearMipNearest = makeSampler(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR);
    samplers.samplerNearestMipLinear = makeSampler(GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST);
    samplers.samplerLinearMipLinear = makeSampler(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    samplers.currentSampler = samplers.samplerLinearMipLinear;
}

static void stepMode(GLFWwindow* window)
{
    // A lost race (the sushi carried away for longer than the carry duration)
    // ends the race as if Space were pressed.
    const bool trigger = input::keyDown(window, GLFW_KEY_SPACE) || vondo::scene::raceLost(raceSession.race);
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

// F4: the partner with the other filter and the same mipmap mode.
static void swapSamplerFilter()
{
    const Samplers& s = samplers;
    const GLuint partners[][2] = {{s.samplerNearest, s.samplerLinear},
                                  {s.samplerNearestMipNearest, s.samplerLinearMipNearest},
                                  {s.samplerNearestMipLinear, s.samplerLinearMipLinear}};
    GLuint& current = samplers.currentSampler;
    for (const auto& pair : partners) {
        if (current == pair[0]) { current = pair[1]; return; }
        if (current == pair[1]) { current = pair[0]; return; }
    }
}

// F5: the next mipmap mode of the same filter family: none, nearest, linear.
static void stepSamplerMipmaps()
{
    const Samplers& s = samplers;
    const GLuint families[][3] = {{s.samplerNearest, s.samplerNearestMipNearest, s.samplerNearestMipLinear},
                                  {s.samplerLinear, s.samplerLinearMipNearest, s.samplerLinearMipLinear}};
    GLuint& current = samplers.currentSampler;
    for (const auto& family : families)
        for (int i = 0; i < 3; ++i)
            if (current == family[i]) {
                current = family[(i + 1) % 3];
                return;
            }
}

static void applyBlending()
{
    if (renderSetting(RenderSwitch::blendingOff)) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisablei(GL_BLEND, 1);
}

static void toggle(RenderSwitch s) { RenderSettings ^= switchBit(s); }

static void toggleWireframe()
{
    toggle(RenderSwitch::wireframe);
    const uint32_t edge = switchBit(RenderSwitch::skipEdge);
    RenderSettings = renderSetting(RenderSwitch::wireframe) ? (RenderSettings | edge) : (RenderSettings & ~edge);
}

static void toggleNearestSampling()
{
    toggle(RenderSwitch::nearestSampling);
    swapSamplerFilter();
}

static void toggleBlending()
{
    toggle(RenderSwitch::blendingOff);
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
    {GLFW_KEY_F1, switchBit(RenderSwitch::showHelp), [] { toggle(RenderSwitch::showHelp); }},
    {GLFW_KEY_F2, switchBit(RenderSwitch::showFps), [] { toggle(RenderSwitch::showFps); }},
    {GLFW_KEY_F3, switchBit(RenderSwitch::wireframe), toggleWireframe},
    {GLFW_KEY_F4, switchBit(RenderSwitch::nearestSampling), toggleNearestSampling},
    {GLFW_KEY_F5, heldF5, stepSamplerMipmaps},
    {GLFW_KEY_F6, switchBit(RenderSwitch::skipEdge), [] { toggle(RenderSwitch::skipEdge); }},
    {GLFW_KEY_F7, switchBit(RenderSwitch::skipBloom), [] { toggle(RenderSwitch::skipBloom); }},
    {GLFW_KEY_F8, switchBit(RenderSwitch::frustumCulling), [] { toggle(RenderSwitch::frustumCulling); }},
    {GLFW_KEY_F9, switchBit(RenderSwitch::blendingOff), toggleBlending},
};

void handleKeys(GLFWwindow* window)
{
    stepMode(window);
    handleTestDriveKey(window);
    handleRaceKeys(window);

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

    // Also in the frame in which Space has just entered car selection.
    if (GameMode == CarSelection)
        objects.carSelectCamera->handleSelectionKeys(window);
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
        objects.hud->layout(width, height);
        // Every camera takes the new size, not only the current one: a camera
        // told later would show the next mode stretched, and the editor would
        // pick cells through a stale projection.
        objects.overviewCamera->resize(width, height);
        objects.carCamera->resize(width, height);
        objects.carSelectCamera->resize(width, height);
    }

    std::cout << "resize: " << width << "x" << height << std::endl;

    if (sized) {
        recreatePostFramebuffers(width, height);
    }
}
