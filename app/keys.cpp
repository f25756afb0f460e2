#include "app/keys.h"

#include <iostream>

#include "app/shell.h"
#include "overlay/hud.h"
#include "render/renderer.h"
#include "scene/camera.h"
#include "scene/car_select_camera.h"

uint32_t RenderSettings = 0;
MipmapMode textureMipmaps = MipmapMode::Linear;

void resetKeyState()
{
    RenderSettings = 0;
    textureMipmaps = MipmapMode::Linear;
}

// F5: the next mipmap mode of the same filter family: none, nearest, linear.
static void stepSamplerMipmaps()
{
    textureMipmaps = static_cast<MipmapMode>((static_cast<int>(textureMipmaps) + 1) % 3);
}

static void toggle(RenderSwitch s) { RenderSettings ^= switchBit(s); }

static void toggleWireframe()
{
    toggle(RenderSwitch::wireframe);
    const uint32_t edge = switchBit(RenderSwitch::skipEdge);
    RenderSettings = renderSetting(RenderSwitch::wireframe) ? (RenderSettings | edge) : (RenderSettings & ~edge);
}

const FunctionKey functionKeys[functionKeyCount] = {
    {Action::ToggleHelp, [] { toggle(RenderSwitch::showHelp); }},
    {Action::ToggleStatistics, [] { toggle(RenderSwitch::showFps); }},
    {Action::ToggleWireframe, toggleWireframe},
    {Action::ToggleNearestSampling, [] { toggle(RenderSwitch::nearestSampling); }},
    {Action::NextMipmapMode, stepSamplerMipmaps},
    {Action::ToggleEdges, [] { toggle(RenderSwitch::skipEdge); }},
    {Action::ToggleBloom, [] { toggle(RenderSwitch::skipBloom); }},
    {Action::ToggleFrustumCulling, [] { toggle(RenderSwitch::frustumCulling); }},
    {Action::ToggleBlending, [] { toggle(RenderSwitch::blendingOff); }},
};

void onWindowResize(GLFWwindow* window, int width, int height)
{
    (void)window;
    windowWidth = width;
    windowHeight = height;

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

    objects.renderer->resize(width, height);
}
