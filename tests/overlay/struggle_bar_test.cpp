#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "overlay/struggle_bar.h"
#include "platform/input.h"
#include "render/model.h"
#include "scene/car.h"
#include "scene/chopstick.h"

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

// The chopsticks holding the sushi in a race, over a cart without models.
class StruggleBarTest : public ::testing::Test {
protected:
    FakeKeys keys;
    Model cart, sushi;
    vondo::scene::Car car{nullptr, nullptr, &cart, &sushi, {3.25f, 0.1f, 1.75f}, {1, 0.4f, 0.1f, 1}};
    vondo::scene::Chopstick chopstick{nullptr, &car};
    StruggleBar bar{nullptr, nullptr, 0.5f, {0.9f, 0.6f, 0, 0.5f}, {0, 0, 0, 0.6f}};

    void SetUp() override
    {
        chopstick.active = true;
        chopstick.holding = true;
        bar.layout(1280, 768);
    }

    // Updates with P down or up, as the HUD does: only while the sushi is held.
    void frame(float dt, bool pDown)
    {
        keys.pDown = pDown;
        if (chopstick.holding)
            bar.update(dt, chopstick);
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
        chopstick.holding = true;
        chopstick.carryingAway = false;
        float seconds = 0.0f;
        while (chopstick.holding && seconds < 10.0f) {
            frame(dt, false);
            seconds += dt;
        }
        EXPECT_NEAR(seconds, 0.5f / 0.18f, dt) << "at " << 1.0f / dt << " frames per second";
        EXPECT_TRUE(chopstick.carryingAway);
        EXPECT_FALSE(chopstick.returning);
        EXPECT_LE(bar.value, 0.0f);
        EXPECT_FLOAT_EQ(bar.fillWidth, bar.width * bar.value); // not clamped
    }
}

TEST_F(StruggleBarTest, DrivingSlowlyDrainsFaster)
{
    bar.level = 1.0f; // the chase writes 1 - speed factor: a standing cart
    frame(0.5f, false);
    EXPECT_FLOAT_EQ(bar.value, 0.5f - 0.5f * 0.18f - 0.5f * 0.2f);
}

TEST_F(StruggleBarTest, HoldingPAddsNothingAndEachReleaseAddsFivePercent)
{
    frame(0.0f, true);
    EXPECT_TRUE(chopstick.wobbling) << "a fresh press shakes the sushi";
    chopstick.wobbling = false;
    for (int i = 0; i < 60; ++i)
        frame(1.0f / 60.0f, true);
    EXPECT_NEAR(bar.value, 0.5f - 0.18f, 1e-5f);
    EXPECT_FALSE(chopstick.wobbling) << "only the first frame of a press counts";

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

TEST_F(StruggleBarTest, OutcomesReachTheChopsticksOnlyWhileTheyAreActive)
{
    struct Case {
        const char* name;
        bool active;
        float value;
        bool pWasDown, pDown;
        bool holding, returning, carryingAway, wobbling;
    } cases[] = {
        {"a release from 0.96 wins in the same update", true, 0.96f, true, false, false, true, false, false},
        {"a press at full wins, not wobbles", true, 1.0f, false, true, false, true, false, false},
        {"a press at empty loses", true, 0.0f, false, true, false, false, true, false},
        {"a press in between wobbles", true, 0.5f, false, true, true, false, false, true},
        {"nothing in between", true, 0.5f, false, false, true, false, false, false},
        {"won while inactive", false, 0.96f, true, false, true, false, false, false},
        {"lost while inactive", false, 0.0f, false, false, true, false, false, false},
        {"pressed while inactive", false, 0.5f, false, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        chopstick.active = c.active;
        chopstick.holding = true;
        chopstick.returning = chopstick.carryingAway = chopstick.wobbling = false;
        bar.value = c.value;
        bar.keyDown = c.pWasDown;
        frame(0.0f, c.pDown);
        EXPECT_EQ(chopstick.holding, c.holding) << c.name;
        EXPECT_EQ(chopstick.returning, c.returning) << c.name;
        EXPECT_EQ(chopstick.carryingAway, c.carryingAway) << c.name;
        EXPECT_EQ(chopstick.wobbling, c.wobbling) << c.name;
    }
    EXPECT_NEAR(bar.value, 0.5f, 1e-6f) << "the bar itself still counts while inactive";
}

} // namespace
