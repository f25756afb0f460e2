/*
 * Checks how the mode, the switch bits, the mipmap mode, the renderer's capabilities and the
 * quality become a frame's plan and content. The expectations stand in tables of literal rows;
 * each table test feeds its rows to planFrame or sceneContent and compares the results field by
 * field. Both functions get their whole input as arguments, so no test sets anything up for
 * another. The last test leaves plans aside and takes the quality words through the parser and
 * back.
 */
#include <gtest/gtest.h>

#include "app/frame_plan.h"
#include "app/keys.h"
#include "platform/game_mode.h"

namespace {

// What each mode draws, with frustum culling off and on.
struct ContentCase {
    int32_t mode;
    bool culling;
    // Only x changes with the mode; the test expects y at 100 and z at 50 throughout.
    float lightX;
    bool trackCastsShadows;
    TrackDraw trackInScene;
    bool groundGrid;
    bool colourFromSliders;
    bool chopsticksDrawn;
    bool statusLineDrawn;
};

// The rows come in pairs, culling off and then on. A pair that is otherwise equal says its mode
// ignores the switch; only the editor's pair differs, Plain against Culled.
const ContentCase contentCases[] = {
    {Editor, false, -50.0f, true, TrackDraw::Plain, true, true, false, true},
    {Editor, true, -50.0f, true, TrackDraw::Culled, true, true, false, true},
    {CarSelection, false, 50.0f, false, TrackDraw::None, true, false, false, false},
    {CarSelection, true, 50.0f, false, TrackDraw::None, true, false, false, false},
    {Race, false, -50.0f, true, TrackDraw::Plain, false, true, true, false},
    {Race, true, -50.0f, true, TrackDraw::Plain, false, true, true, false}, // the frustum is the editor camera's
};

TEST(FramePlan, EachModeAndCullingSwitch)
{
    const RendererCapabilities gpu{};
    for (const ContentCase& c : contentCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", culling " << c.culling);
        // Every other switch set as well: none of them changes what is drawn.
        const uint32_t others = ~switchBit(RenderSwitch::frustumCulling);
        for (uint32_t rest : {0u, others}) {
            // rest never holds the culling bit itself, so the row alone decides it: with others
            // and culling on, all 32 bits are set.
            const uint32_t settings = rest | (c.culling ? switchBit(RenderSwitch::frustumCulling) : 0u);
            const SceneContent content = sceneContent(c.mode, settings);
            EXPECT_EQ(planFrame(c.mode, settings, MipmapMode::Linear, gpu).lightPosition,
                      glm::vec3(c.lightX, 100.0f, 50.0f));
            EXPECT_EQ(content.trackCastsShadows, c.trackCastsShadows);
            EXPECT_EQ(content.trackInScene, c.trackInScene);
            EXPECT_EQ(content.groundGrid, c.groundGrid);
            EXPECT_EQ(content.colourFromSliders, c.colourFromSliders);
            EXPECT_EQ(content.chopsticksDrawn, c.chopsticksDrawn);
            EXPECT_EQ(content.statusLineDrawn, c.statusLineDrawn);
        }
    }
}

// Each switch reaches the plan as what it means to the renderer; the
// renderer's capabilities decide the shadow map's finishing alone.
TEST(FramePlan, SwitchesAndCapabilities)
{
    using S = RenderSwitch;
    // skipEdge, skipBloom and blendingOff turn something off when set, so the row without switches
    // expects outline, bloom and blending to be true.
    const struct {
        const char* name;
        uint32_t settings;
        bool wireframe, outline, bloom, blending, nearest, plainWay;
    } cases[] = {
        {"none", 0u, false, true, true, true, false, false},
        {"F3", switchBit(S::wireframe), true, true, true, true, false, false},
        {"F6", switchBit(S::skipEdge), false, false, true, true, false, false},
        {"F7", switchBit(S::skipBloom), false, true, false, true, false, false},
        {"F9", switchBit(S::blendingOff), false, true, true, false, false, false},
        {"F4", switchBit(S::nearestSampling), false, true, true, true, true, false},
        {"plain way", switchBit(S::plainWay), false, true, true, true, false, true},
    };
    for (const auto& c : cases) {
        // Only finishShadowMapFirst may follow this flag; were another field to follow it too, one
        // of the two passes would fail.
        for (bool software : {false, true}) {
            const FramePlan plan = planFrame(Editor, c.settings, MipmapMode::Nearest, RendererCapabilities{software});
            EXPECT_EQ(plan.wireframe, c.wireframe) << c.name;
            EXPECT_EQ(plan.outline, c.outline) << c.name;
            EXPECT_EQ(plan.bloom, c.bloom) << c.name;
            EXPECT_EQ(plan.blending, c.blending) << c.name;
            EXPECT_EQ(plan.nearestSampling, c.nearest) << c.name;
            EXPECT_EQ(plan.plainWay, c.plainWay) << c.name;
            EXPECT_EQ(plan.mipmaps, MipmapMode::Nearest) << c.name;
            EXPECT_EQ(plan.finishShadowMapFirst, software) << c.name;
            EXPECT_EQ(plan.colourDivisor, glm::vec3(1.0f)) << c.name;
        }
    }
}

} // namespace

namespace {

// What each quality gives up; the switches still hold on top of it (F7's
// bloom stays off at High), and High gives up nothing.
TEST(FramePlan, EachQualitysPlan)
{
    // Medium and Low give up the same effects; they differ in the pixel size, 1 against 2.
    const struct {
        Quality quality;
        uint32_t settings;
        bool softShadows, bloom;
        int pixelSize;
    } cases[] = {
        {Quality::High, 0u, true, true, 1},
        {Quality::High, switchBit(RenderSwitch::skipBloom), true, false, 1},
        {Quality::Medium, 0u, false, false, 1},
        {Quality::Low, 0u, false, false, 2},
        {Quality::Low, switchBit(RenderSwitch::skipEdge), false, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qualityName(c.quality));
        // The table has no mode column: each row must hold in all three modes.
        for (int32_t mode : {Editor, CarSelection, Race}) {
            const FramePlan plan = planFrame(mode, c.settings, MipmapMode::Linear, {}, c.quality);
            EXPECT_EQ(plan.softShadows, c.softShadows);
            EXPECT_EQ(plan.bloom, c.bloom);
            EXPECT_EQ(plan.pixelSize, c.pixelSize);
            // The rest as the switches say.
            const FramePlan high = planFrame(mode, c.settings, MipmapMode::Linear, {});
            // Both plans get the same switches, so with skipEdge both outlines are off, and a
            // difference here could come only from the quality.
            EXPECT_EQ(plan.outline, high.outline);
            EXPECT_EQ(plan.lightPosition, high.lightPosition);
            EXPECT_EQ(plan.plainWay, high.plainWay);
        }
    }
}

TEST(FramePlan, QualityWordsReadBackAndNothingElseReads)
{
    for (Quality quality : qualities) {
        // Starts from a different quality than the one expected, so a parser that returns true
        // without writing its result fails.
        Quality read = quality == Quality::High ? Quality::Low : Quality::High;
        EXPECT_TRUE(parseQuality(qualityWord(quality), read));
        EXPECT_EQ(read, quality);
    }
    // The match is exact: wrong case, a shortened word and a trailing space are all refused.
    for (const char* word : {"", "High", "LOW", "med", "ultra", "low "}) {
        // A refused word must leave the output alone; a stray write of Low or High would show
        // against Medium.
        Quality read = Quality::Medium;
        EXPECT_FALSE(parseQuality(word, read)) << word;
        EXPECT_EQ(read, Quality::Medium) << word;
    }
}

} // namespace
