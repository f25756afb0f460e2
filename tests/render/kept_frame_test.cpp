// What the frame keeps between frames (the still casters' shadow map) and the
// track's depth drawn before its colour must never show: the same play of the
// editor, the car-selection screen and the race gives the same pixels, byte
// for byte, with every pass drawn from scratch the plain way.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/frame.h"
#include "app/game.h"
#include "app/ghosts.h"
#include "app/keys.h"
#include "render/framebuffer.h"
#include "render/model.h"
#include "render/gl.h"
#include "render/renderer.h"
#include "render/scene_constants.h"
#include "scene/car.h"
#include "scene/ghost.h"
#include "tests/support/crowded_level.h"
#include "tests/support/driver.h"
#include "tests/support/scripted_views.h"

namespace {

using sceneConstants::shadowMapSize;

// Every pass from scratch, the plain way, or the faster frame.
void drawPlainWay(bool on)
{
    const uint32_t plain = switchBit(RenderSwitch::plainWay);
    RenderSettings = on ? (RenderSettings | plain) : (RenderSettings & ~plain);
}

// Leaves the switch off whatever a test does with it.
class FullRedrawOff : public testing::Test {
protected:
    void TearDown() override { drawPlainWay(false); }
};

using KeptFrames = FullRedrawOff;
using ShadowCacheTest = FullRedrawOff;

TEST_F(KeptFrames, EveryFrameOfTheThreeViewsMatchesAFullRedraw)
{
    const PlayedViews kept = playScriptedViews([](Driver&) { drawPlainWay(false); });
    const PlayedViews full = playScriptedViews([](Driver&) { drawPlainWay(true); });

    // The script did what it says in both plays.
    for (const PlayedViews* played : {&kept, &full}) {
        EXPECT_TRUE(played->tilePlaced);
        EXPECT_TRUE(played->chopsticksLowered);
        EXPECT_TRUE(played->struggleShown);
        EXPECT_TRUE(played->gameOverShown);
    }
    ASSERT_EQ(kept.frameHashes.size(), full.frameHashes.size());
    for (size_t i = 0; i < kept.frameHashes.size(); ++i)
        EXPECT_EQ(kept.frameHashes[i], full.frameHashes[i]) << "frame " << i << ": " << kept.frameLabels[i];
    ASSERT_EQ(kept.momentNames, full.momentNames);
    for (size_t m = 0; m < kept.momentNames.size(); ++m)
        EXPECT_TRUE(kept.momentPixels[m] == full.momentPixels[m]) << kept.momentNames[m];
}

// The outline and the bloom switched off, alone and together, where the sky
// and the lamp are in shot: the frame as the plain way draws it.
TEST_F(KeptFrames, RaceFramesWithTheOutlineOrTheBloomOffMatchAFullRedraw)
{
    Driver driver;
    ASSERT_NO_FATAL_FAILURE(raceUnderway(driver, 4));
    const uint32_t before = RenderSettings;
    const uint32_t edge = switchBit(RenderSwitch::skipEdge), bloom = switchBit(RenderSwitch::skipBloom);
    for (const uint32_t off : {0u, edge, bloom, edge | bloom}) {
        RenderSettings = (before & ~(edge | bloom)) | off;
        drawPlainWay(false);
        drawFrame();
        driver.readWindow();
        const std::vector<uint8_t> kept = driver.pixels();
        drawPlainWay(true);
        drawFrame();
        driver.readWindow();
        EXPECT_TRUE(kept == driver.pixels()) << "switched off: " << off;
    }
    RenderSettings = before;
}

// What the frame shows and counts, drawn the plain way or the faster one.
struct Drawn {
    std::vector<uint8_t> pixels;
    int models = 0, triangles = 0;
};

Drawn drawn(Driver& driver, bool plainWay)
{
    drawPlainWay(plainWay);
    drawFrame();
    driver.readWindow();
    return {driver.pixels(), objects.renderer->renderedModels, objects.renderer->renderedTriangles};
}

// Every free cell of the grid holds a tile, each of them twice on its spot:
// most are out of the view or hidden behind others, and none of that may
// show in the pixels or the statistics, in the editor (the culling switch off
// and on) or in the race.
TEST_F(KeptFrames, ACrowdedLevelMatchesAFullRedrawInPixelsAndStatistics)
{
    Driver driver;
    testing::internal::CaptureStdout();
    fillFreeCells(*objects.track, 2);
    testing::internal::GetCapturedStdout();
    driver.setCursor(640, 420);
    driver.frames(2);

    const uint32_t culling = switchBit(RenderSwitch::frustumCulling);
    const struct {
        const char* view;
        std::function<void()> enter;
        int leastModels;    // counted by both
        float mostItemShare; // of the plain way's items, drawn by the faster way
    } views[] = {
        {"editor", [] {}, 2 * 9000, 0.25f},
        // The switch leaves out what the editor's camera does not see: only the copies remain to merge.
        {"editor, culling switch on", [] { RenderSettings |= switchBit(RenderSwitch::frustumCulling); }, 50, 0.6f},
        {"race", [&] {
             RenderSettings &= ~culling;
             raceUnderway(driver, 3);
         }, 2 * 9000, 0.25f},
    };
    int drawnItems = 0, hiddenItems = 0;
    for (const auto& v : views) {
        v.enter();
        const Drawn fast = drawn(driver, false);
        drawnItems = static_cast<int>(gatherFrameInput().scene.items.size());
        hiddenItems = objects.renderer->itemsLeftHidden;
        const Drawn plain = drawn(driver, true);
        const int plainItems = static_cast<int>(gatherFrameInput().scene.items.size());
        EXPECT_TRUE(fast.pixels == plain.pixels) << v.view;
        EXPECT_EQ(fast.models, plain.models) << v.view;
        EXPECT_EQ(fast.triangles, plain.triangles) << v.view;
        EXPECT_GT(plain.models, v.leastModels) << v.view;
        EXPECT_LT(drawnItems, v.mostItemShare * plainItems) << v.view;
    }
    EXPECT_GT(hiddenItems, drawnItems / 2) << "in the race most tiles in view hide behind others";
}

std::vector<float> shadowMapDepth()
{
    std::vector<float> depth(size_t(shadowMapSize) * shadowMapSize);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, objects.renderer->shadowMap.framebuffer);
    glReadPixels(0, 0, shadowMapSize, shadowMapSize, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return depth;
}

TEST_F(ShadowCacheTest, MapInTheRaceIsTheMapDrawnFromScratch)
{
    Driver driver;
    ASSERT_NO_FATAL_FAILURE(raceUnderway(driver, 8));
    driver.frames(1);
    ASSERT_GT(objects.car->speed, 1.0f); // the cart and the chopsticks moved every frame
    const std::vector<float> kept = shadowMapDepth();

    drawPlainWay(true);
    drawFrame(); // the same state, every caster drawn into a cleared map
    EXPECT_TRUE(kept == shadowMapDepth());
}

// One colour attachment of the scene target, as it stands after the last frame.
std::vector<uint8_t> sceneAttachment(int index)
{
    const Framebuffer& target = *objects.renderer->post.sceneBuffer;
    std::vector<uint8_t> texels(size_t(target.texelWidth()) * target.texelHeight() * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0 + index);
    glReadPixels(0, 0, target.texelWidth(), target.texelHeight(), GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return texels;
}

// What the renderer alone makes of the frame (no HUD, whose minimap shows the ghost's dot).
struct Rendered {
    std::vector<uint8_t> window, glow, outline;
    std::vector<float> shadow;
};

Rendered renderedFrame(Driver& driver)
{
    objects.renderer->renderFrame(gatherFrameInput());
    driver.readWindow();
    return {driver.pixels(), sceneAttachment(1), sceneAttachment(2), shadowMapDepth()};
}

// The pixels (x right, y up) that the ghost's triangles can reach: the box of
// its vertices in the window, a pixel wider each way.
struct PixelBox {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    bool holds(int x, int y) const { return x >= left - 1 && x <= right + 1 && y >= bottom - 1 && y <= top + 1; }
};

PixelBox ghostBox(const FrameInput& frame)
{
    PixelBox box;
    for (const DrawItem& item : frame.overScene.items) {
        if (!item.colourOnly || !item.mesh)
            continue;
        const std::vector<float>& p = item.mesh->positions;
        for (size_t i = 0; i + 2 < p.size(); i += 3) {
            const glm::vec4 clip = frame.camera.viewProjection * item.model * glm::vec4(p[i], p[i + 1], p[i + 2], 1.0f);
            const float x = (clip.x / clip.w * 0.5f + 0.5f) * frame.width, y = (clip.y / clip.w * 0.5f + 0.5f) * frame.height;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y), box.top = std::max(box.top, y);
        }
    }
    return box;
}

// The ghost, a see-through cart a few metres ahead of the racing cart, drawn
// and then hidden with G in the same state: the shadow map, the glow and the
// outline's input are the same texel for texel, and the window differs only
// where the ghost's triangles lie.
TEST_F(KeptFrames, TheSeeThroughCartAddsNoShadowAndKeepsTheOpaqueFramesPixelsElsewhere)
{
    Driver driver;
    ASSERT_NO_FATAL_FAILURE(raceUnderway(driver, 6));
    const vondo::scene::Car& car = *objects.car;
    const vondo::scene::GhostPose ahead{car.position + car.direction * 7.0f - glm::vec3(1.5f, 0.0f, 0.0f),
                                        std::atan2(car.direction.x, car.direction.z) + 0.3f, 0.18f, 0.4f};
    ghostKeeper.raced.samples.assign(1200, ahead); // a minute standing there
    ASSERT_TRUE(ghostKeeper.shown);

    const FrameInput& frame = gatherFrameInput();
    const PixelBox box = ghostBox(frame);
    ASSERT_LT(box.left, box.right);
    const Rendered shown = renderedFrame(driver);
    toggleGhost();
    const Rendered hidden = renderedFrame(driver);
    toggleGhost();

    EXPECT_TRUE(shown.shadow == hidden.shadow) << "the ghost casts no shadow";
    EXPECT_TRUE(shown.glow == hidden.glow) << "nor glows";
    EXPECT_TRUE(shown.outline == hidden.outline) << "nor changes the outlines";
    ASSERT_EQ(shown.window.size(), hidden.window.size());
    int changed = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const size_t at = (size_t(y) * frame.width + x) * 4;
            if (std::equal(&shown.window[at], &shown.window[at] + 4, &hidden.window[at]))
                continue;
            ++changed;
            outside += box.holds(x, y) ? 0 : 1;
        }
    EXPECT_GT(changed, 500) << "the ghost shows";
    EXPECT_EQ(outside, 0) << "pixels changed away from the ghost";
}

