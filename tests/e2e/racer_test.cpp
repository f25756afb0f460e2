// The racer's tools through the real game in a folder of its own: R starts
// the race over, a lost race's score is held against the track's best in
// Assets/best_times.json, and the HUD tells which it was.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/resource.h>

#include <GLFW/glfw3.h>

#include "app/frame.h"
#include "app/game.h"
#include "app/race_records.h"
#include "app/race_session.h"
#include "overlay/hud.h"
#include "overlay/hud_text.h"
#include "overlay/text.h"
#include "platform/game_events.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "tests/support/driver.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_dir.h"
#include "track/track.h"
#include "track/track_identity.h"

namespace {

using vondo::scene::RaceState;

const glm::vec3 startPosition(3.25f, 0.1f, 1.75f); // the game's
const char* const recordsFile = "Assets/best_times.json";

class RacerGame : public testing::Test {
protected:
    TempGameDir dir;
    std::unique_ptr<InsideFolder> inside;
    std::unique_ptr<Driver> driver;

    // Starts the game in the folder, once its files are in place.
    void start()
    {
        inside = std::make_unique<InsideFolder>(dir.path());
        driver = std::make_unique<Driver>(640, 384); // small: the same game, fewer pixels to draw
        driver->frameTime = 0.1f;                     // ten frames a second, as on a slow machine
    }
    void TearDown() override
    {
        driver.reset();
        inside.reset();
    }

    vondo::scene::Car& car() { return *objects.car; }
    RaceState& race() { return raceSession.race; }
    float clock() { return vondo::scene::score(race()); }

    void toRace()
    {
        driver->press(GLFW_KEY_SPACE);
        driver->press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, Race);
        driver->throughCountdown();
    }

