#include "app/keys.h"

#include <iostream>

#include "app/game.h"
#include "render/post.h"
#include "overlay/hud.h"
#include "scene/camera.h"
#include "scene/car_select_camera.h"

uint32_t RenderSettings = 0;

Samplers samplers;

void resetKeyState()
{
    RenderSettings = 0;
    samplers = Samplers{};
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

const FunctionKey functionKeys[functionKeyCount] = {
    {Action::ToggleHelp, [] { toggle(RenderSwitch::showHelp); }},
    {Action::ToggleStatistics, [] { toggle(RenderSwitch::showFps); }},
    {Action::ToggleWireframe, toggleWireframe},
    {Action::ToggleNearestSampling, toggleNearestSampling},
    {Action::NextMipmapMode, stepSamplerMipmaps},
    {Action::ToggleEdges, [] { toggle(RenderSwitch::skipEdge); }},
    {Action::ToggleBloom, [] { toggle(RenderSwitch::skipBloom); }},
    {Action::ToggleFrustumCulling, [] { toggle(RenderSwitch::frustumCulling); }},
    {Action::ToggleBlending, toggleBlending},
};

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
