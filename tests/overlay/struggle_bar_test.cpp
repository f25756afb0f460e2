#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "overlay/struggle_bar.h"
#include "platform/input.h"

namespace {

// The P key, scripted; no window.
class FakeKeys : public input::Source {
public:
    bool pDown = false;

    FakeKeys() { input::install(this); }
    ~FakeKeys() override { input::install(nullptr); }
    bool keyDown(GLFWwindow*, int key) override { return pDown && key == GLFW_KEY_P; }
    bool mouseButtonDown(GLFWwindow*, int) override { return false; }
    void cursorPosition(GLFWwindow*, double& x, double& y) override { x = y = 0.0; }
    double time() override { return 0.0; }
};

// The bar of a 1280 x 768 window, with nothing to draw with.
class StruggleBarTest : public ::testing::Test {
protected:
    FakeKeys keys;
    StruggleBar bar{nullptr, nullptr, 0.5f, {0.9f, 0.6f, 0, 0.5f}, {0, 0, 0, 0.6f}};

    void SetUp() override { bar.layout(1280, 768); }

    // One update with P down or up.
    StruggleOutcome frame(float dt, bool pDown)
    {
        keys.pDown = pDown;
        return bar.update(dt);
    }
};

TEST_F(StruggleBarTest, LayoutCentresTheBarInTheLowerHalf)
{
    EXPECT_EQ(bar.x, 320.0f);
    EXPECT_EQ(bar.y, 192.0f);
    EXPECT_EQ(bar.width, 640.0f);
    EXPECT_EQ(bar.height, 80.0f);
    EXPECT_EQ(bar.fillWidth, 320.0f);
}

TEST_F(StruggleBarTest, WithoutTapsTheBarDrainsFromHalfToLostInAbout2Point8Seconds)
{
    for (float dt : {1.0f / 60.0f, 0.2f}) {
        bar.value = 0.5f;
        StruggleOutcome outcome = StruggleOutcome::None;
        float seconds = 0.0f;
        while (outcome == StruggleOutcome::None && seconds < 10.0f) {
            outcome = frame(dt, false);
            seconds += dt;
        }
        EXPECT_NEAR(seconds, 0.5f / 0.18f, dt) << "at " << 1.0f / dt << " frames per second";
        EXPECT_EQ(outcome, StruggleOutcome::Lost);
        EXPECT_LE(bar.value, 0.0f);
        EXPECT_FLOAT_EQ(bar.fillWidth, bar.width * bar.value); // not clamped
    }
}

TEST_F(StruggleBarTest, DrivingSlowlyDrainsFaster)
{
    bar.level = 1.0f; // the race writes 1 - speed factor: a standing cart
    frame(0.5f, false);
    EXPECT_FLOAT_EQ(bar.value, 0.5f - 0.5f * 0.18f - 0.5f * 0.2f);
}

TEST_F(StruggleBarTest, HoldingPAddsNothingAndEachReleaseAddsFivePercent)
{
    EXPECT_EQ(frame(0.0f, true), StruggleOutcome::Pressed) << "a fresh press shakes the sushi";
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(frame(1.0f / 60.0f, true), StruggleOutcome::None) << "only the first frame of a press counts";
    EXPECT_NEAR(bar.value, 0.5f - 0.18f, 1e-5f);

    frame(0.0f, false); // letting go of the long press counts as a tap too
    EXPECT_NEAR(bar.value, 0.5f - 0.18f + 0.05f, 1e-5f);

    bar.value = 0.5f;
    for (int tap = 1; tap <= 3; ++tap) {
        frame(0.0f, true);
        EXPECT_NEAR(bar.value, 0.5f + 0.05f * (tap - 1), 1e-6f) << "tap " << tap << " counts when P comes up";
        frame(0.0f, false);
        EXPECT_NEAR(bar.value, 0.5f + 0.05f * tap, 1e-6f) << "tap " << tap;
        EXPECT_FLOAT_EQ(bar.fillWidth, 640.0f * bar.value);
    }
}

TEST_F(StruggleBarTest, FullOrEmptyOutweighsAFreshPress)
{
    struct Case {
        const char* name;
        float value;
        bool pWasDown, pDown;
        StruggleOutcome outcome;
    } cases[] = {
        {"a release from 0.96 wins in the same update", 0.96f, true, false, StruggleOutcome::Won},
        {"a press at full wins, not wobbles", 1.0f, false, true, StruggleOutcome::Won},
        {"a press at empty loses", 0.0f, false, true, StruggleOutcome::Lost},
        {"a press in between wobbles", 0.5f, false, true, StruggleOutcome::Pressed},
        {"nothing in between", 0.5f, false, false, StruggleOutcome::None},
    };
    for (const Case& c : cases) {
        bar.value = c.value;
        bar.keyDown = c.pWasDown;
        EXPECT_EQ(frame(0.0f, c.pDown), c.outcome) << c.name;
    }
}

} // namespace
