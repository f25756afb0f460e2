#include "app/keys.h"

#include <GLFW/glfw3.h>
#include <iostream>

#include "app/game.h"
#include "app/input.h"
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

static void functionKeyAction(int key)
{
    switch (key) {
    case GLFW_KEY_F1: toggle(showHelp); break;
    case GLFW_KEY_F2: toggle(showFps); break;
    case GLFW_KEY_F3:
        toggle(wireframe);
        RenderSettings = renderSetting(wireframe) ? (RenderSettings | skipEdge) : (RenderSettings & ~skipEdge);
        break;
    case GLFW_KEY_F4:
        toggle(nearestSampling);
        swapSamplerFilter();
        break;
    case GLFW_KEY_F5: stepSamplerMipmaps(); break;
    case GLFW_KEY_F6: toggle(skipEdge); break;
    case GLFW_KEY_F7: toggle(skipBloom); break;
    case GLFW_KEY_F8: toggle(frustumCulling); break;
    case GLFW_KEY_F9:
        toggle(blendingOff);
        applyBlending();
        break;
    default: break;
    }
}

// The held-key bit of each function key: its switch's bit, F5 its own.
static uint32_t heldBit(int key)
{
    switch (key) {
    case GLFW_KEY_F1: return showHelp;
    case GLFW_KEY_F2: return showFps;
    case GLFW_KEY_F3: return wireframe;
    case GLFW_KEY_F4: return nearestSampling;
    case GLFW_KEY_F5: return heldF5;
    case GLFW_KEY_F6: return skipEdge;
    case GLFW_KEY_F7: return skipBloom;
    case GLFW_KEY_F8: return frustumCulling;
    case GLFW_KEY_F9: return blendingOff;
    default: return 0;
    }
}

void handleKeys(GLFWwindow* window)
{
    stepMode(window);

    for (int key = GLFW_KEY_F1; key <= GLFW_KEY_F9; ++key) {
        const uint32_t bit = heldBit(key);
        if (!input::keyDown(window, key)) {
            heldKeys &= ~bit;
            continue;
        }
        if (heldKeys & bit)
            continue;
        heldKeys |= bit;
        functionKeyAction(key);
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
