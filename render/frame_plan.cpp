#include "render/frame_plan.h"

#include "platform/game_mode.h"
#include "app/keys.h"

FramePlan planFrame(int32_t mode, uint32_t settings)
{
    const bool carSelection = mode == CarSelection;
    const bool race = mode == Race;
    const bool culling = (settings & switchBit(RenderSwitch::frustumCulling)) != 0;

    FramePlan plan;
    // The sun comes from the +x side on the car-selection screen.
    plan.lightPosition = carSelection ? glm::vec3(50.0f, 100.0f, 50.0f) : glm::vec3(-50.0f, 100.0f, 50.0f);
    plan.trackCastsShadows = !carSelection;
    // The frustum belongs to the editor's camera, so only the editor culls.
    if (carSelection)
        plan.trackInScene = TrackDraw::None;
    else
        plan.trackInScene = culling && !race ? TrackDraw::Culled : TrackDraw::Plain;
    plan.groundGrid = mode == Editor || carSelection;
    plan.colourFromSliders = !carSelection;
    plan.carDrawn = true;
    plan.chopsticksDrawn = race;
    plan.hudDrawn = true;
    plan.statusLineDrawn = mode == Editor;
    return plan;
}
