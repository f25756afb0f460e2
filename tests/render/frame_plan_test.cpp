/*
 * Checks planFrame, which turns a game mode and the render switches into the list of what a frame
 * draws. Each row of planCases gives one mode with culling off or on, and the test plans it twice,
 * with the remaining switches all clear and all set.
 */
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/keys.h"
#include "render/frame_plan.h"

namespace {

// What each mode draws, with frustum culling off and on.
struct PlanCase {
    int32_t mode;
    bool culling;
    // Only x differs between modes; the test fixes y at 100 and z at 50.
    float lightX;
    bool trackCastsShadows;
    // Separate from the shadow flag: a culled track in the editor still casts shadows.
    TrackDraw trackInScene;
    bool groundGrid;
    bool colourFromSliders;
    bool chopsticksDrawn;
    bool statusLineDrawn;
};

const PlanCase planCases[] = {
    {Editor, false, -50.0f, true, TrackDraw::Plain, true, true, false, true},
    {Editor, true, -50.0f, true, TrackDraw::Culled, true, true, false, true},
    {CarSelection, false, 50.0f, false, TrackDraw::None, true, false, false, false},
    {CarSelection, true, 50.0f, false, TrackDraw::None, true, false, false, false},
    {Race, false, -50.0f, true, TrackDraw::Plain, false, true, true, false},
    {Race, true, -50.0f, true, TrackDraw::Plain, false, true, true, false}, // the frustum is the editor camera's
};

TEST(FramePlan, EachModeAndCullingSwitch)
{
    for (const PlanCase& c : planCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", culling " << c.culling);
        // Every other switch set as well: none of them changes the plan.
        const uint32_t others = ~switchBit(RenderSwitch::frustumCulling);
        for (uint32_t rest : {0u, others}) {
            // The culling bit comes from the case alone, since others has it cleared.
            const uint32_t settings = rest | (c.culling ? switchBit(RenderSwitch::frustumCulling) : 0u);
            const FramePlan plan = planFrame(c.mode, settings);
            EXPECT_EQ(plan.lightPosition, glm::vec3(c.lightX, 100.0f, 50.0f));
            EXPECT_EQ(plan.trackCastsShadows, c.trackCastsShadows);
            EXPECT_EQ(plan.trackInScene, c.trackInScene);
            EXPECT_EQ(plan.groundGrid, c.groundGrid);
            EXPECT_EQ(plan.colourFromSliders, c.colourFromSliders);
            // The car and HUD are expected in each case, so PlanCase has no field for them.
            EXPECT_TRUE(plan.carDrawn);
            EXPECT_EQ(plan.chopsticksDrawn, c.chopsticksDrawn);
            EXPECT_TRUE(plan.hudDrawn);
            EXPECT_EQ(plan.statusLineDrawn, c.statusLineDrawn);
        }
    }
}

} // namespace
