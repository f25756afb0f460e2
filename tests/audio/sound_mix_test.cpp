// How loud and how high the loops play for what the game is doing, and the
// player's volume: pure functions, no sound device.
#include "audio/sound_mix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the functions that turn a SoundScene into a pitch and a gain for the engine, the rumble
// and the whoosh, and those that step, mute and word the player's volume. The loop tests start
// from the scene built here, a cart in a race at a given speed and throttle, and change the
// members they are about. Mostly they compare one mix with another, so the curves may be retuned
// as long as their direction and limits hold.
SoundScene racing(float speed, float throttle = 0.0f)
{
    SoundScene scene;
    scene.speed = speed;
    scene.maxSpeed = 33.333336f;
    scene.throttle = throttle;
    scene.racing = true;
    return scene;
}

TEST(SoundMix, TheEnginesPitchRisesWithSpeedEitherWayAndWithTheThrottle)
{
    // Starting from zero makes the first pass demand a pitch above zero at standstill; after that
    // each speed has to beat the one before, so the list must rise.
    float previous = 0.0f;
    for (float speed : {0.0f, 5.0f, 12.0f, 20.0f, 33.333336f}) {
        const LoopMix mix = engineMix(racing(speed));
        EXPECT_GT(mix.pitch, previous) << speed << " m/s";
        // The whole mix is compared, so reversing has to match in gain as well as in pitch.
        EXPECT_EQ(engineMix(racing(-speed)), mix) << "reversing at " << speed << " m/s";
        previous = mix.pitch;
    }
    // The ends of the range: 0.7 standing without throttle, 2.0 at top speed with full throttle.
    // At 50 m/s, beyond the top speed, it stays at 2.0.
    EXPECT_FLOAT_EQ(engineMix(racing(0.0f)).pitch, 0.7f);
    EXPECT_FLOAT_EQ(engineMix(racing(33.333336f, 1.0f)).pitch, 2.0f);
    EXPECT_FLOAT_EQ(engineMix(racing(50.0f, 1.0f)).pitch, 2.0f) << "beyond top speed the pitch holds";
    EXPECT_GT(engineMix(racing(10.0f, 1.0f)).pitch, engineMix(racing(10.0f)).pitch);
    EXPECT_GT(engineMix(racing(10.0f, 1.0f)).gain, engineMix(racing(10.0f)).gain);
}

TEST(SoundMix, TheEngineIdlesInARaceAndOutsideOneSoundsOnlyWhileTheCartMoves)
{
    SoundScene scene = racing(0.0f);
    EXPECT_GT(engineMix(scene).gain, 0.3f) << "standing in a race";
    scene.racing = false;
    // Outside a race creeping at 0.4 m/s counts as standing, in either direction, while 2 m/s is
    // heard. The exact threshold between them is left open.
    const struct {
        float speed;
        bool heard;
    } cases[] = {{0.0f, false}, {0.4f, false}, {-0.4f, false}, {2.0f, true}, {-2.0f, true}, {30.0f, true}};
    for (const auto& c : cases) {
        scene.speed = c.speed;
        EXPECT_EQ(engineMix(scene).gain > 0.0f, c.heard) << c.speed << " m/s outside a race";
    }
    for (const LoopMix& mix : {engineMix(racing(33.333336f, 1.0f)), engineMix(racing(0.0f))})
        EXPECT_LE(mix.gain, 1.0f);
}

TEST(SoundMix, TheRumblePlaysOnlyWhileTheCartMovesOffTheRoad)
{
    // Both conditions are needed: off the road but standing is silent, and so is moving on the
    // road.
    const struct {
        bool offRoad;
        float speed;
        bool heard;
    } cases[] = {{true, 10.0f, true}, {true, -10.0f, true}, {true, 0.0f, false}, {false, 10.0f, false}};
    for (const auto& c : cases) {
        SoundScene scene = racing(c.speed);
        scene.offRoad = c.offRoad;
        EXPECT_EQ(rumbleMix(scene).gain > 0.0f, c.heard) << c.offRoad << " " << c.speed;
    }
    SoundScene slow = racing(8.0f), fast = racing(30.0f);
    slow.offRoad = fast.offRoad = true;
    EXPECT_GT(rumbleMix(fast).gain, rumbleMix(slow).gain);
    EXPECT_GT(rumbleMix(fast).pitch, rumbleMix(slow).pitch);
}

