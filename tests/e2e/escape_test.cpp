#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/game_dir.h"
#include "tests/support/x_window.h"

namespace {

TEST(RealGame, StartsShowsFramesAndQuitsWithStatusZeroOnEscape)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "needs a display";

    RunningGame game({"640", "480"}, sourceDir());
    Window window = 0;
    double lit = 0.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && lit < 0.9) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (window == 0)
            window = findGameWindow(display, game.pid);
        if (window != 0)
            lit = litFraction(display, window, 640, 480);
    }
    ASSERT_NE(window, 0u) << "no game window appeared";
    EXPECT_GE(lit, 0.9) << "the window shows no frame";

    pressEscape(display, window);
    const RunResult result = game.wait(30.0);
    XCloseDisplay(display);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

} // namespace