    // Frames until the condition holds; false if it never did.
    bool until(const std::function<bool()>& condition, int frames = 150)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            driver->frame();
        return condition();
    }

    // The struggle is lost in the next frame with the clock at seconds, as
    // the struggle bar loses it when it runs dry.
    void loseAt(float seconds)
    {
        race().clock.seconds = static_cast<int32_t>(seconds);
        race().clock.fraction = seconds - static_cast<float>(race().clock.seconds);
        vondo::scene::applyStruggle(race(), StruggleOutcome::Lost);
        driver->frame();
    }

    std::vector<HudLine> hudLines()
    {
        return hudTextLines(hudState());
    }
    // The first HUD line that starts with prefix, or an empty line with no text.
    HudLine line(const std::string& prefix)
    {
        for (const HudLine& l : hudLines())
            if (l.text.rfind(prefix, 0) == 0)
                return l;
        return HudLine{};
    }

    // VONDO_SCREENSHOTS names a folder to keep the moment's frame in, for looking at.
    void screenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("VONDO_SCREENSHOTS"))
            driver->savePng(std::string(folder) + "/" + name);
    }

    // The "GAME OVER" lines fade in while the sushi is carried away: shown once nearly opaque.
    void screenshotGameOver(const std::string& name)
    {
        EXPECT_TRUE(until([&] { return race().grab.carryTimer > 0.8f * vondo::scene::carryDuration; }, 40));
        screenshot(name);
    }

    // The records file as the game writes it with this one record for the track raced.
    std::string fileWith(float best)
    {
        RaceRecords records;
        records.best[trackKey(*objects.track)] = best;
        return recordsText(records);
    }

    // After one frame of the new race: nothing of the old chase is left.
    void expectFreshRace(const std::string& moment)
    {
        SCOPED_TRACE(moment);
        const vondo::scene::ChaseState& chase = race().chase;
        EXPECT_EQ(GameMode, Race);
        EXPECT_EQ(currentCamera, objects.carCamera.get());
        EXPECT_TRUE(objects.carCamera->active);
        EXPECT_TRUE(race().active);
        EXPECT_EQ(race().grab, vondo::scene::Grab{}) << "no phase on, no grab timer running";
        EXPECT_FALSE(race().settled || race().newBest);
        EXPECT_TRUE(chase.trail.empty());
        EXPECT_EQ(chase.sampleCount, 0);
        EXPECT_EQ(chase.lastTurnSample, 0);
        EXPECT_EQ(chase.lastDirection, glm::vec3(0.0f));
        EXPECT_EQ(glm::ivec2(chase.fromIndex, chase.toIndex), glm::ivec2(0, 0));
        EXPECT_EQ(chase.chaseTarget, startPosition);
        EXPECT_EQ(chase.sampleTimer, 0.0f);
        EXPECT_EQ(clock(), 0.0f); // the one frame since the restart went to the countdown
        EXPECT_FLOAT_EQ(race().countdown, vondo::scene::restartCountdown - 0.1f);
        EXPECT_EQ(car().position, startPosition);
        EXPECT_EQ(car().speed, 0.0f);
        EXPECT_EQ(car().direction, glm::vec3(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(car().cargoOffset, glm::vec3(0.0f));
        EXPECT_EQ(car().yawBlend, 1.0f);
        EXPECT_EQ(objects.hud->struggleBar->value, 0.5f);
        EXPECT_EQ(line("GAME OVER").text, "");
        EXPECT_EQ(line("0.0 s").text, "0.0 s");
        EXPECT_EQ(line("3").text, "3"); // the restart's countdown
    }
};

TEST_F(RacerGame, RestartMidChaseStartsTheTrailThePhasesAndTheClockOver)
{
    start();
    toRace();
    struct Moment {
        const char* name;
        std::function<bool()> reached;
    } moments[] = {
        {"the sticks lowering", [&] { return race().grab.lowering; }},
        {"the sushi held", [&] { return race().grab.holding; }},
    };
    float firstGrab = -1.0f; // race time at which the sticks first come down on a cart standing at the start
    for (const Moment& m : moments) {
        ASSERT_TRUE(until([&] { return race().grab.lowering; })) << m.name;
        const float grab = clock();
        if (firstGrab < 0.0f)
            firstGrab = grab;
        // Within the rounding of where GO falls in its frame.
        EXPECT_NEAR(grab, firstGrab, 1e-4f) << m.name << ": the new chase runs as the first did";
        ASSERT_TRUE(until(m.reached)) << m.name;

        driver->hold(GLFW_KEY_R);
        driver->frame();
        expectFreshRace(m.name);
        driver->throughCountdown();
        const float raced = clock();
        driver->frame(); // R still held: one restart per press
        EXPECT_NEAR(clock() - raced, 0.1f, 1e-4f) << m.name;
        driver->release(GLFW_KEY_R);
    }
}

TEST_F(RacerGame, RDuringGameOverRacesAgainAndKeepsTheRecordJustSet)
{
    start();
    toRace();
    loseAt(5.0f);
    ASSERT_EQ(line("New best!").text, "New best!");
    driver->frames(5); // the sushi half a second on its way
    ASSERT_TRUE(race().grab.carryingAway);
    ASSERT_GT(race().grab.carryTimer, 0.4f);

    driver->hold(GLFW_KEY_R);
    driver->frame();
    expectFreshRace("GAME OVER");
    EXPECT_EQ(line("New best!").text, "");
    EXPECT_EQ(line("Best: ").text, "Best: 5.0 s"); // under the new race's clock
    EXPECT_EQ(dir.read(recordsFile), fileWith(5.0f));
    driver->release(GLFW_KEY_R);
    driver->frames(30); // past the old carry's end: the new race goes on
    EXPECT_EQ(GameMode, Race);
}

// However a race begins, it begins fresh: after a race and a drive about the
// editor with the arrow keys, Space, Space starts the next race with the cart
// on the start line at rest and the chopsticks over it, not where the last
// race left them.
TEST_F(RacerGame, EveryRaceStartsOnTheStartLineAtRestUnderFreshChopsticks)
{
    start();
    toRace();
    driver->hold(GLFW_KEY_UP);
    ASSERT_TRUE(until([&] { return race().chase.chaseTarget != startPosition; }, 80));
    driver->release(GLFW_KEY_UP);
    driver->press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Editor);
    const glm::vec3 lastTarget = race().chase.chaseTarget;

    driver->hold(GLFW_KEY_UP);
    driver->hold(GLFW_KEY_LEFT);
    driver->frames(10);
    driver->release(GLFW_KEY_LEFT);
    ASSERT_GT(car().speed, 5.0f) << "the arrow keys drive the cart in the editor after a race";
    driver->press(GLFW_KEY_SPACE); // car selection, the Up key still held
    driver->release(GLFW_KEY_UP);
    driver->hold(GLFW_KEY_SPACE);
    driver->frame();
    ASSERT_EQ(GameMode, Race);
    EXPECT_EQ(car().position, startPosition);
    EXPECT_EQ(car().speed, 0.0f);
    EXPECT_EQ(car().direction, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(race().chase.chaseTarget, startPosition) << "not " << lastTarget.x << ", " << lastTarget.z;
    EXPECT_TRUE(race().chase.trail.empty());
    EXPECT_EQ(race().chase.sampleCount, 0);
    EXPECT_EQ(clock(), 0.0f); // the one frame since the start went to the countdown
    EXPECT_FLOAT_EQ(race().countdown, vondo::scene::startCountdown - 0.1f);
    driver->release(GLFW_KEY_SPACE);
}

// Space held from the race's start to its loss: the lost race still returns
// to the editor, and the held key steps no further until it comes up.
TEST_F(RacerGame, SpaceHeldThroughALostRaceStillReturnsToTheEditor)
{
    start();
    driver->press(GLFW_KEY_SPACE);
    driver->hold(GLFW_KEY_SPACE); // the press that starts the race, held
    driver->frame();
    ASSERT_EQ(GameMode, Race);
    loseAt(3.0f);
    ASSERT_TRUE(until([&] { return GameMode != Race; }, 60)) << "GAME OVER stayed up";
    EXPECT_EQ(GameMode, Editor);
    driver->frames(3);
    EXPECT_EQ(GameMode, Editor) << "the held Space does not step on";
    driver->release(GLFW_KEY_SPACE);
    driver->frame();
    driver->press(GLFW_KEY_SPACE);
    EXPECT_EQ(GameMode, CarSelection) << "a fresh press does";
}

TEST_F(RacerGame, ROutsideARaceChangesNothing)
{
    start();
    driver->hold(GLFW_KEY_UP); // after a race the arrow keys drive the cart in the editor too
    car().controlsEnabled = true;
    driver->frames(5);
    driver->release(GLFW_KEY_UP);
    const glm::vec3 moved = car().position;
    ASSERT_NE(moved, startPosition);

    for (int32_t mode : {Editor, CarSelection}) {
        if (mode == CarSelection)
            driver->press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, mode);
        driver->press(GLFW_KEY_R);
        EXPECT_EQ(GameMode, mode);
        EXPECT_NE(car().position, startPosition) << mode;
        EXPECT_GT(car().speed, 0.0f) << mode;
    }
    EXPECT_FALSE(race().active);
}

