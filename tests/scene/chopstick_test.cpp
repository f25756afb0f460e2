// The chopstick chase as tables at fixed frame times, headless: the car of
// race_fixture.h driving on a grid of its own, chased by sticks made in memory.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "assetgen/vehicles.h"
#include "race_fixture.h"

namespace {

using namespace race;
using vondo::scene::Chopstick;

constexpr float open = 0.117809735f;   // spread at rest, radians per stick
constexpr float pinch = -0.007853982f; // spread on the sushi
constexpr float halfPi = 1.5707964f;
// The shipped stick's tip in stick space (the thick end is at the origin), and
// where on the sushi the tips close: both as the asset generator makes them.
const glm::vec3 stickTip = assetgen::chopstickTip();
constexpr float gripHeight = assetgen::sushiGripHeight; // metres above the sushi's base

// Where the two drawn sticks are, in the world.
struct PlacedSticks {
    glm::vec3 leftEnd, rightEnd; // thick ends
    glm::vec3 leftTip, rightTip;
};

struct StickRig : ChaseRig {
    using ChaseRig::ChaseRig;

    PlacedSticks placed() const
    {
        const glm::vec4 end(0.0f, 0.0f, 0.0f, 1.0f), tip(stickTip, 1.0f);
        return {apply(chopstick.leftStick, end), apply(chopstick.rightStick, end), apply(chopstick.leftStick, tip),
                apply(chopstick.rightStick, tip)};
    }

    // The pose the race computed, and the sticks drawn from it standing as
    // that pose must: the thick ends height over the target, ahead of it
    // along heading and apart, one either side of the heading's line; the
    // tips below them, mirroring each other across that line too.
    void expectSticks(float height, float spread, const glm::mat4& heading) const
    {
        const vondo::scene::StickPose& pose = race.sticks;
        EXPECT_NEAR(pose.height, height, 1e-4f);
        EXPECT_NEAR(pose.spread, spread, 1e-6f);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(pose.heading[col][row], heading[col][row], 1e-6f) << "heading " << col << row;

        const glm::vec3 target = race.chase.chaseTarget;
        const glm::vec3 ahead = apply(heading, {0, 0, 1, 0}), across = apply(heading, {1, 0, 0, 0});
        const PlacedSticks s = placed();
        auto expectMirrored = [&](glm::vec3 left, glm::vec3 right, const char* what) {
            SCOPED_TRACE(what);
            EXPECT_NEAR(glm::dot(left - target, across), -glm::dot(right - target, across), 1e-4f);
            EXPECT_NEAR(glm::dot(left - target, ahead), glm::dot(right - target, ahead), 1e-4f);
            EXPECT_NEAR(left.y, right.y, 1e-4f);
        };
        expectMirrored(s.leftEnd, s.rightEnd, "the thick ends");
        expectMirrored(s.leftTip, s.rightTip, "the tips");
        EXPECT_NEAR(s.leftEnd.y, target.y + height, 1e-4f);
        EXPECT_GT(glm::dot(s.leftEnd - target, ahead), 1.0f) << "the pair stands ahead of its target";
        EXPECT_GT(std::abs(glm::dot(s.leftEnd - target, across)), 0.3f) << "the thick ends stand apart";
        EXPECT_LT(s.leftTip.y, s.leftEnd.y - 3.0f) << "the tips reach down";
    }
    void expectSticks(float height, float spread) const { expectSticks(height, spread, car->yawMatrix); }

    // The tips pinch the sushi: either side of the point where they close on
    // it, across its held heading, no further apart than its width (about
    // 0.6 m) and the tips' own thickness.
    void expectTipsOnTheSushi() const
    {
        const glm::mat4 sushi = car->cargoTransform();
        const glm::vec3 grip = apply(sushi, {0.0f, gripHeight, 0.0f, 1.0f});
        const glm::vec3 across = glm::normalize(apply(sushi, {1, 0, 0, 0}));
        const PlacedSticks s = placed();
        EXPECT_NEAR(glm::distance((s.leftTip + s.rightTip) * 0.5f, grip), 0.0f, 0.01f);
        const float apart = glm::dot(s.rightTip - s.leftTip, across);
        EXPECT_GT(std::abs(apart), 0.55f);
        EXPECT_LT(std::abs(apart), 0.75f);
        EXPECT_NEAR(glm::length(s.rightTip - s.leftTip), std::abs(apart), 0.01f) << "straight across the sushi";
    }

