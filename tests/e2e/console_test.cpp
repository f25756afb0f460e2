// The console of the real game with standard output going to a file: a line
// is there as soon as the game has written it, not when the game ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/game_dir.h"

// Last: Xlib's macros would clash with the test library's names.
#include <X11/keysym.h>
#include "tests/support/x_window.h"

namespace {

size_t count(const std::string& text, const std::string& part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// Sends one press and release of a mouse button or a key straight to the window.
void sendPressAndRelease(Display* display, Window window, int pressType, unsigned detail)
{
    for (int type : {pressType, pressType + 1}) { // ButtonRelease and KeyRelease follow their press
        XEvent event{};
        event.type = type;
        if (type == ButtonPress || type == ButtonRelease) {
            event.xbutton = {type, 0, True, display, window, DefaultRootWindow(display), 0, CurrentTime, 320, 240,
                             320, 240, 0, detail, True};
        } else {
            event.xkey = {type, 0, True, display, window, DefaultRootWindow(display), 0, CurrentTime, 320, 240,
                          320, 240, 0, detail, True};
        }
        const long mask = type == ButtonPress ? ButtonPressMask
                          : type == ButtonRelease ? ButtonReleaseMask
                          : type == KeyPress      ? KeyPressMask
                                                  : KeyReleaseMask;
        XSendEvent(display, window, False, mask, &event);
    }
    XFlush(display);
}

// Waits until the game's output holds at least `wanted` copies of part. The
// game is another process with no clock of ours to step, so the wait is on
// the wall clock, with room for a busy machine's slow start and frames.
bool waitForOutput(const RunningGame& game, const std::string& part, size_t wanted)
{
    constexpr double seconds = 120.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (count(game.outputSoFar(), part) >= wanted)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(Console, PlacingLineReachesAFileWhileTheGameRuns)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "needs a display";
    TempGameDir dir;
    RunningGame game({"640", "480"}, dir.path());

    const Window window = waitForGameWindow(display, game.pid);
    ASSERT_NE(window, 0u) << "no game window appeared";
    // The render targets are made last in the setup: from then on frames run.
    ASSERT_TRUE(waitForOutput(game, "Created framebuffer successfully\n", 1));
    const size_t placedAtStart = count(game.outputSoFar(), "placing: ");

    sendPressAndRelease(display, window, ButtonPress, Button1);
    EXPECT_TRUE(waitForOutput(game, "placing: ", placedAtStart + 1)) << game.outputSoFar();

    sendPressAndRelease(display, window, KeyPress, XKeysymToKeycode(display, XK_Escape));
    const RunResult result = game.wait(60.0); // the game's next frame and its shutdown, on a busy machine
    XCloseDisplay(display);
    EXPECT_EQ(result.status, 0) << result.err;
}

} // namespace
