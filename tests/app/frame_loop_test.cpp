#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <GLFW/glfw3.h>

#include "app/game.h"
#include "app/keys.h"
#include "render/renderer.h"
#include "scene/camera.h"
#include "tests/support/driver.h"

namespace {

TEST(FrameLoop, RendersFramesAndEndsAfterTheEscapeFrame)
{
    Driver driver;
    EXPECT_TRUE(driver.frames(3));
    const std::vector<uint8_t> before = driver.pixels();
    // Escape together with F3: the frame that sees Escape still handles its
    // keys and draws, so it shows the wireframe.
    driver.hold(GLFW_KEY_ESCAPE);
    driver.hold(GLFW_KEY_F3);
    EXPECT_FALSE(driver.frame());
    EXPECT_TRUE(renderSetting(RenderSwitch::wireframe));
    EXPECT_NE(driver.pixels(), before);
}

TEST(FrameLoop, WindowOnePixelWideOrHighKeepsTheGameRunning)
{
    Driver driver;
    driver.frame();
    for (const auto& [width, height] : {std::pair{1, 300}, std::pair{300, 1}, std::pair{1, 1}}) {
        driver.resize(width, height);
        ASSERT_EQ(windowWidth, width);
        ASSERT_EQ(windowHeight, height);
        EXPECT_TRUE(driver.frames(2));
        // The half-size blur targets keep at least one texel each way.
        EXPECT_EQ(objects.renderer->post.blurBufferA->texelWidth(), std::max(width / 2, 1));
        EXPECT_EQ(objects.renderer->post.blurBufferB->texelHeight(), std::max(height / 2, 1));
    }
    driver.resize(1280, 768);
    EXPECT_TRUE(driver.frames(2));
}

TEST(FrameLoop, MinimisedWindowKeepsTheGameRunning)
{
    Driver driver;
    driver.frame();
    onWindowResize(driver.window, 0, 0);
    EXPECT_TRUE(driver.frames(3));
    onWindowResize(driver.window, 0, 768);
    EXPECT_TRUE(driver.frames(2));
    driver.resize(1024, 640);
    EXPECT_EQ(windowWidth, 1024);
    EXPECT_EQ(windowHeight, 640);
    EXPECT_TRUE(driver.frames(2));
}

// The overview camera flies with W in the editor; on the car-selection screen
// the camera step is the car-select orbit, so the overview camera stays put.
TEST(FrameLoop, OverviewCameraMovesInTheEditorButNotInCarSelection)
{
    Driver driver;
    const struct {
        int spacePresses;
        bool moves;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.spacePresses; ++i)
            driver.press(GLFW_KEY_SPACE);
        const glm::vec3 before = objects.overviewCamera->position();
        driver.hold(GLFW_KEY_W);
        driver.frames(3);
        driver.release(GLFW_KEY_W);
        driver.frame();
        const glm::vec3 after = objects.overviewCamera->position();
        EXPECT_EQ(after != before, c.moves) << "after " << c.spacePresses << " Space presses, mode " << GameMode;
    }
}

} // namespace
