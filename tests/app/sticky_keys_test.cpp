// Keys through the window system's own path: X key events reach the game's
// window, GLFW keeps their state, and the frame reads it. A tap that begins
// and ends between two frames counts once, as if held for one frame.
#include <filesystem>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/keys.h"
#include "platform/input.h"
#include "tests/track/track_fixture.h"

// Last: Xlib's macros (None, Bool) would clash with the test library's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

// The window system's X11 handles, declared here: its native header would
// also want the Xrandr headers, which nothing else needs.
extern "C" Display* glfwGetX11Display();
extern "C" Window glfwGetX11Window(GLFWwindow* window);

namespace {

// The game's track fixture, with the keyboard read from the window system
// instead of the driver's script.
class RealKeys : public testing::Test {
protected:
    void SetUp() override { input::install(nullptr); }

    // Sends a key event for the window to the X server, which hands it back
    // to the window system's queue; the next poll delivers it.
    void send(KeySym symbol, bool press)
    {
        Display* display = glfwGetX11Display();
        XKeyEvent event{};
        event.type = press ? KeyPress : KeyRelease;
        event.display = display;
        event.window = glfwGetX11Window(game.driver->window);
        event.root = DefaultRootWindow(display);
        event.time = eventTime += 100; // milliseconds: never taken for a key repeat
        event.keycode = XKeysymToKeycode(display, symbol);
        event.same_screen = True;
        XSendEvent(display, event.window, False, press ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
        XSync(display, False);
    }
    void tap(KeySym symbol)
    {
        send(symbol, true);
        send(symbol, false);
    }

    TrackGame game{threeTiles, R"({"objects": [{"name": "pits", "positions": [[1, 0, 1]]}]})"};
    Time eventTime = 1000;
    const std::string saved = "Assets/level_new.json";
};

TEST_F(RealKeys, TapBetweenTwoFramesSavesTheLevelOnce)
{
    ASSERT_TRUE(game.driver->frames(2));
    ASSERT_FALSE(std::filesystem::exists(saved));
    tap(XK_l);
    ASSERT_TRUE(game.driver->frame());
    EXPECT_TRUE(std::filesystem::exists(saved));
    // Every read of the key in that frame saw the tap, however often it was read.
    EXPECT_TRUE(input::keyDown(game.driver->window, GLFW_KEY_L));
    EXPECT_TRUE(input::keyDown(game.driver->window, GLFW_KEY_L));

    std::filesystem::remove(saved);
    ASSERT_TRUE(game.driver->frames(3));
    EXPECT_FALSE(input::keyDown(game.driver->window, GLFW_KEY_L));
    EXPECT_FALSE(std::filesystem::exists(saved)); // no second save

    tap(XK_l);
    ASSERT_TRUE(game.driver->frame());
    EXPECT_TRUE(std::filesystem::exists(saved)); // the next tap saves again
}

TEST_F(RealKeys, TapBetweenTwoFramesFlipsAFunctionKeySwitchOnce)
{
    ASSERT_TRUE(game.driver->frame());
    ASSERT_EQ(RenderSettings, 0u);
    tap(XK_F6);
    ASSERT_TRUE(game.driver->frame());
    EXPECT_EQ(RenderSettings, switchBit(RenderSwitch::skipEdge));
    ASSERT_TRUE(game.driver->frames(3));
    EXPECT_EQ(RenderSettings, switchBit(RenderSwitch::skipEdge));

    tap(XK_F6);
    ASSERT_TRUE(game.driver->frame());
    EXPECT_EQ(RenderSettings, 0u);
}

TEST_F(RealKeys, HeldKeyFlipsItsSwitchOnceUntilReleased)
{
    ASSERT_TRUE(game.driver->frame());
    send(XK_F7, true);
    ASSERT_TRUE(game.driver->frames(4));
    EXPECT_EQ(RenderSettings, switchBit(RenderSwitch::skipBloom));
    EXPECT_TRUE(input::keyDown(game.driver->window, GLFW_KEY_F7));

    send(XK_F7, false);
    ASSERT_TRUE(game.driver->frames(3));
    EXPECT_EQ(RenderSettings, switchBit(RenderSwitch::skipBloom));
    EXPECT_FALSE(input::keyDown(game.driver->window, GLFW_KEY_F7));

    send(XK_F7, true);
    ASSERT_TRUE(game.driver->frame());
    EXPECT_EQ(RenderSettings, 0u);
}

} // namespace