TEST_F(RacerGame, ALostRaceSetsKeepsOrReplacesTheTracksRecord)
{
    start();
    struct Race {
        float score;
        const char* result; // the line under "GAME OVER" and the score
        float fileBest;
    } races[] = {
        {12.5f, "New best!", 12.5f},
        {8.0f, "Best: 12.5 s", 12.5f},
        {12.5f, "Best: 12.5 s", 12.5f}, // as long is not longer
        {20.4f, "New best!", 20.4f},
    };
    for (const Race& race : races) {
        SCOPED_TRACE(race.score);
        toRace();
        loseAt(race.score);
        ASSERT_EQ(line("GAME OVER").text, "GAME OVER");
        const HudLine result = line(race.result);
        EXPECT_EQ(result.text, race.result);
        EXPECT_EQ(glm::vec3(result.x, result.y, result.scale), glm::vec3(640 * 0.5f - 100, 384 * 0.5f - 115, 0.7f));
        EXPECT_EQ(dir.read(recordsFile), fileWith(race.fileBest));
        driver->press(GLFW_KEY_SPACE); // skip the rest of the carry
        ASSERT_EQ(GameMode, Editor);
    }

    // A race ended with Space is not lost: 50 s sets nothing.
    toRace();
    race().clock.seconds = 50;
    driver->press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Editor);
    EXPECT_EQ(dir.read(recordsFile), fileWith(20.4f));

    // The next race shows the record under its clock, smaller, in the clock's colour.
    toRace();
    const HudLine clockLine = line(fixedText(clock(), 1) + " s");
    const HudLine best = line("Best: ");
    ASSERT_EQ(clockLine.scale, 0.8f);
    EXPECT_EQ(best.text, "Best: 20.4 s");
    EXPECT_EQ(glm::vec2(best.x, best.y), glm::vec2(clockLine.x, clockLine.y - 36.0f));
    EXPECT_LT(best.scale, clockLine.scale);
    EXPECT_EQ(best.color, clockLine.color);
}

