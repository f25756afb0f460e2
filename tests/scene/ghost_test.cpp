// The ghost of a run, without a window: what a race records by its clock at
// any frame rate, and what a replay shows between, before and after the
// samples.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "scene/ghost.h"
#include "tests/scene/race_fixture.h"

namespace {

using namespace race;
using vondo::scene::GhostPose;
using vondo::scene::GhostRun;
using vondo::scene::GhostView;
using vondo::scene::ghostSamplePeriod;

void expectPose(const GhostPose& got, const GhostPose& want, float tolerance, const std::string& what)
{
    EXPECT_NEAR(got.position.x, want.position.x, tolerance) << what;
    EXPECT_NEAR(got.position.y, want.position.y, tolerance) << what;
    EXPECT_NEAR(got.position.z, want.position.z, tolerance) << what;
    EXPECT_NEAR(got.heading, want.heading, tolerance) << what;
    EXPECT_NEAR(got.steer, want.steer, tolerance) << what;
    EXPECT_NEAR(got.lift, want.lift, tolerance) << what;
}

// A race begun at once, the cart rolling straight on at speed m/s, for
// seconds at frames of dt.
GhostRun rolledRun(float speed, float seconds, float dt)
{
    ChaseRig rig;
    rig.roll(speed);
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i)
        rig.gameFrame(dt);
    return rig.race.recording.run;
}

// Rolling straight on, the cart is at start + speed × t at every time t: each
// sample is that point at its own time, whatever the frames and steps were
// (a frame of 0.2 s takes 24 steps, one of 1/50 s three steps of 1/150 s,
// neither ending on every sample's time).
TEST(GhostRecording, EachSampleIsThePoseAtItsOwnRaceTime)
{
    constexpr float speed = 10.0f;
    for (const float dt : {0.2f, 1.0f / 50.0f, 1.0f / 60.0f, 0.07f}) {
        const GhostRun run = rolledRun(speed, 2.8f, dt);
        SCOPED_TRACE(testing::Message() << "frames of " << dt << " s");
        ASSERT_GE(run.samples.size(), 50u);
        EXPECT_LE(run.samples.size(), 57u); // 2.8 s: 57 samples at most, from 0 to 2.8 s
        for (size_t k = 0; k < run.samples.size(); ++k) {
            const float t = static_cast<float>(k) * ghostSamplePeriod;
            const GhostPose want{startPosition + glm::vec3(0.0f, 0.0f, speed * t), 0.0f, 0.0f, 0.0f};
            expectPose(run.samples[k], want, 2e-3f, "sample " + std::to_string(k));
        }
    }
}

// Driving with the keys (speeding up, a long turn, reversing), the recording
// is the same path at 5 and at 60 frames a second.
TEST(GhostRecording, TheSameDrivingRecordsTheSameRunAtFiveAndSixtyFramesASecond)
{
    auto drive = [](float dt) {
        ChaseRig rig;
        rig.car->controlsEnabled = true;
        const struct {
            std::set<int> keys;
            float seconds;
        } legs[] = {{{GLFW_KEY_UP}, 1.0f}, {{GLFW_KEY_UP, GLFW_KEY_LEFT}, 1.4f}, {{}, 0.6f}, {{GLFW_KEY_DOWN, GLFW_KEY_RIGHT}, 1.0f}};
        for (const auto& leg : legs) {
            rig.keys.held = leg.keys;
            const int frames = static_cast<int>(std::lround(leg.seconds / dt));
            for (int i = 0; i < frames; ++i)
                rig.gameFrame(dt);
        }
        return rig.race.recording.run;
    };
    const GhostRun slow = drive(0.2f), fast = drive(1.0f / 60.0f);
    ASSERT_GE(slow.samples.size(), 80u); // 4 s from GO
    ASSERT_GE(fast.samples.size(), 80u);
    for (size_t k = 0; k < 80; ++k)
        expectPose(slow.samples[k], fast.samples[k], 1e-3f, "sample " + std::to_string(k));
    // It did turn, and steered left, then right.
    EXPECT_GT(std::abs(slow.samples[60].heading), 0.5f);
    EXPECT_LT(slow.samples[30].steer, 0.0f);
    EXPECT_GT(slow.samples[70].steer, 0.0f);
}

