// The same race at 5, 15, 30 and 60 frames a second: the car and the chase
// advance in equal steps of at most 1/120 s, so the same scripted keys give
// the same path and the same catch at any frame rate.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include <GLFW/glfw3.h>

#include "race_fixture.h"

namespace {

using namespace race;

const float frameRates[] = {5.0f, 15.0f, 30.0f, 60.0f};
constexpr float samplePeriod = 0.2f; // seconds between the path's points: a whole number of frames at every rate

// The keys held at a time of the drive (seconds from its start).
using Script = std::function<std::set<int>(float)>;

struct Drive {
    const char* name;
    float seconds;
    Script keys;
    std::function<void(Rig&)> build = [](Rig&) {};
};

struct Path {
    std::vector<glm::vec3> points; // the car's position every samplePeriod
    float endSpeed = 0.0f;
};

// Plays drive at fps frames a second through the game's frame step; no race runs.
Path play(const Drive& drive, float fps)
{
    ChaseRig rig;
    rig.race.active = false;
    rig.car->controlsEnabled = true;
    drive.build(rig);
    const float dt = 1.0f / fps;
    const int frames = static_cast<int>(std::lround(drive.seconds * fps));
    const int framesPerSample = static_cast<int>(std::lround(samplePeriod * fps));
    Path path;
    for (int i = 0; i < frames; ++i) {
        rig.keys.held = drive.keys(static_cast<float>(i) / fps);
        vondo::scene::advanceFrame(rig.race, *rig.car, &rig.track, rig.bar, dt, 0);
        if ((i + 1) % framesPerSample == 0)
            path.points.push_back(rig.car->position);
    }
    path.endSpeed = rig.car->speed;
    return path;
}

TEST(FrameRate, TheSameKeysDriveTheSamePathAtEveryFrameRate)
{
    auto until = [](float end, std::set<int> before, std::set<int> after = {}) {
        return [=](float t) { return t < end ? before : after; };
    };
    const Drive drives[] = {
        {"a straight", 4.0f, until(4.0f, {GLFW_KEY_UP})},
        {"a turn", 4.0f, [](float t) {
             return t < 1.4f ? std::set<int>{GLFW_KEY_UP} : std::set<int>{GLFW_KEY_UP, GLFW_KEY_LEFT};
         }},
        {"up a ramp, along the deck and down off its end", 6.0f, until(6.0f, {GLFW_KEY_UP}),
         [](Rig& rig) {
             rig.setCell(5.0f, 15.0f, static_cast<CellCode>(RampLow));
             rig.setCell(5.0f, 25.0f, static_cast<CellCode>(RampHigh));
             for (float z = 35.0f; z < 80.0f; z += 10.0f)
                 rig.setCell(5.0f, z, BridgeDeck);
         }},
        {"coasting to rest", 24.0f, until(2.0f, {GLFW_KEY_UP})},
        {"reversing, then coasting to rest", 12.0f, until(1.0f, {GLFW_KEY_DOWN})},
        {"into a wall at full speed", 6.0f, until(6.0f, {GLFW_KEY_UP}),
         [](Rig& rig) { rig.setCell(5.0f, 95.0f, Blocked); }},
    };
    for (const Drive& drive : drives) {
        SCOPED_TRACE(drive.name);
        const Path reference = play(drive, 60.0f);
        for (float fps : frameRates) {
            SCOPED_TRACE(testing::Message() << fps << " frames a second");
            const Path path = play(drive, fps);
            ASSERT_EQ(path.points.size(), reference.points.size());
            for (size_t i = 0; i < path.points.size(); ++i)
                ASSERT_LT(glm::distance(path.points[i], reference.points[i]), 0.01f) << "at " << (i + 1) * 0.2f << " s";
            EXPECT_NEAR(path.endSpeed, reference.endSpeed, 1e-3f);
        }
    }

    // What the drives show besides: the cart climbs to the deck, a coasting cart
    // stops dead rather than rocking about zero, and the wall holds at 5 fps.
    for (float fps : frameRates) {
        EXPECT_EQ(play(drives[3], fps).endSpeed, 0.0f) << fps;
        EXPECT_EQ(play(drives[4], fps).endSpeed, 0.0f) << fps;
        const Path wall = play(drives[5], fps);
        EXPECT_LT(wall.points.back().z, 90.0f) << fps;
        EXPECT_GT(wall.points.back().z, 89.0f) << fps;
    }
    const Path ramp = play(drives[2], 5.0f);
    EXPECT_FLOAT_EQ(ramp.points[16].y, 5.0f) << "on the deck after 3.4 s";
}

TEST(FrameRate, StepsAreAtMostAHundredAndTwentiethOfASecond)
{
    struct Case {
        float frameTime;
        int steps;
    } cases[] = {
        {0.0f, 1}, {1.0f / 240.0f, 1}, {1.0f / 120.0f, 1}, {1.0f / 60.0f, 2}, {1.0f / 30.0f, 4},
        {1.0f / 15.0f, 8}, {0.2f, 24}, {0.25f, 30}, {10.0f, 30}, {-1.0f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vondo::scene::stepsFor(c.frameTime), c.steps) << c.frameTime;
}

// A standing cart is caught, and the sushi lost without a tap, at the same
// race time at every frame rate (within one step).
TEST(FrameRate, TheCatchAndTheLossComeAtTheSameTimeAtEveryFrameRate)
{
    struct Times {
        float caught = -1.0f, holding = -1.0f, lost = -1.0f;
    };
    auto play = [](float fps) {
        ChaseRig rig;
        const float dt = 1.0f / fps;
        Times times;
        for (float t = dt; t < 12.0f && times.lost < 0.0f; t += dt) {
            rig.gameFrame(dt);
            if (times.caught < 0.0f && rig.race.grab.caught)
                times.caught = vondo::scene::score(rig.race);
            if (times.holding < 0.0f && rig.race.grab.holding)
                times.holding = vondo::scene::score(rig.race);
            if (rig.race.grab.carryingAway)
                times.lost = vondo::scene::score(rig.race);
        }
        return times;
    };
    const Times reference = play(60.0f);
    ASSERT_GT(reference.caught, 0.0f);
    ASSERT_GT(reference.lost, reference.holding);
    for (float fps : frameRates) {
        const Times times = play(fps);
        EXPECT_NEAR(times.caught, reference.caught, vondo::scene::maxStep + 1e-4f) << fps;
        EXPECT_NEAR(times.lost, reference.lost, vondo::scene::maxStep + 1e-4f) << fps;
    }
}

// Ten taps a second hold the sushi and win it back at five frames a second as at sixty.
TEST(FrameRate, TapsFasterThanTheFrameRateAllCount)
{
    for (float fps : frameRates) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        ChaseRig rig;
        const float dt = 1.0f / fps;
        float t = 0.0f;
        while (!rig.race.grab.holding && t < 10.0f) {
            rig.gameFrame(dt);
            t += dt;
        }
        ASSERT_TRUE(rig.race.grab.holding);
        // Ten taps every second, however they fall into frames.
        int tapsGiven = 0;
        float held = 0.0f;
        while (!rig.race.grab.returning && !rig.race.grab.carryingAway && held < 20.0f) {
            held += dt;
            const int due = static_cast<int>(std::floor(held * 10.0f + 1e-4f));
            rig.gameFrame(dt, due - tapsGiven);
            tapsGiven = due;
        }
        EXPECT_TRUE(rig.race.grab.returning) << "won after " << held << " s";
        // Standing still drains 0.38 a second; ten taps add 0.5: the half-full bar fills in about 4 s.
        EXPECT_NEAR(held, 0.5f / (0.5f - 0.38f), 0.25f);
    }
}

// A frame of 10 s (a suspended or stalled game) adds a quarter of a second
// to the race, not ten: time the game is not running is not time survived.
TEST(FrameRate, AStalledFrameAddsAtMostAQuarterSecond)
{
    ChaseRig rig;
    rig.roll(10.0f);
    rig.gameFrame(1.0f / 60.0f);
    const float before = vondo::scene::score(rig.race);
    const glm::vec3 at = rig.car->position;
    rig.gameFrame(10.0f);
    EXPECT_NEAR(vondo::scene::score(rig.race) - before, vondo::scene::maxFrameAdvance, 1e-4f);
    EXPECT_NEAR(glm::distance(rig.car->position, at), 10.0f * vondo::scene::maxFrameAdvance, 1e-3f);
}

} // namespace
