#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>
#include <thread>

#include "tests/support/game_dir.h"

namespace {

// The viewable top-level window titled "Vondo", or 0.
Window findGameWindow(Display* display)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name != nullptr && std::string(name) == "Vondo" &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        if (name != nullptr)
            XFree(name);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// Fraction of sampled pixels that are not black.
double litFraction(Display* display, Window window, int width, int height)
{
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0.0;
    int lit = 0, total = 0;
    for (int y = 0; y < height; y += 16)
        for (int x = 0; x < width; x += 16, ++total)
            lit += (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return total ? double(lit) / total : 0.0;
}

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
            window = findGameWindow(display);
        if (window != 0)
            lit = litFraction(display, window, 640, 480);
    }
    ASSERT_NE(window, 0u) << "no game window appeared";
    EXPECT_GE(lit, 0.9) << "the window shows no frame";

    // Keyboard events go to the window under the pointer on a bare X server.
    XWarpPointer(display, 0, window, 0, 0, 0, 0, 320, 240);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeKeyEvent(display, escape, True, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XTestFakeKeyEvent(display, escape, False, CurrentTime);
    XFlush(display);

    const RunResult result = game.wait(30.0);
    XCloseDisplay(display);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

} // namespace
