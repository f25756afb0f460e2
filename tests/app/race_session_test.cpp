// The shell's one race between games: resetting the game state puts the
// race, its records and how it began back to their start-up values.
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/race_session.h"
#include "scene/car.h"

namespace {

// Puts a value in the members of the global raceSession, calls resetGameState and expects the
// start-up values back.
TEST(RaceSession, ResettingTheGameStatePutsTheRaceBack)
{
    // A reference, not a copy: the writes below land in the global session, and the comparison
    // after the reset reads that same race.
    vondo::scene::RaceState& race = raceSession.race;
    race.active = true;
    race.clock = {12, 0.25f};
    race.chase.trail.push_front(glm::vec3(1.0f));
    race.chase.sampleCount = 30;
    race.chase.lastTurnSample = 7;
    race.chase.lastDirection = glm::vec3(0.0f, 0.0f, 1.0f);
    race.chase.chaseTarget = glm::vec3(4.0f, 0.1f, 9.0f);
    race.grab.caught = race.grab.carryingAway = true;
    race.grab.carryTimer = 1.5f;
    race.settled = race.newBest = true;
    raceSession.records.best["0123456789abcdef-3"] = 40.5f;
    raceSession.recordsRead = true;
    raceSession.trackKey = "0123456789abcdef-3";
    raceSession.testDrive = true;
    raceSession.testDriveCell = glm::vec2(75.0f, 65.0f);
    raceSession.testDriveHeading = glm::vec3(1.0f, 0.0f, 0.0f);

    resetGameState();
    // Compares the race as a whole with a freshly built one, so the expected values need no list
    // here.
    EXPECT_EQ(race, vondo::scene::RaceState{});
    EXPECT_TRUE(raceSession.records.best.empty());
    EXPECT_FALSE(raceSession.recordsRead);
    EXPECT_EQ(raceSession.trackKey, "");
    EXPECT_FALSE(raceSession.testDrive);
    EXPECT_EQ(raceSession.testDriveCell, glm::vec2(0.0f));
    // The heading goes back to a unit vector along +z, not to zero like the cell.
    EXPECT_EQ(raceSession.testDriveHeading, glm::vec3(0.0f, 0.0f, 1.0f));
}

} // namespace