TEST_F(RacerGame, ADamagedFileWarnsOnceAndIsKeptUntilANewRecordReplacesItWhole)
{
    const std::string damaged = "{\"tracks\": {\"0123456789abcdef-3\": 40.5,";
    dir.write(recordsFile, damaged);
    start();
    testing::internal::CaptureStderr();
    toRace();
    EXPECT_EQ(line("Best: ").text, ""); // no records: no best under the clock
    driver->press(GLFW_KEY_SPACE);
    toRace();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings, "Warning: the best times file Assets/best_times.json is damaged (* Line 1, Column 40 Missing "
                        "'}' or object member name): 0 records read; it is kept as Assets/best_times.damaged.json "
                        "when a new record replaces it\n");
    driver->press(GLFW_KEY_SPACE); // ended, not lost
    EXPECT_EQ(dir.read(recordsFile), damaged);

    toRace();
    testing::internal::CaptureStdout();
    loseAt(9.5f);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "The damaged best times file is kept as Assets/best_times.damaged.json\n"),
              std::string::npos);
    EXPECT_EQ(line("New best!").text, "New best!");
    EXPECT_EQ(dir.read(recordsFile), fileWith(9.5f));
    EXPECT_EQ(dir.read("Assets/best_times.damaged.json"), damaged);
}

TEST_F(RacerGame, AFailedWriteSaysSoAndTheRaceTheFileAndTheRecordGoOn)
{
    // Records of twenty other tracks: more than the disk will take.
    RaceRecords others;
    for (int i = 0; i < 20; ++i)
        others.best["00000000000000" + std::to_string(10 + i) + "-4"] = 30.0f + i;
    const std::string before = recordsText(others);
    dir.write(recordsFile, before);
    start();
    toRace();

    testing::internal::CaptureStderr();
    {
        FileSizeLimit limit(300);
        loseAt(15.0f);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to save the best times Assets/best_times.json: File too large\n");
    EXPECT_EQ(dir.read(recordsFile), before);
    EXPECT_EQ(line("New best!").text, "New best!");

    // The carry ends the race as ever, and the record stands for the rest of the run.
    ASSERT_TRUE(until([] { return GameMode == Editor; }, 40));
    driver->frame(); // the lost race's trigger gone, Space is armed again
    toRace();
    EXPECT_EQ(line("Best: ").text, "Best: 15.0 s");
    loseAt(16.0f);
    others.best[trackKey(*objects.track)] = 16.0f;
    EXPECT_EQ(dir.read(recordsFile), recordsText(others));
}

// The whole thing as a player meets it: race and lose, then race again and lose sooner.
TEST_F(RacerGame, RaceLoseNewBestThenLoseSoonerAndTheFirstScoreIsTheBest)
{
    start();
    toRace();
    // Standing still, the cart is caught; a few taps of P hold the sushi a little longer.
    ASSERT_TRUE(until([&] { return race().grab.holding; }));
    for (int i = 0; i < 12; ++i)
        driver->press(GLFW_KEY_P);
    ASSERT_TRUE(until([&] { return race().grab.carryingAway; }));
    const float first = clock();
    EXPECT_EQ(line("Score: ").text, "Score: " + fixedText(first, 1) + " s");
    EXPECT_EQ(line("New best!").text, "New best!");
    EXPECT_EQ(line("Best: ").text, "");
    EXPECT_EQ(dir.read(recordsFile), fileWith(first));
    screenshotGameOver("game_over_new_best.png");
    ASSERT_TRUE(until([] { return GameMode == Editor; }, 40));
    driver->frame(); // the lost race's trigger gone, Space is armed again

    toRace();
    EXPECT_EQ(line("Best: ").text, "Best: " + fixedText(first, 1) + " s"); // under the clock
    driver->frames(10);
    screenshot("race_with_best.png");
    ASSERT_TRUE(until([&] { return race().grab.carryingAway; }));
    const float second = clock();
    EXPECT_LT(second, first - 1.0f);
    EXPECT_EQ(line("Score: ").text, "Score: " + fixedText(second, 1) + " s");
    EXPECT_EQ(line("New best!").text, "");
    EXPECT_EQ(line("Best: ").text, "Best: " + fixedText(first, 1) + " s");
    EXPECT_EQ(dir.read(recordsFile), fileWith(first));
    screenshotGameOver("game_over_best.png");
}

} // namespace