// The clock stands while the countdown runs and once the sushi is lost: the
// run begins at GO and ends where the score does; R begins a new one.
TEST(GhostRecording, TheRunSpansTheRaceClockFromGoToTheLostSushi)
{
    ChaseRig rig;
    rig.roll(5.0f);
    vondo::scene::beginCountdown(rig.race, vondo::scene::restartCountdown);
    for (int i = 0; i < 14; ++i)
        rig.gameFrame(0.1f); // 1.4 s of countdown: nothing yet
    EXPECT_TRUE(rig.race.recording.run.samples.empty());
    for (int i = 0; i < 11; ++i)
        rig.gameFrame(0.1f); // GO after 0.1 s, then 1 s of racing
    const GhostRun& run = rig.race.recording.run;
    EXPECT_NEAR(vondo::scene::score(rig.race), 1.0f, 1e-4f);
    EXPECT_NEAR(run.duration(), 1.0f, ghostSamplePeriod * 1.01f); // the clock may fall a rounding short of a sample
    ASSERT_FALSE(run.samples.empty());
    EXPECT_NEAR(run.samples.front().position.z, startPosition.z, 1e-4f) << "the pose at GO";

    vondo::scene::applyStruggle(rig.race, StruggleOutcome::Lost);
    const size_t atTheLoss = run.samples.size();
    for (int i = 0; i < 10; ++i)
        rig.gameFrame(0.1f);
    EXPECT_EQ(run.samples.size(), atTheLoss) << "the clock stopped with the lost sushi";

    vondo::scene::resetRace(rig.race, *rig.car, rig.bar, vondo::scene::ChopsticksStart::OverTheCart);
    EXPECT_TRUE(rig.race.recording.run.samples.empty());
}

TEST(GhostRecording, ARunLongerThanAnHourKeepsItsFirstHour)
{
    vondo::scene::GhostRecorder recorder;
    recorder.record(0.0f, GhostPose{});
    recorder.record(4000.0f, GhostPose{glm::vec3(4000.0f, 0.0f, 0.0f), 0.0f, 0.0f, 0.0f});
    ASSERT_EQ(recorder.run.samples.size(), vondo::scene::maxGhostSamples);
    EXPECT_NEAR(recorder.run.samples.back().position.x, 3599.95f, 0.05f);
    recorder.record(4000.0f, GhostPose{}); // the same time again: nothing
    recorder.record(3000.0f, GhostPose{}); // back in time: nothing
    EXPECT_EQ(recorder.run.samples.size(), vondo::scene::maxGhostSamples);
}

