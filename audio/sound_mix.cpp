/*
 * Turns the scene into a gain and pitch for each loop, and the player's volume setting into a
 * master gain. The loop functions reduce speed or distance to a fraction clamped to 0 to 1 and
 * build both figures from it. Nothing is kept between calls: the setting functions change their
 * own copy and return it.
 */
#include "audio/sound_mix.h"

#include <algorithm>
#include <cmath>

// How fast the cart goes, 0 standing to 1 at top speed either way.
static float revs(const SoundScene& scene) { return std::clamp(std::abs(scene.speed) / scene.maxSpeed, 0.0f, 1.0f); }

// Below this the cart counts as standing, m/s.
static constexpr float standing = 0.5f;

LoopMix engineMix(const SoundScene& scene)
{
    const float rev = revs(scene);
    const float pitch = (0.7f + 1.2f * rev + 0.1f * scene.throttle) * scene.timeScale;
    // Full throttle at top speed gives 0.9, so the sum stays below 1.
    const float gain = 0.45f + 0.25f * scene.throttle + 0.2f * rev;
    if (scene.racing)
        return {gain, pitch};
    // Outside a race the engine fades out as the cart comes to a stop.
    const float moving = std::clamp((std::abs(scene.speed) - standing) / (2.0f * standing), 0.0f, 1.0f);
    // The fade is 0 up to 0.5 m/s, half at 1 m/s and full from 1.5 m/s.
    return {gain * moving, pitch};
}

LoopMix rumbleMix(const SoundScene& scene)
{
    if (!scene.offRoad || std::abs(scene.speed) < standing)
        return {0.0f, scene.timeScale};
    const float rev = revs(scene);
    return {0.3f + 0.6f * rev, (0.8f + 0.4f * rev) * scene.timeScale};
}

LoopMix whooshMix(const SoundScene& scene)
{
    if (!scene.chasing)
        return {0.0f, scene.timeScale};
    const float closeness = std::clamp(1.0f - scene.chopsticksDistance / whooshReach, 0.0f, 1.0f);
    // At 15 m closeness is 0.5, so gain is 0.315 and pitch 1.025 before time scaling. Beyond
    // whooshReach the gain stays at 0.12 while the chase lasts.
    return {0.12f + 0.78f * closeness * closeness, (0.75f + 0.55f * closeness) * scene.timeScale};
}

SoundSetting stepVolume(SoundSetting setting, int steps)
{
    // Worked out in 64 bits so that a large step count cannot overflow before the clamp.
    const int64_t volume = int64_t{setting.volume} + int64_t{steps} * volumeStep;
    setting.volume = static_cast<int32_t>(std::clamp<int64_t>(volume, 0, 100));
    setting.muted = false;
    return setting;
}

SoundSetting toggleMute(SoundSetting setting)
{
    setting.muted = !setting.muted;
    return setting;
}

float masterGain(const SoundSetting& setting)
{
    if (setting.muted)
        return 0.0f;
    const float level = static_cast<float>(std::clamp(setting.volume, 0, 100)) / 100.0f;
    return level * level;
}

std::string soundNotice(const SoundSetting& setting)
{
    if (setting.muted)
        return "Sound off";
    return "Volume " + std::to_string(setting.volume) + "%";
}