    // Starts a grab as the catch does.
    void grab()
    {
        race.grab.lowering = true;
        race.grab.caught = true;
    }
};

TEST(Chopstick, StartsRestingOverTheCar)
{
    StickRig rig;
    const Chopstick& c = rig.chopstick;
    EXPECT_EQ(rig.race.chase.chaseTarget, startPosition);
    EXPECT_EQ(rig.race.grab, vondo::scene::Grab{}) << "no phase on, no timer running";
    EXPECT_EQ(c.model, &rig.sticks);
    EXPECT_EQ(c.race, &rig.race);
    EXPECT_EQ(c.leftStick, identity);
    EXPECT_EQ(c.rightStick, identity);
}

// Not active: the sticks rest open at 7 m over the target, without the car's
// heading, and nothing else changes: no clock, no trail.
TEST(Chopstick, InactiveSticksRestAndNothingElseMoves)
{
    StickRig rig;
    rig.race.active = false;
    rig.roll(10.0f);
    rig.car->direction = glm::vec3(1.0f, 0.0f, 0.0f);
    rig.run(4.0f, 0.1f);
    rig.expectSticks(7.0f, open, identity);
    EXPECT_EQ(rig.race.chase.chaseTarget, startPosition);
    EXPECT_TRUE(rig.race.chase.trail.empty());
    EXPECT_EQ(rig.race.chase.sampleTimer, 0.0f);
    EXPECT_EQ(rig.race.chase.sampleCount, 0);
    EXPECT_EQ(rig.race.clock.seconds, 0);
    EXPECT_EQ(rig.race.clock.fraction, 0.0f);
    EXPECT_FALSE(rig.race.grab.closingIn || rig.race.grab.caught);
}

// A positive spread opens the tips outwards, the pinch closes them; the pair
// sits 2.2 m ahead of the target along the cart's heading.
TEST(Chopstick, SticksOpenOutwardsAndStandAheadAlongTheHeading)
{
    StickRig rig;
    rig.car->direction = glm::vec3(1.0f, 0.0f, 0.0f); // heading +x: the cart's left is +z
    rig.frame(0.0f);
    const glm::vec3 tipOffset(0.0f, -1.0f, 0.0f);    // a stick reaches down its -y
    auto tipSide = [&](const glm::mat4& stick) {     // the tip's move along the cart's right (-z)
        return -(apply(stick, glm::vec4(tipOffset, 1.0f)).z - apply(stick, {0, 0, 0, 1}).z);
    };
    const glm::vec3 middle =
        (apply(rig.chopstick.leftStick, {0, 0, 0, 1}) + apply(rig.chopstick.rightStick, {0, 0, 0, 1})) * 0.5f;
    EXPECT_NEAR(glm::distance(middle, rig.race.chase.chaseTarget + glm::vec3(2.2f, 7.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_LT(tipSide(rig.chopstick.leftStick), 0.0f);
    EXPECT_GT(tipSide(rig.chopstick.rightStick), 0.0f);

    rig.race.grab.holding = true;
    rig.frame(0.01f);
    EXPECT_GT(tipSide(rig.chopstick.leftStick), 0.0f);
    EXPECT_LT(tipSide(rig.chopstick.rightStick), 0.0f);
}

// One sample per 0.2 s: the trail is full 2 s after the start; meanwhile
// the sticks stay at their target, and the newest point follows the cart.
TEST(Chopstick, TrailIsFullAfterTwoSeconds)
{
    for (float dt : {1.0f / 60.0f, 0.05f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        StickRig rig;
        rig.roll(10.0f);
        float seconds = 0.0f;
        while (seconds < 2.5f) {
            rig.frame(dt);
            seconds += dt;
            if (!rig.race.chase.trail.empty()) {
                EXPECT_EQ(rig.race.chase.trail.front(), rig.car->position);
            }
            if (seconds < 1.75f) {
                EXPECT_LT(rig.race.chase.trail.size(), 10u);
            }
            if (rig.race.chase.trail.size() < 10) {
                EXPECT_EQ(rig.race.chase.chaseTarget, startPosition);
            }
            if (seconds > 2.15f) {
                EXPECT_EQ(rig.race.chase.trail.size(), 10u);
            }
        }
        // Behind the live point the latest sample, then one every 0.2 s: the
        // oldest is 8 samples (1.6 s) before the latest.
        EXPECT_NEAR(rig.race.chase.trail[1].z - rig.race.chase.trail[9].z, 16.0f, 10.0f * dt + 1e-3f);
    }
}

// Straight and slow (at most half the top speed): closeness 0, the sticks sit
// on the cart as soon as the trail is full and grab 1 s later.
TEST(Chopstick, SlowStraightDrivingIsCaughtOneSecondAfterTheTrailFills)
{
    for (float dt : {1.0f / 60.0f, 0.05f, 0.1f}) {
        for (float speed : {0.0f, 10.0f, 33.333336f * 0.5f}) {
            SCOPED_TRACE(testing::Message() << "dt " << dt << ", " << speed << " m/s");
            StickRig rig;
            rig.roll(speed);
            float seconds = 0.0f, full = -1.0f, grabbed = -1.0f;
            while (seconds < 4.0f && grabbed < 0.0f) {
                rig.frame(dt);
                seconds += dt;
                if (full < 0.0f && rig.race.chase.trail.size() == 10) {
                    full = seconds;
                    EXPECT_TRUE(rig.race.grab.closingIn);
                }
                if (full >= 0.0f) {
                    EXPECT_EQ(rig.race.chase.fromIndex, 0);
                    EXPECT_EQ(rig.race.chase.toIndex, 0);
                    EXPECT_NEAR(glm::distance(rig.race.chase.chaseTarget, rig.car->position), 0.0f, 1e-4f);
                }
                if (rig.race.grab.lowering)
                    grabbed = seconds;
            }
            ASSERT_GE(full, 0.0f);
            ASSERT_GE(grabbed, 0.0f);
            EXPECT_NEAR(grabbed - full, 1.0f, dt + 1e-4f);
            EXPECT_TRUE(rig.race.grab.caught);
            EXPECT_FALSE(rig.race.grab.closingIn);
            EXPECT_EQ(rig.race.grab.catchTimer, 0.0f);
            // Caught: the target rides with the cart and the trail stops sampling.
            const int32_t samples = rig.race.chase.sampleCount;
            rig.run(0.5f, dt);
            EXPECT_EQ(rig.race.chase.sampleCount, samples);
            EXPECT_EQ(rig.race.chase.chaseTarget, rig.car->position);
        }
    }
}

// A heading more than about 45.6° off the last turn, sampled at top speed,
// gives closeness 1: the sticks aim 9 samples back, the pending catch comes
// to nothing, and they close in again over the next 10 samples.
TEST(Chopstick, SharpTurnAtTopSpeedSendsTheSticksBack)
{
    struct Case {
        float degrees;
        bool turn;
    } cases[] = {{45.0f, false}, {46.0f, true}, {90.0f, true}};
    for (float dt : {1.0f / 60.0f, 0.1f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.degrees << " degrees at dt " << dt);
            StickRig rig;
            rig.roll(10.0f);
            rig.run(2.4f, dt);
            ASSERT_TRUE(rig.race.grab.closingIn);
            const float a = c.degrees * 0.017453292f;
            rig.car->direction = glm::vec3(std::sin(a), 0.0f, std::cos(a));
            rig.roll(33.333336f);
            const int32_t samples = rig.race.chase.sampleCount;
            while (rig.race.chase.sampleCount == samples)
                rig.frame(dt);
            EXPECT_EQ(rig.race.chase.toIndex, c.turn ? 9 : 0);
            EXPECT_EQ(rig.race.chase.fromIndex, 0);
            if (!c.turn)
                continue;
            EXPECT_EQ(rig.race.chase.lastTurnSample, rig.race.chase.sampleCount);
            // The catch that was pending finds the cart gone.
            rig.run(0.8f, dt);
            EXPECT_FALSE(rig.race.grab.closingIn);
            EXPECT_FALSE(rig.race.grab.caught);
            EXPECT_FALSE(rig.race.grab.lowering);
            // Back on the cart within the next 10 samples.
            while (rig.race.chase.sampleCount < samples + 11)
                rig.frame(dt);
            EXPECT_EQ(rig.race.chase.toIndex, 0);
            EXPECT_TRUE(rig.race.grab.closingIn);
        }
    }
}

// The indices one sample moves the sticks between; a new toIndex naming the
// point the old one was pushed to moves one closer to the car.
TEST(Chopstick, FromAndToIndexTable)
{
    struct Case {
        int32_t toBefore;
        int32_t computed; // floor(9 × closeness)
        int32_t from, to;
    } cases[] = {
        {3, 4, 4, 3}, {3, 5, 4, 5}, {3, 2, 4, 2}, {0, 1, 0, 0}, {0, 0, 0, 0}, {5, 8, 6, 8}, {9, 0, 9, 8}, {8, 3, 9, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "toIndex " << c.toBefore << ", computed " << c.computed);
        StickRig rig;
        for (int i = 0; i < 10; ++i)
            rig.race.chase.trail.push_back(glm::vec3(0.0f, 0.0f, -2.0f * i));
        rig.race.chase.toIndex = c.toBefore;
        rig.race.chase.lastDirection = glm::vec3(0.0f); // this sample sees a turn: closeness = speed factor
        const float closeness = (c.computed + 0.5f) / 9.0f;
        rig.car->speed = rig.car->maxSpeed * (0.5f + closeness * 0.5f);
        rig.race.chase.sampleTimer = 0.19f;
        rig.step(0.02f);
        EXPECT_EQ(rig.race.chase.fromIndex, c.from);
        EXPECT_EQ(rig.race.chase.toIndex, c.to);
        const vondo::scene::ChaseState& chase = rig.race.chase;
        const float f = chase.sampleTimer / 0.2f;
        EXPECT_NEAR(glm::distance(chase.chaseTarget, chase.trail[c.from] * (1.0f - f) + chase.trail[c.to] * f), 0.0f,
                    1e-5f);
    }
}

// Lowering, lifting and holding at their boundaries, at 64, 8 and 2 frames a second.
TEST(Chopstick, GrabPhasesTable)
{
    struct Check {
        int frame;
        const char* phase; // "lowering", "lifting" or "holding"
        float height, spread, lift;
    };
    struct Case {
        float dt;
        std::vector<Check> checks;
    } cases[] = {
        {1.0f / 64.0f,
         {{48, "lowering", 6.0f, (open + pinch) / 2.0f, 0.0f},
          {95, "lowering", 7.0f - 2.0f * 95.0f / 96.0f, open / 96.0f + pinch * 95.0f / 96.0f, 0.0f},
          {96, "lifting", 5.0f + 2.0f * (1.0f / 64.0f) / 0.7f, pinch, 2.0f * (1.0f / 64.0f) / 0.7f},
          {139, "lifting", 5.0f + 2.0f * 0.6875f / 0.7f, pinch, 2.0f * 0.6875f / 0.7f},
          {140, "holding", 7.0f, pinch, 2.0f * 0.6875f / 0.7f},
          {400, "holding", 7.0f, pinch, 2.0f * 0.6875f / 0.7f}}},
        {0.125f,
         {{6, "lowering", 6.0f, (open + pinch) / 2.0f, 0.0f},
          {11, "lowering", 7.0f - 2.0f * 11.0f / 12.0f, open / 12.0f + pinch * 11.0f / 12.0f, 0.0f},
          {12, "lifting", 5.0f + 2.0f * 0.125f / 0.7f, pinch, 2.0f * 0.125f / 0.7f},
          {16, "lifting", 5.0f + 2.0f * 0.625f / 0.7f, pinch, 2.0f * 0.625f / 0.7f},
          {17, "holding", 7.0f, pinch, 2.0f * 0.625f / 0.7f}}},
        {0.5f,
         {{1, "lowering", 7.0f - 2.0f / 3.0f, open * 2.0f / 3.0f + pinch / 3.0f, 0.0f},
          {3, "lifting", 5.0f + 2.0f * 0.5f / 0.7f, pinch, 2.0f * 0.5f / 0.7f},
          {4, "holding", 7.0f, pinch, 2.0f * 0.5f / 0.7f}}},
    };
    for (const Case& c : cases) {
        StickRig rig;
        rig.car->direction = glm::vec3(1.0f, 0.0f, 0.0f);
        rig.frame(0.0f);
        rig.grab();
        int frame = 0;
        for (const Check& check : c.checks) {
            SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", frame " << check.frame);
            rig.frameTo(frame, check.frame, c.dt);
            const vondo::scene::Grab& s = rig.race.grab;
            const std::string phase = check.phase;
            EXPECT_EQ(s.lowering, phase == "lowering");
            EXPECT_EQ(s.lifting, phase == "lifting");
            EXPECT_EQ(s.holding, phase == "holding");
            EXPECT_TRUE(s.caught);
            rig.expectSticks(check.height, check.spread);
            EXPECT_NEAR(rig.car->cargoOffset.y, check.lift, 1e-5f);
            if (s.lifting) // from the bottom of the lowering on, the sushi rises between the tips
                rig.expectTipsOnTheSushi();
            EXPECT_EQ(rig.race.chase.chaseTarget, rig.car->position);
        }
    }
}

// When the lowering ends the sushi's heading freezes; the sticks keep it
// while the cart turns beneath; winning blends it back over 0.5 s and the
// chase starts over from an empty trail.
TEST(Chopstick, FrozenHeadingAndTheReturn)
{
    for (float dt : {0.125f, 0.05f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        StickRig rig;
        rig.car->direction = glm::vec3(1.0f, 0.0f, 0.0f);
        rig.frame(0.0f);
        rig.grab();
        rig.run(2.5f, dt);
        ASSERT_TRUE(rig.race.grab.holding);
        EXPECT_FLOAT_EQ(rig.car->heldYaw, halfPi);
        EXPECT_EQ(rig.car->yawBlend, 0.0f);
        const float lift = rig.car->cargoOffset.y;
        EXPECT_GT(lift, 1.7f);
        EXPECT_LT(lift, 2.0f);

        rig.car->direction = glm::vec3(-1.0f, 0.0f, 0.0f); // the cart turns about
        rig.frame(dt);
        EXPECT_NEAR(rig.car->yaw, -halfPi, 1e-6f);
        const glm::mat4 frozen = glm::rotate(identity, halfPi, glm::vec3(0, 1, 0));
        rig.expectSticks(7.0f, pinch, frozen);
        EXPECT_EQ(rig.car->yawMatrix, frozen);
        EXPECT_EQ(rig.car->cargoOffset.y, lift);

        vondo::scene::applyStruggle(rig.race, StruggleOutcome::Won);
        rig.run(0.25f, dt);
        EXPECT_NEAR(rig.car->cargoOffset.y, 1.0f, 1e-4f);
        EXPECT_NEAR(rig.car->yawBlend, 0.5f, 1e-5f);
        rig.car->update(0.0f, &rig.track);
        EXPECT_NEAR(rig.car->yawMatrix[0][0], 1.0f, 1e-5f) << "halfway between +x and -x: +z";
        rig.run(0.3f, dt);
        const vondo::scene::Grab& s = rig.race.grab;
        EXPECT_FALSE(s.returning || s.caught || s.holding || s.lowering || s.lifting);
        EXPECT_EQ(rig.car->cargoOffset.y, 0.0f);
        EXPECT_EQ(rig.car->yawBlend, 1.0f);
        EXPECT_EQ(rig.car->heldYaw, 0.0f);
        EXPECT_TRUE(rig.race.chase.trail.empty());
        rig.frame(dt);
        EXPECT_NEAR(apply(rig.car->yawMatrix, {0, 0, 1, 0}).x, -1.0f, 1e-5f);
        rig.run(2.2f, dt);
        EXPECT_EQ(rig.race.chase.trail.size(), 10u) << "the chase starts over";
    }
}

// Losing: the sushi rises to 10 m over its mount in 3 s, the clock stops,
// and the carry timer keeps counting past the duration for the race's end.
TEST(Chopstick, CarryingAwayTable)
{
    struct Check {
        float seconds, height, lift;
    } checks[] = {{1.5f, 11.0f, 6.0f}, {3.0f, 15.0f, 10.0f}, {4.0f, 15.0f, 10.0f}};
    for (float dt : {0.125f, 0.5f}) {
        StickRig rig;
        rig.frame(0.3f);
        rig.race.grab.caught = true;
        rig.race.grab.carryingAway = true;
        const int32_t seconds = rig.race.clock.seconds;
        const float fraction = rig.race.clock.fraction;
        float elapsed = 0.0f;
        for (const Check& check : checks) {
            SCOPED_TRACE(testing::Message() << "dt " << dt << " at " << check.seconds << " s");
            elapsed += static_cast<float>(rig.run(check.seconds - elapsed, dt)) * dt;
            EXPECT_FLOAT_EQ(rig.race.grab.carryTimer, check.seconds);
            rig.expectSticks(check.height, pinch);
            EXPECT_NEAR(rig.car->cargoOffset.y, check.lift, 1e-5f);
            rig.expectTipsOnTheSushi();
            EXPECT_EQ(rig.race.clock.seconds, seconds);
            EXPECT_EQ(rig.race.clock.fraction, fraction);
        }
    }
}

TEST(Chopstick, ReturnOfTheSushiTable)
{
    struct Check {
        int frame;
        bool returning;
        float lift, blend;
    };
    struct Case {
        float dt;
        std::vector<Check> checks;
    } cases[] = {
        {0.125f, {{1, true, 1.5f, 0.25f}, {2, true, 1.0f, 0.5f}, {3, true, 0.5f, 0.75f}, {4, false, 0.0f, 1.0f}}},
        {0.5f, {{1, false, 0.0f, 1.0f}}},
    };
    for (const Case& c : cases) {
        StickRig rig;
        rig.race.grab.caught = true;
        rig.race.grab.returning = true;
        rig.car->cargoOffset.y = 1.96f;
        rig.car->yawBlend = 0.0f;
        int frame = 0;
        for (const Check& check : c.checks) {
            SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", frame " << check.frame);
            rig.frameTo(frame, check.frame, c.dt);
            EXPECT_EQ(rig.race.grab.returning, check.returning);
            EXPECT_NEAR(rig.car->cargoOffset.y, check.lift, 1e-5f);
            EXPECT_NEAR(rig.car->yawBlend, check.blend, 1e-6f);
            rig.expectSticks(7.0f, open);
        }
    }
}

// A P press tilts the sushi for 0.25 s, then it stands straight again.
TEST(Chopstick, WobbleTable)
{
    auto tilt = [](float u) {
        return glm::rotate(identity, 0.06283186f * std::sin(u), glm::vec3(1, 0, 0)) *
               glm::rotate(identity, 0.06283186f * std::cos(u), glm::vec3(0, 0, 1));
    };
    struct Check {
        int frame;
        bool wobbling;
        glm::mat4 tilt;
    };
    struct Case {
        float dt;
        std::vector<Check> checks;
    } cases[] = {
        {1.0f / 64.0f, {{4, true, tilt(0.78539818f)}, {8, true, tilt(halfPi)}, {16, false, identity}}},
        {0.125f, {{1, true, tilt(halfPi)}, {2, false, identity}}},
        {0.5f, {{1, false, identity}}},
    };
    for (const Case& c : cases) {
        StickRig rig;
        rig.race.grab.caught = true;
        rig.race.grab.holding = true;
        rig.race.grab.wobbling = true;
        int frame = 0;
        for (const Check& check : c.checks) {
            SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", frame " << check.frame);
            rig.frameTo(frame, check.frame, c.dt);
            EXPECT_EQ(rig.race.grab.wobbling, check.wobbling);
            for (int col = 0; col < 4; ++col)
                for (int row = 0; row < 4; ++row)
                    EXPECT_NEAR(rig.car->cargoTilt[col][row], check.tilt[col][row], 1e-6f);
            if (!check.wobbling) {
                EXPECT_EQ(rig.race.grab.wobbleTimer, 0.0f);
            }
        }
        // A fresh press wobbles again from the start.
        rig.race.grab.wobbling = true;
        rig.frame(1.0f / 64.0f);
        EXPECT_NEAR(rig.race.grab.wobbleTimer, 1.0f / 64.0f, 1e-7f);
    }
}

// The sushi back on the cart ends the grab and the trail, and keeps where the
// chase was heading, its count of samples and the clock.
TEST(Chopstick, GrabEndClearsTheGrabAndKeepsThePursuitAndTheClock)
{
    StickRig rig;
    rig.roll(10.0f);
    rig.run(2.5f, 0.1f);
    vondo::scene::Grab& s = rig.race.grab;
    s.lowering = s.holding = s.lifting = s.carryingAway = s.returning = s.caught = s.closingIn = s.wobbling = true;
    s.carryTimer = 1.0f;
    s.lowerTimer = s.liftTimer = s.returnTimer = s.catchTimer = s.wobbleTimer = 0.3f;
    rig.race.chase.lastDirection = glm::vec3(0.6f, 0.0f, 0.8f);
    rig.race.chase.lastTurnSample = 7;
    rig.race.chase.fromIndex = 4;
    rig.race.chase.toIndex = 3;
    rig.race.chase.chaseTarget = glm::vec3(1.0f, 2.0f, 3.0f);
    rig.race.clock = {12, 0.25f};
    rig.race.settled = rig.race.newBest = true;
    rig.car->cargoOffset = glm::vec3(0.0f, 2.0f, 0.0f);
    rig.car->heldYaw = 0.4f;
    rig.car->yawBlend = 0.0f;
    rig.car->cargoTilt = glm::rotate(identity, 0.05f, glm::vec3(1, 0, 0));
    rig.bar.value = 0.1f;
    const int32_t samples = rig.race.chase.sampleCount;
    const glm::vec3 carPosition = rig.car->position;

    vondo::scene::endGrab(rig.race, *rig.car, rig.bar);
    EXPECT_EQ(s, vondo::scene::Grab{}) << "no phase on, no timer running";
    EXPECT_EQ(rig.race.chase.sampleTimer, 0.0f);
    EXPECT_TRUE(rig.race.chase.trail.empty());
    EXPECT_EQ(rig.car->cargoOffset.y, 0.0f);
    EXPECT_EQ(rig.car->heldYaw, 0.0f);
    EXPECT_EQ(rig.car->yawBlend, 1.0f);
    EXPECT_EQ(rig.car->cargoTilt, identity);
    EXPECT_EQ(rig.bar.value, 0.5f);
    // Left alone.
    EXPECT_TRUE(rig.race.active);
    EXPECT_EQ(rig.race.chase.chaseTarget, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rig.race.chase.sampleCount, samples);
    EXPECT_EQ(rig.race.chase.lastDirection, glm::vec3(0.6f, 0.0f, 0.8f));
    EXPECT_EQ(rig.race.chase.lastTurnSample, 7);
    EXPECT_EQ(rig.race.chase.fromIndex, 4);
    EXPECT_EQ(rig.race.chase.toIndex, 3);
    EXPECT_EQ(rig.race.clock, (vondo::scene::RaceClock{12, 0.25f}));
    EXPECT_TRUE(rig.race.settled && rig.race.newBest);
    EXPECT_EQ(rig.car->position, carPosition);
}

// Whole seconds move into the clock's seconds exactly, at any frame time.
TEST(Chopstick, RaceClockTable)
{
    struct Case {
        float dt;
        int frames;
        int32_t seconds;
        float fraction;
    } cases[] = {
        {0.1f, 25, 2, 0.5f}, {1.0f / 60.0f, 150, 2, 0.5f}, {0.7f, 4, 2, 0.8f}, {2.5f, 1, 2, 0.5f}, {0.25f, 40, 10, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.dt);
        StickRig rig;
        for (int i = 0; i < c.frames; ++i)
            rig.frame(c.dt);
        EXPECT_EQ(rig.race.clock.seconds, c.seconds);
        EXPECT_NEAR(rig.race.clock.fraction, c.fraction, 1e-4f);
        EXPECT_GE(rig.race.clock.fraction, 0.0f);
        EXPECT_LT(rig.race.clock.fraction, 1.0f);
    }
}

// A cart lacking every part still goes through the whole chase.
TEST(Chopstick, ChaseOfACartWithoutPartsRunsThrough)
{
    testing::internal::CaptureStdout();
    StickRig rig(std::vector<std::string>{});
    testing::internal::GetCapturedStdout();
    rig.roll(5.0f);
    rig.run(6.0f, 0.1f);
    ASSERT_TRUE(rig.race.grab.holding);
    vondo::scene::applyStruggle(rig.race, StruggleOutcome::Pressed);
    rig.run(0.5f, 0.1f);
    vondo::scene::applyStruggle(rig.race, StruggleOutcome::Won);
    rig.run(1.0f, 0.1f);
    EXPECT_FALSE(rig.race.grab.caught);
    rig.race.grab.caught = rig.race.grab.carryingAway = true;
    rig.run(3.5f, 0.1f);
    EXPECT_GT(rig.race.grab.carryTimer, vondo::scene::carryDuration);
}

} // namespace
