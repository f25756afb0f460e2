/*
 * Starts the game as its own process, waits for its X window to show a picture, sends Escape and
 * checks how the process ends.
 */
#include <gtest/gtest.h>

#include "tests/support/game_dir.h"
#include "tests/support/x_window.h"

namespace {

TEST(RealGame, StartsShowsFramesAndQuitsWithStatusZeroOnEscape)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "needs a display";

    RunningGame game({"640", "480"}, sourceDir());
    double lit = 0.0;
    const Window window = waitForLitWindow(display, game.pid, 640, 480, lit);
    // A failed ASSERT leaves the test here, so Escape is not sent to window 0.
    ASSERT_NE(window, 0u) << "no game window appeared";
    EXPECT_GE(lit, 0.9) << "the window shows no frame";

    pressEscape(display, window);
    const RunResult result = game.wait(60.0); // the game's next frame and its shutdown, on a busy machine
    XCloseDisplay(display);
    EXPECT_EQ(result.status, 0) << result.err;
    // Even one warning on stderr fails the test, whatever the exit status.
    EXPECT_EQ(result.err, "");
}

} // namespace