namespace {

// The default circuit raced: the cart carried round the checked loop, cell
// centre by cell centre, counts its lap on the start line, and the HUD says
// so. The first lap is the track's best lap and is kept beside the scores; a
// slower one is not, and a record faster than both stands.
class LappingGame : public RacerGame {
protected:
    // Carries the cart once round the loop and just past the start line,
    // metres a frame of 0.1 s; true if a frame reported a new best lap.
    bool driveLap(const TrackCheck& check, float metresPerFrame)
    {
        std::vector<glm::vec2> path;
        for (const LoopCell& cell : check.loop)
            path.push_back((glm::vec2(cell.cell) + 0.5f) * cellSize);
        path.erase(path.begin()); // the cart is on the start cell already
        path.push_back((glm::vec2(check.loop.front().cell) + 0.5f) * cellSize);
        path.push_back(path.back() + 0.5f * ((glm::vec2(check.loop[1].cell) + 0.5f) * cellSize - path.back()));
        glm::vec2 at(car().position.x, car().position.z);
        bool newBestLap = false;
        for (const glm::vec2& next : path)
            while (glm::length(next - at) > 1e-3f) {
                at += (next - at) * std::min(1.0f, metresPerFrame / glm::length(next - at));
                car().position = glm::vec3(at.x, car().position.y, at.y);
                car().speed = 0.0f;
                objects.hud->struggleBar->value = 0.5f; // a grab, if any, neither won nor lost
                driver->frame();
                for (GameEvent event : gameEvents.frame())
                    newBestLap = newBestLap || event == GameEvent::NewBestLap;
            }
        return newBestLap;
    }
    float savedBestLap()
    {
        RaceRecords records;
        loadRecords(recordsFile, records);
        const auto lap = records.bestLap.find(trackKey(*objects.track));
        return lap == records.bestLap.end() ? -1.0f : lap->second;
    }
};

TEST_F(LappingGame, ALapOfTheDefaultCircuitCountsShowsAndIsKeptAsTheBestLap)
{
    start();
    const TrackCheck& check = objects.track->check();
    ASSERT_EQ(check.result, CheckResult::Closed);
    toRace();
    ASSERT_FALSE(race().course.empty());
    EXPECT_EQ(line("Lap ").text, "Lap 1  0.0 s");

    EXPECT_TRUE(driveLap(check, 2.0f));
    ASSERT_EQ(race().laps.completed, 1);
    EXPECT_EQ(line("Lap ").text.rfind("Lap 2  ", 0), 0u) << line("Lap ").text;
    const float lap = race().laps.lastLap;
    EXPECT_GT(lap, check.lapLength / 20.0f * 0.9f);
    EXPECT_EQ(line("Last lap ").text, "Last lap " + fixedText(lap, 1) + " s");
    EXPECT_EQ(line("New best lap!").text, "New best lap!");
    EXPECT_EQ(savedBestLap(), lap);
    screenshot("lap_two.png");

    // Slower: counted, neither said nor kept.
    EXPECT_FALSE(driveLap(check, 1.5f));
    ASSERT_EQ(race().laps.completed, 2);
    EXPECT_GT(race().laps.lastLap, lap);
    EXPECT_TRUE(line("New best lap!").text.empty());
    EXPECT_EQ(savedBestLap(), lap);
    EXPECT_EQ(bestLapTime(), lap);
}

TEST_F(LappingGame, AFasterRecordStandsAndTodaysScoresAreKept)
{
    start();
    const std::string key = trackKey(*objects.track);
    dir.write(recordsFile, "{\"tracks\": {\"" + key + "\": 12.5}, \"laps\": {\"" + key + "\": 3.25}}");
    toRace();
    EXPECT_FALSE(driveLap(objects.track->check(), 2.0f));
    ASSERT_EQ(race().laps.completed, 1);
    EXPECT_TRUE(line("New best lap!").text.empty());
    EXPECT_EQ(savedBestLap(), 3.25f);
    EXPECT_EQ(bestTime(), 12.5f);
}

} // namespace
