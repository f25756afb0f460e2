// What the game's loops follow, gathered from the race and the cart without a
// window or a sound device.
#include <gtest/gtest.h>

#include "app/game_sound.h"
#include "tests/scene/race_fixture.h"

namespace {

using namespace race;

// The grab's phase decides whether the hunt is heard: through closing in and lowering it is, from
// lifting on it is not.
TEST(GameSound, TheChopsticksAreHeardHuntingUntilTheirGrabIsMade)
{
    ChaseRig rig;
    vondo::scene::RaceState& r = rig.race;
    const vondo::scene::Car& car = *rig.car;
    SoundScene scene = soundSceneOf(r, car, Road, 1.0f);
    EXPECT_TRUE(scene.racing);
    EXPECT_TRUE(scene.chasing);
    EXPECT_EQ(scene.chopsticksDistance, 0.0f) << "a race begins with them over the cart";

    // The offsets 3 and -4 on the ground give 5; counting the height of 9 as well would give about
    // 10.3.
    r.chase.chaseTarget = car.position + glm::vec3(3.0f, 9.0f, -4.0f);
    EXPECT_FLOAT_EQ(soundSceneOf(r, car, Road, 1.0f).chopsticksDistance, 5.0f) << "across the ground";

    const struct {
        const char* phase;
        void (*set)(vondo::scene::Grab&);
        bool chasing;
    } phases[] = {
        {"closing in", [](vondo::scene::Grab& g) { g.closingIn = true; }, true},
        {"lowering", [](vondo::scene::Grab& g) { g.caught = g.lowering = true; }, true},
        {"lifting", [](vondo::scene::Grab& g) { g.caught = g.lifting = true; }, false},
        {"holding", [](vondo::scene::Grab& g) { g.caught = g.holding = true; }, false},
        {"carrying away", [](vondo::scene::Grab& g) { g.caught = g.carryingAway = true; }, false},
        {"returning", [](vondo::scene::Grab& g) { g.caught = g.returning = true; }, false},
    };
    for (const auto& p : phases) {
        // A fresh Grab for each phase, so that no flag of the phase before lingers.
        r.grab = vondo::scene::Grab{};
        p.set(r.grab);
        scene = soundSceneOf(r, car, Road, 1.0f);
        EXPECT_EQ(scene.chasing, p.chasing) << p.phase;
        // The chase target still stands 5 away, so a distance of 0 must come from the grab.
        // Closing in has not caught the cart and is left out.
        if (r.grab.caught) {
            EXPECT_EQ(scene.chopsticksDistance, 0.0f) << p.phase << ": they ride with the cart";
        }
    }
    // The grab is cleared too: an empty grab counted as chasing at the start, so only the inactive
    // race can silence it now.
    r.active = false;
    r.grab = vondo::scene::Grab{};
    scene = soundSceneOf(r, car, Road, 1.0f);
    EXPECT_FALSE(scene.racing);
    EXPECT_FALSE(scene.chasing);
}

TEST(GameSound, TheCartIsOffTheRoadOnlyWithItsWheelsOnAnEmptyCell)
{
    ChaseRig rig;
    vondo::scene::Car& car = *rig.car;
    car.speed = 12.0f;
    car.throttle = 1.0f;
    // Off the road takes both an empty cell and wheels on the ground: 2 m above an empty cell is
    // not off the road, nor is a bridge deck at 5 m.
    const struct {
        CellCode under;
        float height; // metres above the ground
        bool offRoad;
    } cases[] = {{Empty, 0.0f, true}, {Empty, 2.0f, false}, {Road, 0.0f, false}, {BridgeDeck, 5.0f, false}};
    for (const auto& c : cases) {
        // Heights count from the car's own groundHeight, so 0 puts it on the ground whatever that
        // value is.
        car.position.y = car.groundHeight + c.height;
        const SoundScene scene = soundSceneOf(rig.race, car, c.under, 0.3f);
        EXPECT_EQ(scene.offRoad, c.offRoad) << int(c.under) << " at " << c.height << " m";
        EXPECT_EQ(scene.speed, 12.0f);
        EXPECT_EQ(scene.throttle, 1.0f);
        EXPECT_EQ(scene.maxSpeed, car.maxSpeed);
        EXPECT_EQ(scene.timeScale, 0.3f);
    }
}

} // namespace
