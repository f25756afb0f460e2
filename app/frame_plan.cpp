/*
 * Turns the mode, the switch bits and the quality into plain values that the frame's gathering
 * reads. Both functions work from their arguments alone, so graphicsQuality takes effect only
 * where a caller passes it to planFrame.
 */
#include "app/frame_plan.h"

#include "app/keys.h"
#include "platform/game_mode.h"

Quality graphicsQuality = Quality::High;

SceneContent sceneContent(int32_t mode, uint32_t settings)
{
    const bool carSelection = mode == CarSelection;
    const bool race = mode == Race;
    // Matters in the editor only: with the bit set, a race still gets Plain and car selection
    // None.
    const bool culling = (settings & switchBit(RenderSwitch::frustumCulling)) != 0;

    SceneContent content;
    content.trackCastsShadows = !carSelection;
    // The frustum belongs to the editor's camera, so only the editor culls.
    if (carSelection)
        content.trackInScene = TrackDraw::None;
    else
        content.trackInScene = culling && !race ? TrackDraw::Culled : TrackDraw::Plain;
    content.groundGrid = mode == Editor || carSelection;
    content.colourFromSliders = !carSelection;
    content.chopsticksDrawn = race;
    content.statusLineDrawn = mode == Editor;
    content.openEndsMarked = mode == Editor;
    content.ghostDrawn = race;
    content.catchHeatDrawn = mode == Editor;
    return content;
}

FramePlan planFrame(int32_t mode, uint32_t settings, MipmapMode mipmaps, const RendererCapabilities& capabilities,
                    Quality quality)
{
    const auto on = [settings](RenderSwitch s) { return (settings & switchBit(s)) != 0; };
    FramePlan plan;
    // The sun comes from the +x side on the car-selection screen.
    plan.lightPosition = mode == CarSelection ? glm::vec3(50.0f, 100.0f, 50.0f) : glm::vec3(-50.0f, 100.0f, 50.0f);
    plan.wireframe = on(RenderSwitch::wireframe);
    // The edge, bloom and blending bits turn things off, so a settings word of 0 leaves all three
    // on.
    plan.outline = !on(RenderSwitch::skipEdge);
    plan.bloom = !on(RenderSwitch::skipBloom);
    plan.blending = !on(RenderSwitch::blendingOff);
    plan.nearestSampling = on(RenderSwitch::nearestSampling);
    plan.mipmaps = mipmaps;
    plan.plainWay = on(RenderSwitch::plainWay);
    plan.finishShadowMapFirst = capabilities.softwareRasteriser;
    // Runs after the switches and only takes away: High cannot bring back a bloom that skipBloom
    // removed. Low passes through here too, then gets its larger pixels below.
    if (quality != Quality::High) {
        plan.softShadows = false;
        plan.bloom = false;
    }
    if (quality == Quality::Low)
        plan.pixelSize = 2;
    return plan;
}
