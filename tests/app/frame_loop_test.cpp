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
    // Each frame draws the level's models anew.
    for (int i = 1; i <= 3; ++i) {
        objects.renderer->renderedModels = 0;
        driver.frame();
        EXPECT_GT(objects.renderer->renderedModels, 0) << "frame " << i;
    }
    const std::vector<uint8_t> before = driver.pixels();
    // Escape together with F3: the frame that sees Escape still handles its
    // keys and draws, so it shows the wireframe.
    driver.hold(GLFW_KEY_ESCAPE);
    driver.hold(GLFW_KEY_F3);
    EXPECT_FALSE(driver.frame());
    EXPECT_TRUE(renderSetting(RenderSwitch::wireframe));
    EXPECT_NE(driver.pixels(), before);
}

// The middle of the window's bottom row (clear of the status line and the
// minimap) is not the composite's black: the frame was drawn at the window's size.
bool bottomRowDrawn(const Driver& driver)
{
    return (driver.pixel(windowWidth / 2, windowHeight - 1) & 0xFFFFFF00u) != 0;
}

TEST(FrameLoop, WindowOnePixelWideOrHighKeepsTheGameRunning)
{
    Driver driver;
    driver.frame();
    for (const auto& [width, height] : {std::pair{1, 300}, std::pair{300, 1}, std::pair{1, 1}}) {
        driver.resize(width, height);
        ASSERT_EQ(windowWidth, width);
        ASSERT_EQ(windowHeight, height);
        driver.frames(2);
        EXPECT_TRUE(bottomRowDrawn(driver)) << width << " x " << height;
        // The half-size blur targets keep at least one texel each way.
        EXPECT_EQ(objects.renderer->post.blurBufferA->texelWidth(), std::max(width / 2, 1));
        EXPECT_EQ(objects.renderer->post.blurBufferB->texelHeight(), std::max(height / 2, 1));
    }
    driver.resize(1280, 768);
    driver.frames(2);
    EXPECT_TRUE(bottomRowDrawn(driver));
    EXPECT_NE(driver.pixel(1279, 0) & 0xFFFFFF00u, 0u) << "the top right corner too";
}

TEST(FrameLoop, MinimisedWindowKeepsTheGameRunning)
{
    Driver driver;
    driver.frame();
    // The game carries on while nothing can be shown: the camera still flies.
    const glm::vec3 start = objects.overviewCamera->position();
    driver.hold(GLFW_KEY_W);
    onWindowResize(driver.window, 0, 0);
    driver.frames(3);
    onWindowResize(driver.window, 0, 768);
    driver.frames(2);
    driver.release(GLFW_KEY_W);
    EXPECT_NE(objects.overviewCamera->position(), start);
    driver.resize(1024, 640);
    EXPECT_EQ(windowWidth, 1024);
    EXPECT_EQ(windowHeight, 640);
    driver.frames(2);
    EXPECT_TRUE(bottomRowDrawn(driver));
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
