#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "overlay/slider.h"
#include "platform/input.h"

namespace {

constexpr int windowHeight = 768;

// The left mouse button and the cursor, scripted; no window.
class FakeMouse : public input::Source {
public:
    bool buttonDown = false;
    double x = 0.0, y = 0.0; // window pixels, origin top-left

    FakeMouse() { input::install(this); }
    ~FakeMouse() override { input::install(nullptr); }
    bool keyDown(GLFWwindow*, int) override { return false; }
    bool mouseButtonDown(GLFWwindow*, int button) override { return buttonDown && button == GLFW_MOUSE_BUTTON_LEFT; }
    void cursorPosition(GLFWwindow*, double& cx, double& cy) override
    {
        cx = x;
        cy = y;
    }
    double time() override { return 0.0; }
};

// The HUD's red slider in a 1280 x 768 window: x 900, y 628, 260 x 40; the
// handle's centre runs from 920 to 1140.
class SliderTest : public ::testing::Test {
protected:
    FakeMouse mouse;
    Slider slider{nullptr, nullptr, 0.0f, 1.0f, 0.5f, {1, 0, 0, 1}, {0, 0, 0, 0.6f}};

    void SetUp() override { slider.place(900.0f, 628.0f, 260.0f, 40.0f); }

    // Holds the button with the cursor at HUD pixel (x, y) (y up) for one frame.
    void dragAt(float x, float y)
    {
        mouse.buttonDown = true;
        mouse.x = x;
        mouse.y = windowHeight - y;
        slider.update(windowHeight);
    }
    void releaseButton()
    {
        mouse.buttonDown = false;
        slider.update(windowHeight);
    }
};

TEST_F(SliderTest, HandleRestsWhereItsValueLies)
{
    struct Case {
        float value, handleX;
    } cases[] = {{0.0f, 920.0f}, {0.5f, 1030.0f}, {1.0f, 1140.0f}};
    for (const Case& c : cases) {
        Slider s(nullptr, nullptr, 0.0f, 1.0f, c.value, {}, {});
        s.place(900.0f, 628.0f, 260.0f, 40.0f);
        EXPECT_FLOAT_EQ(s.handleX, c.handleX) << "placed with value " << c.value;
        s.handleX = 0.0f;
        s.update(windowHeight); // button up
        EXPECT_FLOAT_EQ(s.handleX, c.handleX) << "after an update with value " << c.value;
    }
}

TEST_F(SliderTest, GrabZoneReachesTwentyLeftAndFortyRightOfTheHandleStrictly)
{
    // The handle's centre is at 1030; the slider spans y 628 to 668.
    struct Case {
        float x, y;
        bool grabbed;
    } cases[] = {
        {1010.0f, 648.0f, false}, {1010.5f, 648.0f, true}, {1069.5f, 648.0f, true}, {1070.0f, 648.0f, false},
        {1030.0f, 628.0f, false}, {1030.0f, 628.5f, true}, {1030.0f, 667.5f, true}, {1030.0f, 668.0f, false},
    };
    for (const Case& c : cases) {
        slider.value = 0.5f;
        slider.handleX = 1030.0f;
        dragAt(c.x, c.y);
        EXPECT_EQ(slider.handleX, c.grabbed ? c.x : 1030.0f) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(slider.value, 0.5f) << "the value trails the handle by a frame";
    }
}

TEST_F(SliderTest, PressOnTheTrackAwayFromTheHandleDoesNothing)
{
    for (float x : {905.0f, 960.0f, 1100.0f, 1150.0f}) {
        dragAt(x, 648.0f);
        EXPECT_EQ(slider.handleX, 1030.0f) << x;
        EXPECT_EQ(slider.value, 0.5f) << x;
    }
}

// The input router may keep the left button from the sliders: then a drag on
// the handle leaves it at rest, and the next frame that reaches it moves it.
TEST_F(SliderTest, ADragThatDoesNotReachTheSliderLeavesItAtRest)
{
    slider.takesDrag = false;
    dragAt(1020.0f, 648.0f);
    dragAt(1020.0f, 648.0f);
    EXPECT_EQ(slider.handleX, 1030.0f);
    EXPECT_EQ(slider.value, 0.5f);

    slider.takesDrag = true;
    dragAt(1020.0f, 648.0f);
    EXPECT_EQ(slider.handleX, 1020.0f);
}

TEST_F(SliderTest, DraggingPastTheLeftEndParksTheHandleAtValueZero)
{
    float x = 1030.0f;
    while (x > 920.0f) {
        x -= 15.0f;
        dragAt(x, 648.0f);
    }
    EXPECT_EQ(slider.handleX, x) << "the handle follows the cursor past the end for one frame";
    EXPECT_GT(slider.value, 0.0f);
    dragAt(x, 648.0f);
    EXPECT_EQ(slider.handleX, 920.0f);
    EXPECT_EQ(slider.value, 0.0f);
    releaseButton();
    EXPECT_EQ(slider.handleX, 920.0f);
}

TEST_F(SliderTest, DraggingPastTheRightEndParksTheHandleAtValueOne)
{
    for (float x = 1045.0f; x <= 1165.0f; x += 15.0f)
        dragAt(x, 648.0f);
    EXPECT_EQ(slider.handleX, 1140.0f);
    EXPECT_EQ(slider.value, 1.0f);
}

TEST_F(SliderTest, ReleaseSnapsTheHandleToTheValueItTrails)
{
    dragAt(1060.0f, 648.0f);
    EXPECT_EQ(slider.handleX, 1060.0f);
    EXPECT_FLOAT_EQ(slider.value, 0.5f);
    dragAt(1060.0f, 648.0f);
    EXPECT_FLOAT_EQ(slider.value, 140.0f / 220.0f);
    dragAt(1090.0f, 648.0f);
    releaseButton();
    EXPECT_FLOAT_EQ(slider.value, 140.0f / 220.0f);
    EXPECT_FLOAT_EQ(slider.handleX, 1060.0f);
}

TEST_F(SliderTest, NewPlaceMovesTheRectangleAndTheHandleFollowsOnTheNextUpdate)
{
    slider.place(420.0f, 460.0f, 260.0f, 40.0f); // an 800 x 600 window
    EXPECT_EQ(slider.x, 420.0f);
    EXPECT_EQ(slider.y, 460.0f);
    EXPECT_EQ(slider.handleX, 1030.0f);
    releaseButton();
    EXPECT_EQ(slider.handleX, 550.0f);
}

} // namespace
