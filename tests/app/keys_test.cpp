/*
 * Presses Space and the function keys through a Driver and checks what they change: the game mode
 * with its camera and cursor, the bits in RenderSettings, and GL's sampler and blend state. Space
 * is tested with whole frames, while the function keys mostly go through tap, which runs
 * routeInput alone. Where a key's effect shows only in GL, the test then runs the first frame
 * phases or a whole frame. The checked state is global, so each test makes its own Driver first
 * and counts on the starting state that gives.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "app/game.h"
#include "app/frame.h"
#include "app/input_router.h"
#include "render/renderer.h"
#include "app/keys.h"
#include "scene/camera.h"
#include "tests/support/driver.h"

namespace {

TEST(ModeCycle, SpaceStepsOncePerPressThroughAllModes)
{
    Driver driver;
    ASSERT_EQ(GameMode, Editor);
    EXPECT_EQ(currentCamera, objects.overviewCamera.get());
    EXPECT_EQ(glfwGetInputMode(driver.window, GLFW_CURSOR), GLFW_CURSOR_NORMAL);

    driver.hold(GLFW_KEY_SPACE);
    driver.frames(5); // held Space moves exactly one step
    EXPECT_EQ(GameMode, CarSelection);
    driver.release(GLFW_KEY_SPACE);
    // A frame with the key up lets the release be seen, so that the next press counts as a new
    // one. The release itself must not move the mode.
    driver.frame();
    EXPECT_EQ(GameMode, CarSelection);

    driver.press(GLFW_KEY_SPACE);
    EXPECT_EQ(GameMode, Race);
    EXPECT_EQ(currentCamera, objects.carCamera.get());
    EXPECT_TRUE(objects.carCamera->active);
    EXPECT_EQ(glfwGetInputMode(driver.window, GLFW_CURSOR), GLFW_CURSOR_DISABLED);

    // The third press wraps from Race back to Editor, so everything Race took over (camera, active
    // flag, cursor) has to be given back.
    driver.press(GLFW_KEY_SPACE);
    EXPECT_EQ(GameMode, Editor);
    EXPECT_EQ(currentCamera, objects.overviewCamera.get());
    EXPECT_FALSE(objects.carCamera->active);
    EXPECT_EQ(glfwGetInputMode(driver.window, GLFW_CURSOR), GLFW_CURSOR_NORMAL);
}

// The input router alone, as the frame loop runs it, without drawing a frame.
static void routeKeysFor(Driver& driver, int frames = 1)
{
    // Each pass is one look at the keyboard, so a count above one stands for a key held over
    // several frames.
    for (int i = 0; i < frames; ++i)
        routeInput(driver.window);
}

// Routes once with the key down and once with it up. Without the second pass, another tap of the
// same key would look like one long hold.
static void tap(Driver& driver, int key)
{
    driver.hold(key);
    routeKeysFor(driver);
    driver.release(key);
    routeKeysFor(driver);
}

static uint32_t bits(RenderSwitch a) { return switchBit(a); }
static uint32_t bits(RenderSwitch a, RenderSwitch b) { return switchBit(a) | switchBit(b); }

struct SwitchCase {
    int key;
    uint32_t switched; // bits that the first press turns on
};

TEST(FunctionKeys, EachKeyTogglesItsSwitchOncePerPress)
{
    Driver driver;
    using S = RenderSwitch;
    // F3 sets two bits because wireframe also turns the edge pass off. F5 has 0 because its effect
    // is a change of sampler, which SamplerWalks checks.
    const SwitchCase cases[] = {
        {GLFW_KEY_F1, bits(S::showHelp)},        {GLFW_KEY_F2, bits(S::showFps)},
        {GLFW_KEY_F3, bits(S::wireframe, S::skipEdge)}, {GLFW_KEY_F4, bits(S::nearestSampling)},
        {GLFW_KEY_F5, 0},                        {GLFW_KEY_F6, bits(S::skipEdge)},
        {GLFW_KEY_F7, bits(S::skipBloom)},       {GLFW_KEY_F8, bits(S::frustumCulling)},
        {GLFW_KEY_F9, bits(S::blendingOff)},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.key - GLFW_KEY_F1 + 1);
        // All rows share one Driver, so each must start from, and leave behind, no switch set.
        ASSERT_EQ(RenderSettings, 0u);
        driver.hold(c.key);
        routeKeysFor(driver, 3); // held: acts once
        EXPECT_EQ(RenderSettings, c.switched);
        driver.release(c.key);
        routeKeysFor(driver);
        tap(driver, c.key);
        EXPECT_EQ(RenderSettings, 0u);
    }
}

TEST(FunctionKeys, WireframeDrivesTheEdgeSwitch)
{
    Driver driver;
    using S = RenderSwitch;
    tap(driver, GLFW_KEY_F6); // edge pass off by hand
    EXPECT_EQ(RenderSettings, bits(S::skipEdge));
    tap(driver, GLFW_KEY_F3); // wireframe on: edge stays off
    EXPECT_EQ(RenderSettings, bits(S::skipEdge, S::wireframe));
    // The edge pass returns even though F6 had turned it off before wireframe: the earlier choice
    // is not remembered.
    tap(driver, GLFW_KEY_F3); // wireframe off turns the edge pass back on
    EXPECT_EQ(RenderSettings, 0u);
}

TEST(FunctionKeys, SamplerWalks)
{
    Driver driver;
    const Samplers& samplers = objects.renderer->samplers;
    // The sampler the scene pass reads its textures through: on unit 0 as the pass ends.
    auto current = [&] {
        for (int i = 0; i < 3; ++i) // up to and including "scene"
            framePhases[i].run();
        // GL reports the sampler of the active unit only, so unit 0 is selected before asking.
        glActiveTexture(GL_TEXTURE0);
        GLint bound = 0;
        glGetIntegerv(GL_SAMPLER_BINDING, &bound);
        return static_cast<GLuint>(bound);
    };
    ASSERT_EQ(current(), samplers.samplerLinearMipLinear);

    tap(driver, GLFW_KEY_F5);
    EXPECT_EQ(current(), samplers.samplerLinear);
    tap(driver, GLFW_KEY_F5);
    EXPECT_EQ(current(), samplers.samplerLinearMipNearest);
    tap(driver, GLFW_KEY_F5);
    EXPECT_EQ(current(), samplers.samplerLinearMipLinear);

    // F4 swaps linear for nearest and keeps the mip mode; F5 then walks the mip modes within
    // nearest. The last F4 therefore lands on the linear sampler with the mip mode reached
    // meanwhile.
    tap(driver, GLFW_KEY_F4);
    EXPECT_EQ(current(), samplers.samplerNearestMipLinear);
    tap(driver, GLFW_KEY_F5);
    EXPECT_EQ(current(), samplers.samplerNearest);
    tap(driver, GLFW_KEY_F5);
    EXPECT_EQ(current(), samplers.samplerNearestMipNearest);
    tap(driver, GLFW_KEY_F4);
    EXPECT_EQ(current(), samplers.samplerLinearMipNearest);

    // Six distinct samplers with the filters their names promise.
    const GLuint all[] = {samplers.samplerLinear, samplers.samplerNearest, samplers.samplerNearestMipNearest,
                          samplers.samplerLinearMipNearest, samplers.samplerNearestMipLinear, samplers.samplerLinearMipLinear};
    // Same order as the samplers above. The six values all differ, so matching them also proves
    // the samplers distinct.
    const GLint minFilters[] = {GL_LINEAR, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST,
                                GL_LINEAR_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR};
    // Magnification uses no mip levels, so only the linear or nearest half of each name shows
    // here.
    const GLint magFilters[] = {GL_LINEAR, GL_NEAREST, GL_NEAREST, GL_LINEAR, GL_NEAREST, GL_LINEAR};
    for (int i = 0; i < 6; ++i) {
        GLint minFilter = 0, magFilter = 0;
        glGetSamplerParameteriv(all[i], GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetSamplerParameteriv(all[i], GL_TEXTURE_MAG_FILTER, &magFilter);
        EXPECT_EQ(minFilter, minFilters[i]) << i;
        EXPECT_EQ(magFilter, magFilters[i]) << i;
    }
}

TEST(FunctionKeys, BlendingOffAndBackKeepsDrawBufferOneUnblended)
{
    Driver driver;
    EXPECT_TRUE(glIsEnabledi(GL_BLEND, 0));
    EXPECT_FALSE(glIsEnabledi(GL_BLEND, 1));

    // The frame after the press draws unblended.
    tap(driver, GLFW_KEY_F9);
    // The tap only routes input; the GL blend state follows when a frame is drawn.
    driver.frame();
    EXPECT_FALSE(glIsEnabledi(GL_BLEND, 0));
    EXPECT_FALSE(glIsEnabledi(GL_BLEND, 2));

    tap(driver, GLFW_KEY_F9);
    driver.frame();
    EXPECT_TRUE(glIsEnabledi(GL_BLEND, 0));
    // A plain glEnable would switch blending on for every draw buffer, this one included, so it
    // has to be restored buffer by buffer.
    EXPECT_FALSE(glIsEnabledi(GL_BLEND, 1));
    EXPECT_TRUE(glIsEnabledi(GL_BLEND, 2));
    GLint source = 0, destination = 0;
    glGetIntegeri_v(GL_BLEND_SRC_RGB, 0, &source);
    glGetIntegeri_v(GL_BLEND_DST_RGB, 0, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace
