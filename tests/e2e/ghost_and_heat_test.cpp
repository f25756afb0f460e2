// The game played through its ghost and its catch heat: a record leaves the
// run as the track's ghost, the next race replays it in step with the clock
// (after R too) until it fades, G hides it, an edited track has none; lost
// races count their catches per cell in Assets/catches.json, and the editor's
// H lays them over the cells with the count under the cursor.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "app/catch_log.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/ghost_file.h"
#include "app/ghosts.h"
#include "app/race_session.h"
#include "platform/game_events.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/race.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "track/json_file.h"
#include "track/track.h"
#include "track/track_identity.h"

namespace {

class GhostGame : public testing::Test {
protected:
    TempGameDir dir;
    std::unique_ptr<InsideFolder> inside;
    std::unique_ptr<Driver> driver;
    // Small: the same game, fewer pixels to draw; full size where the frames are kept for looking at.
    const bool keptFrames = std::getenv("VONDO_SCREENSHOTS") != nullptr;
    const int width = keptFrames ? 1280 : 640, height = keptFrames ? 768 : 384;

    void SetUp() override
    {
        inside = std::make_unique<InsideFolder>(dir.path());
        testing::internal::CaptureStdout(); // the "placing: " lines
        driver = std::make_unique<Driver>(width, height);
        testing::internal::GetCapturedStdout();
        driver->frameTime = 0.1f; // ten frames a second, as on a slow machine
    }
    void TearDown() override
    {
        driver.reset();
        inside.reset();
    }

    vondo::scene::RaceState& race() { return raceSession.race; }
    float clock() { return vondo::scene::score(race()); }

    bool until(const std::function<bool()>& condition, int frames = 300)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            driver->frame();
        return condition();
    }

    // Full throttle for frames, then braking as long: the cart stands again further on.
    void driveAheadAndStop(int frames)
    {
        driver->hold(GLFW_KEY_UP);
        for (int i = 0; i < frames; ++i)
            step();
        driver->release(GLFW_KEY_UP);
        driver->hold(GLFW_KEY_DOWN);
        for (int i = 0; i < frames; ++i)
            step();
        driver->release(GLFW_KEY_DOWN);
    }
    std::function<void()> step = [this] { driver->frame(); };

    void toRace()
    {
        driver->press(GLFW_KEY_SPACE);
        driver->press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, Race);
        driver->throughCountdown();
    }

    // VONDO_SCREENSHOTS names a folder to keep the moment's frame in, for looking at.
    void screenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("VONDO_SCREENSHOTS"))
            driver->savePng(std::string(folder) + "/" + name);
    }

    int ghostItemsDrawn()
    {
        int count = 0;
        for (const DrawItem& item : gatherFrameInput().overScene.items)
            count += item.colourOnly ? 1 : 0;
        return count;
    }
};

TEST_F(GhostGame, ARecordRunIsTheNextRacesGhostInStepWithItsClock)
{
    const std::string key = trackKey(*objects.track);
    toRace();
    // The first race: a short drive, then caught; its score is the first record.
    vondo::scene::GhostRun recorded;
    std::map<int, glm::vec3> firstPath; // the cart's place by tenths of a second of race time
    step = [&] {
        driver->frame();
        firstPath[static_cast<int>(std::lround(clock() * 10.0f))] = objects.car->position;
    };
    driveAheadAndStop(12);
    ASSERT_TRUE(until([&] {
        if (!race().grab.carryingAway)
            firstPath[static_cast<int>(std::lround(clock() * 10.0f))] = objects.car->position;
        return race().settled;
    }));
    ASSERT_TRUE(race().newBest);
    recorded = race().recording.run;
    const float firstScore = clock();
    EXPECT_NEAR(recorded.duration(), firstScore, vondo::scene::ghostSamplePeriod);

    // On disk at once, as the track's ghost.
    vondo::scene::GhostRun onDisk;
    std::string cause;
    ASSERT_TRUE(readGhost(dir.read(ghostPath(key)), key, onDisk, cause)) << cause;
    EXPECT_EQ(onDisk, recorded);
    ASSERT_TRUE(until([] { return GameMode == Editor; }));

    // The second race: the ghost waits at the start through the countdown, then runs with the clock.
    driver->press(GLFW_KEY_SPACE);
    driver->press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Race);
    EXPECT_TRUE(hudState().ghostShown);
    EXPECT_EQ(hudState().ghostAt, recorded.samples.front().position);
    EXPECT_EQ(ghostItemsDrawn(), static_cast<int>(objects.car->cartModel->meshes.size() + objects.car->cargoModel->meshes.size()));
    driver->throughCountdown();

    // The cart held back at a slower pace: the ghost pulls ahead, where the clock says the first cart was.
    auto ghostFollowsTheFirstRun = [&](int frames, const std::string& moment) {
        for (int i = 0; i < frames; ++i) {
            if (i % 3 == 0)
                driver->hold(GLFW_KEY_UP);
            driver->frame();
            driver->release(GLFW_KEY_UP);
            const int tenth = static_cast<int>(std::lround(clock() * 10.0f));
            ASSERT_TRUE(firstPath.count(tenth)) << moment << " at " << clock();
            const glm::vec3 ghost = hudState().ghostAt;
            EXPECT_NEAR(glm::length(ghost - firstPath[tenth]), 0.0f, 2e-3f) << moment << " at " << clock() << " s";
        }
    };
    ghostFollowsTheFirstRun(15, "the second race");
    EXPECT_GT(glm::length(hudState().ghostAt - objects.car->position), 3.0f) << "the ghost is ahead";
    screenshot("race_ghost.png");

    // R: the ghost goes back to the start with the clock and runs with it again.
    driver->press(GLFW_KEY_R);
    EXPECT_EQ(hudState().ghostAt, recorded.samples.front().position);
    driver->throughCountdown();
    ghostFollowsTheFirstRun(10, "after R");

    // G hides it (the minimap's dot too) and shows it again; the casters never hold it.
    const size_t casters = gatherFrameInput().casters.moving.size();
    driver->press(GLFW_KEY_G);
    EXPECT_FALSE(hudState().ghostShown);
    EXPECT_EQ(ghostItemsDrawn(), 0);
    EXPECT_EQ(gatherFrameInput().casters.moving.size(), casters);
    driver->press(GLFW_KEY_G);
    EXPECT_TRUE(hudState().ghostShown);
    for (const std::vector<DrawItem>& list : gatherFrameInput().casters.moving)
        for (const DrawItem& item : list)
            EXPECT_FALSE(item.colourOnly) << "the ghost casts no shadow";

    // Outliving the ghost, fighting the chopsticks off with P: it stands at its end and fades out within a second.
    auto outlive = [&](float seconds) {
        for (int i = 0; i < 400 && clock() <= seconds && GameMode == Race; ++i) {
            driver->tap(GLFW_KEY_P);
            driver->frame();
        }
        return clock() > seconds;
    };
    ASSERT_TRUE(outlive(firstScore + 0.5f));
    ASSERT_TRUE(hudState().ghostShown);
    EXPECT_EQ(hudState().ghostAt, recorded.samples.back().position);
    float alpha = 1.0f;
    for (const DrawItem& item : gatherFrameInput().overScene.items)
        if (item.colourOnly)
            alpha = item.colour.a;
    EXPECT_LT(alpha, vondo::scene::ghostTint.a * 0.6f);
    ASSERT_TRUE(outlive(firstScore + 1.05f));
    EXPECT_FALSE(hudState().ghostShown);
    EXPECT_EQ(ghostItemsDrawn(), 0);
}

TEST_F(GhostGame, AnEditedTrackRacesWithoutTheGhostOfTheTrackItCameFrom)
{
    toRace();
    ASSERT_TRUE(until([&] { return race().settled; }));
    ASSERT_TRUE(until([] { return GameMode == Editor; }));
    const std::string before = trackKey(*objects.track);

    objects.track->cursorCell = {200.0f, 0.0f, 200.0f, 0.0f}; // far from the circuit
    testing::internal::CaptureStdout();
    objects.track->placeTile();
    testing::internal::GetCapturedStdout();
    ASSERT_NE(trackKey(*objects.track), before);
    driver->press(GLFW_KEY_SPACE);
    driver->press(GLFW_KEY_SPACE);
    EXPECT_FALSE(hudState().ghostShown);
    EXPECT_EQ(ghostItemsDrawn(), 0);
    EXPECT_TRUE(ghostKeeper.raced.samples.empty());
}

