#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "app/game.h"
#include "app/keys.h"
#include "tests/support/driver.h"

namespace {

TEST(FrameLoop, RendersFramesAndEndsAfterTheEscapeFrame)
{
    Driver driver;
    EXPECT_TRUE(driver.frames(3));
    driver.hold(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(driver.frame()); // that frame is still drawn and shown
    EXPECT_FALSE(driver.pixels().empty());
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

} // namespace
