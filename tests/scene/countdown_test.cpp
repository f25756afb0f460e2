// The countdown before a race: the cart held, the chase and the clock still
// until GO, at any frame rate; then the race runs as one begun at once.
#include <gtest/gtest.h>

#include <cmath>

#include <GLFW/glfw3.h>

#include "race_fixture.h"

namespace {

using namespace race;

TEST(Countdown, HoldsTheCartTheChaseAndTheClockUntilGoAtEveryFrameRate)
{
    for (const float fps : {5.0f, 15.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        ChaseRig rig;
        rig.car->controlsEnabled = true;
        vondo::scene::beginCountdown(rig.race, vondo::scene::startCountdown);
        const glm::vec3 start = rig.car->position;
        const vondo::scene::ChaseState chase = rig.race.chase;
        rig.keys.held = {GLFW_KEY_UP}; // the player floors it before GO

        const float dt = 1.0f / fps;
        const int held = static_cast<int>(std::lround(vondo::scene::startCountdown * fps)) - 1;
        for (int i = 0; i < held; ++i)
            rig.gameFrame(dt);
        EXPECT_GT(rig.race.countdown, 0.0f);
        EXPECT_EQ(rig.car->position, start);
        EXPECT_EQ(rig.car->speed, 0.0f);
        EXPECT_EQ(rig.race.clock, vondo::scene::RaceClock{});
        EXPECT_EQ(rig.race.chase, chase);

        // The last frame of the countdown ends exactly on GO; the next one drives.
        rig.gameFrame(dt);
        EXPECT_EQ(rig.race.countdown, 0.0f);
        EXPECT_LT(vondo::scene::score(rig.race), 1e-4f);
        rig.gameFrame(dt);
        EXPECT_GT(rig.car->speed, 0.0f);
        EXPECT_NEAR(vondo::scene::score(rig.race), dt, 1e-4f);
    }
}

// A frame that spans GO spends its first steps counting and the rest racing.
TEST(Countdown, AFrameAcrossGoRacesForWhatIsLeftOfIt)
{
    ChaseRig rig;
    rig.car->controlsEnabled = true;
    rig.keys.held = {GLFW_KEY_UP};
    vondo::scene::beginCountdown(rig.race, 0.1f);
    rig.gameFrame(0.25f);
    EXPECT_EQ(rig.race.countdown, 0.0f);
    EXPECT_NEAR(vondo::scene::score(rig.race), 0.15f, 0.01f);
    EXPECT_GT(rig.car->speed, 0.0f);
}

TEST(Countdown, AResetRaceHasNone)
{
    ChaseRig rig;
    vondo::scene::beginCountdown(rig.race, vondo::scene::restartCountdown);
    vondo::scene::resetRace(rig.race, *rig.car, rig.bar, vondo::scene::ChopsticksStart::OverTheCart);
    EXPECT_EQ(rig.race.countdown, 0.0f);
    EXPECT_EQ(rig.race.countdownLength, 0.0f);
}

} // namespace