// Three samples: a step forward, a turn across the back (heading +3 to -3
// radians, the short way through pi), the sushi lifted and the wheels steered.
TEST(GhostReplay, BetweenBeforeAndAfterTheSamples)
{
    const float pi = 3.14159265f;
    const GhostRun run{{
        {glm::vec3(0.0f, 0.1f, 0.0f), 0.0f, 0.0f, 0.0f},
        {glm::vec3(1.0f, 0.1f, 2.0f), 3.0f, 0.18f, 1.0f},
        {glm::vec3(1.0f, 5.1f, 4.0f), -3.0f, -0.18f, 3.0f},
    }};
    const struct {
        float time;
        GhostPose pose;
        float opacity;
    } cases[] = {
        {-1.0f, run.samples[0], 1.0f}, // the countdown: waiting at the start
        {0.0f, run.samples[0], 1.0f},
        {0.025f, {glm::vec3(0.5f, 0.1f, 1.0f), 1.5f, 0.09f, 0.5f}, 1.0f},
        {0.05f, run.samples[1], 1.0f},
        {0.0625f, {glm::vec3(1.0f, 1.35f, 2.5f), 3.0f + 0.25f * (2.0f * pi - 6.0f), 0.09f, 1.5f}, 1.0f},
        {0.1f, run.samples[2], 1.0f},  // the run's end
        {0.6f, run.samples[2], 0.5f},  // half faded, standing at its end
        {1.1f, run.samples[2], 0.0f},  // gone
        {50.0f, run.samples[2], 0.0f},
    };
    for (const auto& c : cases) {
        const GhostView view = vondo::scene::ghostAt(run, c.time);
        const std::string at = "at " + std::to_string(c.time) + " s";
        expectPose(view.pose, c.pose, 1e-4f, at);
        EXPECT_NEAR(view.opacity, c.opacity, 1e-5f) << at;
        EXPECT_EQ(view.shown(), c.opacity > 0.0f) << at;
    }
    // Half way through the turn across the back the heading is pi, not 0.
    EXPECT_NEAR(std::abs(vondo::scene::ghostAt(run, 0.075f).pose.heading), pi, 1e-4f);

    EXPECT_FALSE(vondo::scene::ghostAt(GhostRun{}, 0.0f).shown()) << "no samples, no ghost";
    EXPECT_FALSE(vondo::scene::ghostAt(run, NAN).shown());
}

// The ghost's cart: every part of the car's cart and sushi, see-through in
// the ghost's tint, into the colour alone, posed as the view says; nothing
// when it is hidden.
TEST(GhostReplay, TheSeeThroughCartIsTheCarsModelsPosedAsRecorded)
{
    Rig rig;
    const GhostView view{{glm::vec3(20.0f, 0.1f, 30.0f), 1.5707964f, 0.18f, 2.0f}, 0.5f};
    DrawList list;
    vondo::scene::ghostItems(*rig.car, view, list);
    ASSERT_EQ(list.items.size(), rig.cart.meshes.size() + rig.sushi.meshes.size());
    EXPECT_EQ(list.models, 2);
    for (const DrawItem& item : list.items) {
        EXPECT_FALSE(item.opaque);
        EXPECT_TRUE(item.colourOnly);
        EXPECT_EQ(item.texture, 0u);
        EXPECT_EQ(item.emission, 0.0f);
        EXPECT_EQ(item.colour, glm::vec4(0.55f, 0.85f, 1.0f, 0.225f));
    }
    // The chassis stands where the ghost is, turned a quarter to +x.
    const glm::mat4 place = glm::translate(identity, view.pose.position) *
                            glm::rotate(identity, view.pose.heading, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4& chassis = list.items[0].model;
    EXPECT_NEAR(glm::length(apply(chassis, glm::vec4(0, 0, 0, 1)) - apply(place * rig.cart.meshes[0].transform, glm::vec4(0, 0, 0, 1))), 0.0f, 1e-4f);
    // The front wheels steered, the back ones not.
    const glm::mat4 steer = glm::rotate(identity, 0.18f, glm::vec3(1.0f, 0.0f, 0.0f));
    for (size_t part : {size_t(2), size_t(3)}) {
        const glm::mat4 want = place * rig.cart.meshes[part].transform * steer;
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(glm::length(list.items[part].model[c] - want[c]), 0.0f, 1e-4f) << rig.cart.meshes[part].name;
    }
    // The sushi lifted 2 m over its place on the cart.
    const glm::vec3 sushi = apply(list.items[5].model, glm::vec4(0, 0, 0, 1));
    const glm::vec3 mount = apply(place * rig.car->cargoMount * rig.sushi.meshes[0].transform, glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(sushi.y - mount.y, 2.0f, 1e-4f);

    DrawList hidden;
    vondo::scene::ghostItems(*rig.car, GhostView{view.pose, 0.0f}, hidden);
    EXPECT_TRUE(hidden.items.empty());
    EXPECT_EQ(hidden.models, 0);
}

} // namespace
