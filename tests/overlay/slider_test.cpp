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
    Slider slider{nullptr, 0.0f, 1.0f, 0.5f, {1, 0, 0, 1}, {0, 0, 0, 0.6f}, {1, 1, 1, 1}};

    void SetUp() override { slider.place(900.0f, 628.0f, 260.0f, 40.0f); }

    void moveTo(float x, float y)
    {
        mouse.x = x;
        mouse.y = windowHeight - y;
    }
    // Presses the left button at HUD pixel (x, y) (y up), as the router hands
    // the press over; whether the slider took it.
    bool pressAt(float x, float y)
    {
        moveTo(x, y);
        mouse.buttonDown = true;
        return slider.press(x, y);
    }
    // One frame with the button held and the cursor at (x, y).
    void dragTo(float x, float y)
    {
        moveTo(x, y);
        slider.update(true);
    }
    void releaseButton()
    {
        mouse.buttonDown = false;
        slider.update(true);
    }
};

TEST_F(SliderTest, HandleRestsWhereItsValueLies)
{
    struct Case {
        float value, handleX;
    } cases[] = {{0.0f, 920.0f}, {0.5f, 1030.0f}, {1.0f, 1140.0f}};
    for (const Case& c : cases) {
        Slider s(nullptr, 0.0f, 1.0f, c.value, {}, {}, {});
        s.place(900.0f, 628.0f, 260.0f, 40.0f);
        EXPECT_FLOAT_EQ(s.handleX, c.handleX) << "placed with value " << c.value;
        s.handleX = 0.0f;
        s.update(true); // button up
        EXPECT_FLOAT_EQ(s.handleX, c.handleX) << "after an update with value " << c.value;
    }
}

// A press anywhere on the track, or in the handle's grab zone (which reaches
// 40 pixels right of its centre, past the track's end at the top value), takes
// the slider and puts the handle under the cursor; elsewhere nothing happens.
TEST_F(SliderTest, APressOnTheTrackOrTheHandleTakesTheSliderAndMovesTheHandleThere)
{
    struct Case {
        float value, x, y;
        bool taken;
        float handleX;
    } cases[] = {
        {0.5f, 1030.0f, 648.0f, true, 1030.0f},  // the handle
        {0.5f, 960.0f, 648.0f, true, 960.0f},    // the track left of it
        {0.5f, 1100.0f, 648.0f, true, 1100.0f},  // right of it
        {0.5f, 905.0f, 648.0f, true, 920.0f},    // the track's end: held to the handle's range
        {0.5f, 900.0f, 648.0f, true, 920.0f},
        {0.5f, 899.5f, 648.0f, false, 1030.0f},  // left of the track
        {0.5f, 1160.5f, 648.0f, false, 1030.0f}, // right of it
        {1.0f, 1175.0f, 648.0f, true, 1140.0f},  // the grab zone past the end at the top value
        {0.5f, 1030.0f, 628.0f, false, 1030.0f}, // the edges above and below are outside
        {0.5f, 1030.0f, 668.0f, false, 1030.0f},
        {0.5f, 1030.0f, 628.5f, true, 1030.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << ", press at " << c.x << ", " << c.y);
        slider.value = c.value;
        slider.dragging = false;
        slider.handleX = slider.restX();
        EXPECT_EQ(pressAt(c.x, c.y), c.taken);
        EXPECT_EQ(slider.dragging, c.taken);
        EXPECT_FLOAT_EQ(slider.handleX, c.taken ? c.handleX : slider.restX());
        EXPECT_FLOAT_EQ(slider.value, c.taken ? (c.handleX - 920.0f) / 220.0f : c.value);
        releaseButton();
    }
}

// However far the cursor moves between two frames, over the track or off it,
// the handle follows it, held to the track, until the button is released.
TEST_F(SliderTest, ADragFollowsTheCursorAnyDistanceUntilRelease)
{
    ASSERT_TRUE(pressAt(1030.0f, 648.0f));
    struct Step {
        float x, y, handleX;
    } steps[] = {
        {930.0f, 648.0f, 930.0f},   // 100 pixels in one frame
        {1030.0f, 300.0f, 1030.0f}, // far below the slider
        {1130.0f, 700.0f, 1130.0f}, // above it
        {400.0f, 648.0f, 920.0f},   // past the left end: value 0
        {1900.0f, 10.0f, 1140.0f},  // past the right end: value 1
        {1085.0f, 648.0f, 1085.0f},
    };
    for (const Step& step : steps) {
        dragTo(step.x, step.y);
        EXPECT_FLOAT_EQ(slider.handleX, step.handleX) << step.x << ", " << step.y;
        EXPECT_FLOAT_EQ(slider.value, (step.handleX - 920.0f) / 220.0f) << "the value follows in the same frame";
    }
    releaseButton();
    EXPECT_FALSE(slider.dragging);
    EXPECT_FLOAT_EQ(slider.value, 0.75f);
    dragTo(960.0f, 648.0f); // moving on after the release, the button up
    EXPECT_FLOAT_EQ(slider.value, 0.75f);
    EXPECT_FLOAT_EQ(slider.handleX, 1085.0f);
}

// Holding the button without a press on the slider moves nothing: the press
// belonged to something else.
TEST_F(SliderTest, AHeldButtonWithoutAPressOnTheSliderLeavesItAtRest)
{
    mouse.buttonDown = true;
    for (float x : {1030.0f, 960.0f})
        dragTo(x, 648.0f);
    EXPECT_EQ(slider.handleX, 1030.0f);
    EXPECT_EQ(slider.value, 0.5f);
}

TEST_F(SliderTest, ASliderNotShownLosesItsDrag)
{
    ASSERT_TRUE(pressAt(960.0f, 648.0f));
    slider.update(false);
    EXPECT_FALSE(slider.dragging);
    EXPECT_FLOAT_EQ(slider.handleX, 960.0f) << "at rest at the value the drag left";
    dragTo(1100.0f, 648.0f); // the button still down
    EXPECT_FLOAT_EQ(slider.handleX, 960.0f);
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