// Five races lost after drives of different lengths: each catch and each loss
// on its cell, in the file and under the editor's cursor.
TEST_F(GhostGame, LostRacesCountTheirCatchesPerCellAndTheEditorShowsThem)
{
    const std::string key = trackKey(*objects.track);
    std::map<std::pair<int, int>, CellCatches> expected;
    auto cellOf = [](const glm::vec3& p) {
        return std::pair<int, int>(static_cast<int>(std::floor(p.x / 10.0f)), static_cast<int>(std::floor(p.z / 10.0f)));
    };
    for (const int upFrames : {0, 0, 0, 10, 16}) {
        toRace();
        driveAheadAndStop(upFrames);
        // In the last race the cart is driven on in the sticks' grip (P tapped every other
        // frame to hold out meanwhile), so that the sushi is lost a cell further on.
        const bool carriedOn = upFrames == 16;
        for (int i = 0; i < 400 && GameMode == Race; ++i) {
            driver->frame();
            if (carriedOn && race().grab.holding && objects.car->position.z < 40.0f) {
                int frame = 0;
                step = [&] {
                    if (frame++ % 2 == 0)
                        driver->tap(GLFW_KEY_P);
                    driver->frame();
                };
                driveAheadAndStop(10);
                step = [this] { driver->frame(); };
                ASSERT_TRUE(race().grab.holding) << "held out through the drive";
            }
            for (GameEvent event : gameEvents.frame()) {
                const auto cell = cellOf(objects.car->position); // the cart stands still in the sticks' grip
                CellCatches& counts = expected[cell];
                counts.x = cell.first;
                counts.z = cell.second;
                if (event == GameEvent::Grab)
                    counts.caught += 1;
                else if (event == GameEvent::StruggleLost)
                    counts.lost += 1;
            }
        }
        ASSERT_EQ(GameMode, Editor) << "the race after " << upFrames << " frames of driving was lost";
    }
    std::erase_if(expected, [](const auto& e) { return e.second.caught + e.second.lost == 0; });
    ASSERT_GE(expected.size(), 3u) << "the drives ended on different cells";
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const auto& e) { return e.second.caught != e.second.lost; }))
        << "a sushi lost on another cell than it was caught on";

    // The file: the track's cells with their counts.
    Json::Value root;
    std::string cause;
    ASSERT_TRUE(parseJsonFile(catchesPath(), root, cause, 1 << 20)) << cause;
    CatchMap file;
    ASSERT_TRUE(readCatches(root, file, cause)) << cause;
    ASSERT_NE(file.of(key), nullptr);
    std::map<std::pair<int, int>, CellCatches> counted;
    uint32_t caught = 0, lost = 0;
    for (const CellCatches& cell : file.of(key)->cells) {
        counted[{cell.x, cell.z}] = cell;
        caught += cell.caught;
        lost += cell.lost;
    }
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(caught, 5u);
    EXPECT_EQ(lost, 5u);

    // The editor: H lays the heat over the cells; the cursor over the start's cell reads its counts.
    const auto start = cellOf(glm::vec3(3.25f, 0.1f, 1.75f));
    ASSERT_EQ(expected[start].lost, 3u);
    driver->press(GLFW_KEY_H);
    ASSERT_TRUE(catchLog.heatShown);
    // The camera a little higher and further back, for the whole start straight; the cursor on the cell's middle as it sees it.
    for (const int key : {GLFW_KEY_E, GLFW_KEY_S}) {
        driver->hold(key);
        driver->frames(6);
        driver->release(key);
    }
    const glm::vec4 middle = currentCamera->viewProjection() *
                             glm::vec4((start.first + 0.5f) * 10.0f, 0.1f, (start.second + 0.5f) * 10.0f, 1.0f);
    driver->setCursor((middle.x / middle.w + 1.0f) * 0.5f * width, (1.0f - middle.y / middle.w) * 0.5f * height);
    driver->frames(2);
    ASSERT_EQ(glm::vec2(objects.track->cursorCell.x, objects.track->cursorCell.z),
              glm::vec2(start.first * 10.0f, start.second * 10.0f)) << "the cursor is over the start's cell";
    const std::string status = editorStatusLine();
    EXPECT_EQ(status.substr(status.rfind(" | ") + 3), "caught here 3 times, lost here 3 times") << status;
    int heat = 0;
    for (const DrawItem& item : gatherFrameInput().overScene.items)
        heat += item.colourOnly ? 1 : 0;
    EXPECT_EQ(heat, static_cast<int>(std::count_if(expected.begin(), expected.end(), [](const auto& e) { return e.second.lost > 0; })));
    screenshot("editor_heat.png");

    driver->press(GLFW_KEY_H);
    EXPECT_EQ(editorStatusLine().find("caught here"), std::string::npos);
}

// A damaged catches file warns once, is kept aside on the first new count and replaced.
TEST_F(GhostGame, ADamagedCatchesFileIsKeptAsideBeforeTheFirstNewCount)
{
    driver.reset();
    const std::string damaged = "{ \"tracks\" : [ { \"key\" : \"x-1\", \"cells\" : [ [0, 0, 1, 1] ";
    dir.write("Assets/catches.json", damaged);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    driver = std::make_unique<Driver>(width, height);
    driver->frameTime = 0.1f;
    driver->press(GLFW_KEY_H);
    driver->frames(2);
    toRace();
    ASSERT_TRUE(until([] { return GameMode == Editor; }));
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(err.rfind("Warning: the catches file Assets/catches.json is damaged ("), 0u) << err;
    EXPECT_NE(err.find("): 0 tracks read; it is kept as Assets/catches.damaged.json when a new catch replaces it\n"),
              std::string::npos) << err;
    EXPECT_EQ(err.find("Warning", 1), std::string::npos) << "once: " << err;
    EXPECT_NE(out.find("The damaged catches file is kept as Assets/catches.damaged.json\n"), std::string::npos);
    EXPECT_EQ(dir.read("Assets/catches.damaged.json"), damaged);
    CatchMap map;
    Json::Value root;
    std::string cause;
    ASSERT_TRUE(parseJsonFile("Assets/catches.json", root, cause, 1 << 20)) << cause;
    EXPECT_TRUE(readCatches(root, map, cause)) << cause;
    ASSERT_EQ(map.tracks.size(), 1u);
    EXPECT_EQ(map.tracks[0].key, trackKey(*objects.track));
}

} // namespace
