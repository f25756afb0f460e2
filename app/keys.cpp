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

void stepSamplerMipmaps() { textureMipmaps = static_cast<MipmapMode>((static_cast<int>(textureMipmaps) + 1) % 3); }

void flipRenderSwitch(RenderSwitch s) { RenderSettings ^= switchBit(s); }

void toggleWireframe()
{
    flipRenderSwitch(RenderSwitch::wireframe);
    const uint32_t edge = switchBit(RenderSwitch::skipEdge);
    RenderSettings = renderSetting(RenderSwitch::wireframe) ? (RenderSettings | edge) : (RenderSettings & ~edge);
}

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
