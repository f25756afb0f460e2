// One race's rules without a window: the cart of race_fixture.h rolling
// straight on, the chopsticks closing in, the catch, the struggle, the score
// settled, the race's fields put back for a restart, an end and a start, and
// the events the race reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <GLFW/glfw3.h>

#include "platform/game_events.h"
#include "race_fixture.h"

namespace {

using namespace race;
using vondo::scene::ChopsticksStart;
using vondo::scene::RaceState;

// Game frames of dt until done holds or limit seconds pass; the seconds taken.
float playUntil(ChaseRig& rig, float dt, float limit, const std::function<bool()>& done)
{
    float seconds = 0.0f;
    while (!done() && seconds < limit) {
        rig.gameFrame(dt);
        seconds += dt;
    }
    return seconds;
}

// Rolling straight on at 10 m/s (under half the top speed), nobody tapping P.
TEST(Race, ACartGoingStraightIsCaughtLosesTheStruggleAndTheScoreSettlesOnce)
{
    for (float dt : {1.0f / 60.0f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        ChaseRig rig;
        rig.roll(10.0f);
        const RaceState& r = rig.race;

        // Until the trail fills the sticks hover over the start while the cart
        // drives away; then they sit on the cart and count down to the grab.
        const float hovering = playUntil(rig, dt, 1.5f, [] { return false; });
        EXPECT_EQ(r.chase.chaseTarget, startPosition);
        EXPECT_GT(glm::distance(r.chase.chaseTarget, rig.car->position), 14.0f);
        const float closing = hovering + playUntil(rig, dt, 2.0f, [&] { return r.grab.closingIn; });
        ASSERT_TRUE(r.grab.closingIn);
        EXPECT_GT(closing, 1.75f);
        EXPECT_LT(closing, 2.0f + 2.0f * dt);
        EXPECT_NEAR(glm::distance(r.chase.chaseTarget, rig.car->position), 0.0f, 1e-4f);

        const float catching = playUntil(rig, dt, 2.0f, [&] { return r.grab.caught; });
        EXPECT_NEAR(catching, 1.0f, dt + 1e-3f);
        EXPECT_TRUE(r.grab.lowering);
        const float grabbing = playUntil(rig, dt, 3.0f, [&] { return r.grab.holding; });
        ASSERT_TRUE(r.grab.holding);
        EXPECT_NEAR(grabbing, vondo::scene::lowerDuration + vondo::scene::liftDuration, 2.0f * dt);
        EXPECT_EQ(rig.bar.level, 1.0f) << "a slow cart: the bar drains at its fastest";

        // The bar runs dry in 0.5 / (0.18 + 0.2) s: the sushi is carried away and the clock stops.
        const float held = playUntil(rig, dt, 3.0f, [&] { return r.grab.carryingAway; });
        EXPECT_NEAR(held, 0.5f / 0.38f, 2.0f * dt);
        EXPECT_FALSE(r.grab.holding);
        const float score = vondo::scene::score(r);
        // Every frame up to the loss counted, and of the last frame the steps up to it.
        EXPECT_LE(score, closing + catching + grabbing + held + 1e-3f);
        EXPECT_GT(score, closing + catching + grabbing + held - dt);

        // Settled on the first frame of the carry, and only then.
        int newBests = 0;
        float carried = 0.0f;
        while (!vondo::scene::raceLost(r) && carried < 4.0f) {
            newBests += vondo::scene::settle(rig.race, -1.0f);
            EXPECT_EQ(vondo::scene::score(r), score);
            rig.gameFrame(dt);
            carried += dt;
        }
        EXPECT_EQ(newBests, 1);
        EXPECT_TRUE(r.settled && r.newBest);
        EXPECT_NEAR(carried, vondo::scene::carryDuration, dt + 1e-3f);
        EXPECT_GT(r.grab.carryTimer, vondo::scene::carryDuration);
        EXPECT_EQ(vondo::scene::score(r), score);
    }
}

// The score is final once, and a record only when it is longer than the best.
TEST(Race, SettlingHoldsTheScoreAgainstTheBest)
{
    struct Case {
        const char* name;
        bool active, carryingAway, settledBefore;
        float best;
        bool record, settled, newBest;
    } cases[] = {
        {"no best yet", true, true, false, -1.0f, true, true, true},
        {"longer than the best", true, true, false, 12.0f, true, true, true},
        {"as long as the best", true, true, false, 12.5f, false, true, false},
        {"shorter than the best", true, true, false, 20.0f, false, true, false},
        {"already settled", true, true, true, -1.0f, false, true, false},
        {"still holding on", true, false, false, -1.0f, false, false, false},
        {"no race", false, true, false, -1.0f, false, false, false},
    };
    for (const Case& c : cases) {
        RaceState r;
        r.active = c.active;
        r.grab.carryingAway = c.carryingAway;
        r.settled = c.settledBefore;
        r.clock = {12, 0.5f};
        EXPECT_EQ(vondo::scene::settle(r, c.best), c.record) << c.name;
        EXPECT_EQ(r.settled, c.settled) << c.name;
        EXPECT_EQ(r.newBest, c.newBest) << c.name;
        EXPECT_EQ(r.clock, (vondo::scene::RaceClock{12, 0.5f})) << c.name;
    }
}

// R: the cart's fields back as at the first start, the chopsticks over the
// cart; the new race plays exactly as the first did.
TEST(Race, ARestartPutsEveryPerRaceFieldBack)
{
    for (float dt : {1.0f / 60.0f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        ChaseRig rig;
        rig.roll(10.0f);
        float firstGrab = -1.0f;
        playUntil(rig, dt, 10.0f, [&] {
            if (firstGrab < 0.0f && rig.race.grab.lowering)
                firstGrab = vondo::scene::score(rig.race);
            return rig.race.grab.carryingAway && rig.race.grab.carryTimer > 1.0f;
        });
        ASSERT_GT(firstGrab, 0.0f);
        vondo::scene::settle(rig.race, -1.0f);
        ASSERT_TRUE(rig.race.settled);
        ASSERT_GT(rig.car->cargoOffset.y, 4.0f);

        rig.car->reset();
        vondo::scene::resetRace(rig.race, *rig.car, rig.bar, ChopsticksStart::OverTheCart);
        RaceState fresh;
        fresh.active = true;
        fresh.chase.chaseTarget = startPosition;
        EXPECT_EQ(rig.race, fresh);
        EXPECT_EQ(rig.car->cargoOffset, glm::vec3(0.0f));
        EXPECT_EQ(rig.car->yawBlend, 1.0f);
        EXPECT_EQ(rig.car->cargoTilt, identity);
        EXPECT_EQ(rig.bar.value, 0.5f);

        rig.roll(10.0f);
        float secondGrab = -1.0f;
        playUntil(rig, dt, 10.0f, [&] {
            secondGrab = vondo::scene::score(rig.race);
            return rig.race.grab.lowering;
        });
        EXPECT_EQ(secondGrab, firstGrab);
    }
}

// The end of a race and the start of the next (Space or T) keep the chase's
// pursuit where it was: the new race's sticks hover over the old race's
// target until the new trail fills, where a restart would put them on the cart.
TEST(Race, EndAndStartLeaveTheChopsticksWhereTheyWere)
{
    ChaseRig rig;
    rig.roll(10.0f);
    playUntil(rig, 0.1f, 10.0f, [&] { return rig.race.grab.holding; });
    ASSERT_TRUE(rig.race.grab.holding);
    const vondo::scene::ChaseState pursuit = rig.race.chase;
    ASSERT_GT(pursuit.sampleCount, 10);

    rig.race.active = false; // the end
    vondo::scene::resetRace(rig.race, *rig.car, rig.bar, ChopsticksStart::WhereTheyWere);
    RaceState kept;
    kept.chase = pursuit;
    kept.chase.trail.clear();
    kept.chase.sampleTimer = 0.0f;
    EXPECT_EQ(rig.race, kept);

    rig.race.active = true; // the next start
    vondo::scene::resetRace(rig.race, *rig.car, rig.bar, ChopsticksStart::WhereTheyWere);
    kept.active = true;
    EXPECT_EQ(rig.race, kept);
    rig.car->reset();
    playUntil(rig, 0.1f, 1.5f, [] { return false; });
    EXPECT_EQ(rig.race.chase.chaseTarget, pursuit.chaseTarget);
    EXPECT_NE(rig.race.chase.chaseTarget, startPosition);
    EXPECT_GT(rig.race.chase.sampleCount, pursuit.sampleCount) << "the count goes on";
}

TEST(Race, StruggleOutcomesApplyOnlyDuringARace)
{
    using O = StruggleOutcome;
    struct Case {
        bool active;
        O outcome;
        bool holding, returning, carryingAway, wobbling;
    } cases[] = {
        {true, O::Won, false, true, false, false},    {true, O::Lost, false, false, true, false},
        {true, O::Pressed, true, false, false, true}, {true, O::None, true, false, false, false},
        {false, O::Won, true, false, false, false},   {false, O::Lost, true, false, false, false},
        {false, O::Pressed, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << ", outcome " << static_cast<int>(c.outcome));
        RaceState r;
        r.active = c.active;
        r.grab.caught = r.grab.holding = true;
        vondo::scene::applyStruggle(r, c.outcome);
        EXPECT_EQ(r.grab.holding, c.holding);
        EXPECT_EQ(r.grab.returning, c.returning);
        EXPECT_EQ(r.grab.carryingAway, c.carryingAway);
        EXPECT_EQ(r.grab.wobbling, c.wobbling);
        EXPECT_TRUE(r.grab.caught);
    }
}

TEST(Race, TheBarRunsOnlyWhileTheChopsticksHoldTheSushi)
{
    ChaseRig rig;
    EXPECT_FALSE(vondo::scene::updateStruggle(rig.race, rig.bar, 0.5f, 1));
    EXPECT_EQ(rig.bar.value, 0.5f);
    rig.race.grab.holding = true;
    EXPECT_TRUE(vondo::scene::updateStruggle(rig.race, rig.bar, 0.5f, 0));
    EXPECT_FLOAT_EQ(rig.bar.value, 0.5f - 0.5f * 0.18f);
    EXPECT_TRUE(vondo::scene::updateStruggle(rig.race, rig.bar, 0.0f, 1));
    EXPECT_TRUE(rig.race.grab.wobbling);
}

// While the sushi is held the bar drains faster the slower the cart, in either direction.
TEST(Race, HoldingTheSushiSetsTheBarsDrainByTheCartsSpeed)
{
    struct Case {
        bool holding;
        float topSpeeds, level; // the cart's speed as a share of its top speed
    } cases[] = {
        {true, 0.0f, 1.0f}, {true, 0.5f, 1.0f},  {true, 0.75f, 0.5f},
        {true, 1.0f, 0.0f}, {true, -0.5f, 1.0f}, {false, 0.0f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.holding ? "holding at " : "not holding at ") << c.topSpeeds);
        ChaseRig rig;
        rig.race.grab.caught = rig.race.grab.holding = c.holding;
        rig.car->speed = c.topSpeeds * rig.car->maxSpeed;
        rig.bar.level = 0.25f;
        rig.step(0.1f);
        EXPECT_NEAR(rig.bar.level, c.level, 1e-5f);
    }
}

} // namespace

namespace {

// The race's events of one game frame, as the shell hands them to its listeners.
std::vector<GameEvent> frameEvents(ChaseRig& rig, float dt, int taps = 0)
{
    rig.gameFrame(dt, taps);
    gameEvents.endFrame();
    return gameEvents.frame();
}

int countOf(const std::vector<GameEvent>& events, GameEvent event)
{
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// What happens in a race is reported in the frame it happens: the grab when
// the tips close, each tap that the bar counts (none before it runs), the
// loss, the new record when the score settles, and the game over when the
// carry ends; each once.
TEST(Race, ARaceReportsWhatHappensInTheFrameItHappens)
{
    for (float dt : {1.0f / 60.0f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        gameEvents.clear();
        ChaseRig rig;
        rig.roll(10.0f);
        const RaceState& r = rig.race;
        std::vector<GameEvent> all;
        int grabFrames = 0, tapsWhileHolding = 0;
        for (int frame = 0; frame < static_cast<int>(12.0f / dt) && !vondo::scene::raceLost(r); ++frame) {
            const bool lifting = r.grab.lifting;
            const bool holding = r.grab.holding;
            // Two taps a frame while they lower; once the bar runs, one every 0.3 s: too few to win.
            const bool tapDue = static_cast<int>(frame * dt / 0.3f) != static_cast<int>((frame + 1) * dt / 0.3f);
            const int taps = r.grab.lowering ? 2 : (holding && tapDue ? 1 : 0);
            const std::vector<GameEvent> events = frameEvents(rig, dt, taps);
            if (countOf(events, GameEvent::Grab) > 0) {
                ++grabFrames;
                EXPECT_FALSE(lifting);
                EXPECT_TRUE(r.grab.lifting || r.grab.holding) << "the grab is reported as the tips close";
            }
            if (holding)
                tapsWhileHolding += taps;
            EXPECT_EQ(countOf(events, GameEvent::StruggleLost) > 0, holding && r.grab.carryingAway);
            if (vondo::scene::settle(rig.race, -1.0f)) {
                EXPECT_EQ(gameEvents.pending(), std::vector<GameEvent>{GameEvent::NewRecord});
            }
            all.insert(all.end(), events.begin(), events.end());
            all.insert(all.end(), gameEvents.pending().begin(), gameEvents.pending().end());
            gameEvents.clear();
        }
        ASSERT_TRUE(vondo::scene::raceLost(r));
        EXPECT_EQ(grabFrames, 1);
        EXPECT_GT(tapsWhileHolding, 0);
        EXPECT_EQ(countOf(all, GameEvent::TapCounted), tapsWhileHolding);
        EXPECT_EQ(countOf(all, GameEvent::StruggleLost), 1);
        EXPECT_EQ(countOf(all, GameEvent::NewRecord), 1);
        EXPECT_EQ(countOf(all, GameEvent::GameOver), 1);
        EXPECT_EQ(all.back(), GameEvent::GameOver) << "reported as the carry ends";
        EXPECT_EQ(countOf(all, GameEvent::StruggleWon), 0);
    }
}

// Won, the struggle reports it once; a struggle outside a race reports nothing.
TEST(Race, AWonStruggleIsReportedOnceAndNothingOutsideARace)
{
    gameEvents.clear();
    ChaseRig rig;
    rig.race.grab.holding = true;
    rig.race.grab.caught = true;
    EXPECT_TRUE(vondo::scene::updateStruggle(rig.race, rig.bar, 0.01f, 12));
    EXPECT_EQ(countOf(gameEvents.pending(), GameEvent::TapCounted), 12);
    EXPECT_EQ(gameEvents.pending().back(), GameEvent::StruggleWon);
    EXPECT_EQ(countOf(gameEvents.pending(), GameEvent::StruggleWon), 1);
    gameEvents.clear();
    rig.race.active = false;
    vondo::scene::applyStruggle(rig.race, StruggleOutcome::Won);
    vondo::scene::applyStruggle(rig.race, StruggleOutcome::Lost);
    EXPECT_TRUE(gameEvents.pending().empty());
}

} // namespace

namespace {

// The countdown beeps as it shows each number, 3, 2 and 1, and sounds GO as
// it ends, at any frame rate, for the start's countdown and the restart's.
TEST(Race, TheCountdownBeepsForEachNumberAndSoundsGo)
{
    using E = GameEvent;
    const std::vector<GameEvent> expected = {E::CountdownBeep, E::CountdownBeep, E::CountdownBeep, E::CountdownGo};
    for (float seconds : {vondo::scene::startCountdown, vondo::scene::restartCountdown}) {
        for (float dt : {1.0f / 60.0f, 0.1f, 0.25f}) {
            SCOPED_TRACE(testing::Message() << seconds << " s counted down in frames of " << dt << " s");
            gameEvents.clear();
            ChaseRig rig;
            vondo::scene::beginCountdown(rig.race, seconds);
            std::vector<GameEvent> heard = gameEvents.pending();
            std::vector<float> at(heard.size(), 0.0f);
            float elapsed = 0.0f;
            while (elapsed < seconds + 1.0f) {
                gameEvents.clear();
                rig.gameFrame(dt);
                elapsed += dt;
                for (GameEvent event : gameEvents.pending()) {
                    heard.push_back(event);
                    at.push_back(elapsed);
                }
            }
            ASSERT_EQ(heard, expected);
            for (size_t i = 1; i < at.size(); ++i)
                EXPECT_NEAR(at[i], seconds * static_cast<float>(i) / 3.0f, dt + 1e-3f) << i;
        }
    }
}

} // namespace

namespace {

// The countdown shows its number in thirds of its length, whatever that is;
// nothing once it is over or when the race began at once.
TEST(Race, TheCountdownShowsItsNumberInThirds)
{
    const struct {
        float left, length;
        int shown;
    } cases[] = {
        {3.0f, 3.0f, 3}, {2.01f, 3.0f, 3}, {2.0f, 3.0f, 2}, {1.0f, 3.0f, 1}, {0.01f, 3.0f, 1},
        {1.5f, 1.5f, 3}, {0.99f, 1.5f, 2}, {0.4f, 1.5f, 1}, {0.0f, 3.0f, 0}, {0.0f, 0.0f, 0},
    };
    for (const auto& c : cases) {
        vondo::scene::RaceState race;
        race.countdown = c.left;
        race.countdownLength = c.length;
        EXPECT_EQ(vondo::scene::countdownNumber(race), c.shown) << c.left << " s left of " << c.length;
    }
}

} // namespace