TEST_F(ShadowCacheTest, StillCastersAreDrawnAgainOnlyForANewTileOrANewLight)
{
    Driver driver;
    driver.frameTime = 0.1f;
    driver.setCursor(640, 420);
    driver.frames(3);
    EXPECT_EQ(objects.renderer->shadowMap.cache.stillRedraws, 1);

    struct Step {
        const char* what;
        std::function<void()> act;
        int redraws; // expected after the step
    } steps[] = {
        {"preview tile moving", [&] {
             for (int x = 400; x < 900; x += 100) {
                 driver.setCursor(x, 420);
                 driver.frame();
             }
         }, 1},
        {"tile placed", [&] { driver.click(GLFW_MOUSE_BUTTON_LEFT); driver.frames(3); }, 2},
        {"one full redraw", [&] {
             drawPlainWay(true);
             driver.frame();
             drawPlainWay(false);
             driver.frames(2);
         }, 3},
        {"car selection: the light moves", [&] { driver.press(GLFW_KEY_SPACE); driver.frames(3); }, 4},
        {"race: the light moves back", [&] { driver.press(GLFW_KEY_SPACE); driver.frames(3); }, 5},
        {"racing", [&] { driver.hold(GLFW_KEY_UP); driver.frames(6); driver.release(GLFW_KEY_UP); }, 5},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(objects.renderer->shadowMap.cache.stillRedraws, step.redraws) << step.what;
    }
}

} // namespace
