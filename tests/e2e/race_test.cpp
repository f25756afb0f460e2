// The race end to end on the game's own default level: Space twice from the
// editor, then the cart drives over the real track while the chopsticks chase.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "app/game.h"
#include "app/race_session.h"
#include "overlay/hud.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "tests/support/driver.h"
#include "track/grid.h"
#include "track/track.h"

namespace {

class RaceGame : public testing::Test {
protected:
    Driver driver{640, 384}; // a small window: the same game, a quarter of the pixels to draw

    void SetUp() override
    {
        driver.frameTime = 0.1f; // ten frames a second, as on a slow machine
        driver.press(GLFW_KEY_SPACE);
        driver.press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, Race);
        driver.throughCountdown();
    }
    vondo::scene::Car& car() { return *objects.car; }
    vondo::scene::RaceState& race() { return raceSession.race; }

    // Frames in which nobody fights back and the struggle is neither won nor
    // lost: the bar is kept half full, so the sushi stays held.
    void framesHeld(int count)
    {
        for (int i = 0; i < count; ++i) {
            objects.hud->struggleBar->value = 0.5f;
            driver.frame();
        }
    }
};

TEST_F(RaceGame, DrivingSlowlyStraightGetsTheSushiCaughtLoweredAndLifted)
{
    EXPECT_TRUE(race().active);
    EXPECT_EQ(currentCamera, objects.carCamera.get());

    driver.hold(GLFW_KEY_UP);
    driver.frames(4); // about 4.8 m/s, well under half the top speed
    driver.release(GLFW_KEY_UP);

    bool lowered = false, lifted = false;
    for (int i = 0; i < 80 && !race().grab.holding; ++i) {
        framesHeld(1);
        lowered = lowered || race().grab.lowering;
        lifted = lifted || race().grab.lifting;
    }
    EXPECT_TRUE(race().grab.caught);
    EXPECT_TRUE(lowered);
    EXPECT_TRUE(lifted);
    ASSERT_TRUE(race().grab.holding);
    EXPECT_GT(car().cargoOffset.y, 1.5f);
    EXPECT_LT(car().cargoOffset.y, 2.0f);

    const float held = car().cargoOffset.y;
    framesHeld(20);
    EXPECT_TRUE(race().grab.holding);
    EXPECT_FALSE(race().grab.carryingAway);
    EXPECT_EQ(car().cargoOffset.y, held);
    EXPECT_EQ(GameMode, Race);
    // The clock ran the whole time: about 12.4 s of 0.1 s frames since the start.
    const float clock = vondo::scene::score(race());
    EXPECT_GT(clock, 5.0f);
}

TEST_F(RaceGame, FullThrottleIntoTheGrandstandStopsAtItsEdge)
{
    // Beside the start, the grandstand's cells are solid.
    ASSERT_EQ(objects.track->cellAt(-5.0f, 1.75f), CellCode(Blocked));
    car().direction = glm::vec3(-1.0f, 0.0f, 0.0f);

    driver.hold(GLFW_KEY_UP);
    driver.frames(20);
    const glm::vec3 stopped = car().position;
    driver.frames(10);
    EXPECT_EQ(car().position, stopped);
    EXPECT_GE(stopped.x, 0.0f);
    EXPECT_LT(stopped.x, 3.25f - 2.0f); // it did drive up to the stand
    EXPECT_FLOAT_EQ(stopped.z, 1.75f);
    EXPECT_GT(car().speed, 20.0f); // the wall holds the cart, not its speed
}

TEST_F(RaceGame, EndingTheRacePutsTheCartBackAndStopsTheChase)
{
    driver.hold(GLFW_KEY_UP);
    driver.frames(15);
    driver.release(GLFW_KEY_UP);
    ASSERT_NE(car().position, glm::vec3(3.25f, 0.1f, 1.75f));

    driver.press(GLFW_KEY_SPACE);
    EXPECT_EQ(GameMode, Editor);
    EXPECT_EQ(car().position, glm::vec3(3.25f, 0.1f, 1.75f));
    EXPECT_EQ(car().speed, 0.0f);
    EXPECT_FALSE(race().active);
    EXPECT_EQ(race().clock, vondo::scene::RaceClock{});
    EXPECT_TRUE(car().controlsEnabled); // the arrow keys keep driving the cart in the editor
}

} // namespace
