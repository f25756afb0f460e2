#include <gtest/gtest.h>

#include "overlay/struggle_bar.h"

namespace {

// The bar of a 1280 x 768 window, with nothing to draw with.
class StruggleBarTest : public ::testing::Test {
protected:
    StruggleBar bar{0.5f, {0.9f, 0.6f, 0, 0.5f}, {0, 0, 0, 0.6f}, {1, 1, 1, 1}};

    void SetUp() override { bar.layout(1280, 768); }

    // One update with taps presses of P.
    StruggleOutcome frame(float dt, int taps) { return bar.update(dt, taps); }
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
            outcome = frame(dt, 0);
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
    frame(0.5f, 0);
    EXPECT_FLOAT_EQ(bar.value, 0.5f - 0.5f * 0.18f - 0.5f * 0.2f);
}

// Every press counts once, however many fall in one update: ten taps a
// second at five frames a second are two a frame.
TEST_F(StruggleBarTest, EveryTapAddsFivePercentHoweverManyFallInOneUpdate)
{
    struct Case {
        int taps;
        float value;
        StruggleOutcome outcome;
    } cases[] = {
        {0, 0.5f, StruggleOutcome::None},
        {1, 0.55f, StruggleOutcome::Pressed},
        {2, 0.6f, StruggleOutcome::Pressed},
        {7, 0.85f, StruggleOutcome::Pressed},
    };
    for (const Case& c : cases) {
        bar.value = 0.5f;
        EXPECT_EQ(frame(0.0f, c.taps), c.outcome) << c.taps << " taps";
        EXPECT_NEAR(bar.value, c.value, 1e-6f) << c.taps << " taps";
        EXPECT_FLOAT_EQ(bar.fillWidth, 640.0f * bar.value);
    }

    // Two taps in each frame of 0.2 s beat a standing cart's drain of 0.38 a second.
    bar.value = 0.5f;
    bar.level = 1.0f;
    frame(0.2f, 2);
    EXPECT_NEAR(bar.value, 0.5f - 0.2f * 0.38f + 0.1f, 1e-6f);
}

TEST_F(StruggleBarTest, FullOrEmptyOutweighsATap)
{
    struct Case {
        const char* name;
        float value;
        int taps;
        StruggleOutcome outcome;
    } cases[] = {
        {"a tap from 0.96 wins in the same update", 0.96f, 1, StruggleOutcome::Won},
        {"a tap at full wins, not wobbles", 1.0f, 1, StruggleOutcome::Won},
        {"two taps that overshoot win", 0.92f, 2, StruggleOutcome::Won},
        {"no tap at empty loses", 0.0f, 0, StruggleOutcome::Lost},
        {"a tap in between wobbles", 0.5f, 1, StruggleOutcome::Pressed},
        {"nothing in between", 0.5f, 0, StruggleOutcome::None},
    };
    for (const Case& c : cases) {
        bar.value = c.value;
        EXPECT_EQ(frame(0.0f, c.taps), c.outcome) << c.name;
    }
}

} // namespace