TEST(SoundMix, TheWhooshGrowsLouderAndHigherAsTheChopsticksCloseIn)
{
    SoundScene scene = racing(10.0f);
    EXPECT_EQ(whooshMix(scene).gain, 0.0f) << "not hunting";
    scene.chasing = true;
    // A gain of zero marks that there is no earlier distance yet. The first pass, at twice the
    // reach, therefore compares with nothing; the second, at the reach itself, must equal it.
    LoopMix farther{0.0f, 0.0f};
    // Ordered from far to near, since each mix is compared with the one before it.
    for (float distance : {2.0f * whooshReach, whooshReach, 20.0f, 10.0f, 3.0f, 0.0f}) {
        scene.chopsticksDistance = distance;
        const LoopMix mix = whooshMix(scene);
        EXPECT_GT(mix.gain, 0.0f) << distance << " m: they are heard while they hunt";
        EXPECT_LE(mix.gain, 1.0f);
        if (distance < whooshReach) {
            EXPECT_GT(mix.gain, farther.gain) << distance << " m";
            EXPECT_GT(mix.pitch, farther.pitch) << distance << " m";
        } else if (farther.gain > 0.0f) {
            EXPECT_EQ(mix, farther) << "at and beyond the reach the whoosh is at its faintest";
        }
        farther = mix;
    }
}

TEST(SoundMix, SlowMotionLowersEveryLoopsPitchByItsFactor)
{
    SoundScene scene = racing(20.0f, 1.0f);
    scene.offRoad = true;
    scene.chasing = true;
    scene.chopsticksDistance = 5.0f;
    SoundScene slow = scene;
    // Only the time scale differs between the two scenes, so any change in the mix comes from it:
    // the pitch drops to 0.3 of its value and the gain stays.
    slow.timeScale = 0.3f;
    for (auto mixOf : {engineMix, rumbleMix, whooshMix}) {
        EXPECT_FLOAT_EQ(mixOf(slow).pitch, 0.3f * mixOf(scene).pitch);
        EXPECT_EQ(mixOf(slow).gain, mixOf(scene).gain);
    }
}

TEST(SoundMix, VolumeStepsStayWithinZeroToAHundredAndUnmute)
{
    // A step is 10 and is added as it is, so 75 goes to 85, not to a round 80. A step either way
    // unmutes. The last two cases are the largest and smallest int: multiplied by 10 they would
    // overflow 32 bits, yet must end at 100 and 0.
    const struct {
        SoundSetting from;
        int steps;
        SoundSetting to;
    } cases[] = {
        {{80, false}, 1, {90, false}},  {{80, false}, -1, {70, false}}, {{90, false}, 3, {100, false}},
        {{10, false}, -2, {0, false}},  {{0, false}, -1, {0, false}},   {{50, true}, 1, {60, false}},
        {{50, true}, -1, {40, false}},  {{75, false}, 1, {85, false}},  {{80, false}, 2147483647, {100, false}},
        {{80, false}, -2147483647 - 1, {0, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepVolume(c.from, c.steps), c.to) << c.from.volume << " by " << c.steps;
    // Muting keeps the volume, so unmuting returns to the same 70.
    EXPECT_EQ(toggleMute({70, false}), (SoundSetting{70, true}));
    EXPECT_EQ(toggleMute({70, true}), (SoundSetting{70, false}));
}

TEST(SoundMix, MasterGainAndTheNoticeFollowTheSetting)
{
    // The gain is the square of the volume's fraction: 0.5 * 0.5 = 0.25 and 0.8 * 0.8 = 0.64. Mute
    // gives a gain of 0 whatever the volume and has its own words, while an unmuted volume of 0
    // still reads "Volume 0%".
    const struct {
        SoundSetting setting;
        float gain;
        std::string notice;
    } cases[] = {
        {{100, false}, 1.0f, "Volume 100%"}, {{50, false}, 0.25f, "Volume 50%"}, {{0, false}, 0.0f, "Volume 0%"},
        {{70, true}, 0.0f, "Sound off"},     {{80, false}, 0.64f, "Volume 80%"},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(masterGain(c.setting), c.gain) << c.notice;
        EXPECT_EQ(soundNotice(c.setting), c.notice);
    }
}

} // namespace
