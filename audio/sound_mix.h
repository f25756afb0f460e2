#pragma once
// How loud and how high the loops play, worked out from what the game is
// doing: pure functions of plain values, so the mix is tested without a
// sound device. A pitch of 1 plays a sound as it was made.
#include <cstdint>
#include <string>

// What the loops follow, as the shell gathers it each frame.
struct SoundScene {
    float speed = 0.0f;       // the cart's, m/s, signed
    float maxSpeed = 1.0f;    // m/s, > 0
    float throttle = 0.0f;    // 1 while the player holds throttle or reverse, else 0
    bool racing = false;      // a race is on
    bool offRoad = false;     // the cart's wheels are on an empty cell, on the ground
    bool chasing = false;     // the chopsticks hunt the cart: a race, before their grab is made
    float chopsticksDistance = 0.0f; // metres across the ground from the cart to the point they hover over
    float timeScale = 1.0f;   // 1, or the slow-motion factor: every pitch is scaled by it
};

struct LoopMix {
    float gain = 0.0f;  // 0 to 1, before the master volume; 0 stops the loop
    float pitch = 1.0f; // > 0

    bool operator==(const LoopMix&) const = default;
};

// The engine: pitch rises with speed (0.7 standing, 1.9 at top speed) and a
// little with the throttle; in a race it always runs, louder with throttle and
// speed; outside a race only while the cart moves.
LoopMix engineMix(const SoundScene& scene);
// Off the road: plays while the cart moves over an empty cell, louder and
// a little higher the faster it goes.
LoopMix rumbleMix(const SoundScene& scene);
// The chopsticks: silent unless they hunt the cart; louder and higher the
// closer they hover, full once they hover on it.
LoopMix whooshMix(const SoundScene& scene);

// The distance at which the chopsticks' whoosh is faintest, metres.
inline constexpr float whooshReach = 30.0f;

// The master volume as the player sets it: 0 to 100 in steps of 10, and mute.
struct SoundSetting {
    int32_t volume = 80; // per cent
    bool muted = false;

    bool operator==(const SoundSetting&) const = default;
};
inline constexpr int32_t volumeStep = 10; // per cent a press of - or + moves

// The volume moved by steps presses of + (negative for -), kept within 0 to
// 100; a change of volume also unmutes.
SoundSetting stepVolume(SoundSetting setting, int steps);
SoundSetting toggleMute(SoundSetting setting);
// The gain the listener hears everything through: 0 when muted, else the
// volume's square (so each step sounds about as large as the last).
float masterGain(const SoundSetting& setting);
// What the HUD or the status line shows after a change: "Volume 70%" or "Sound off".
std::string soundNotice(const SoundSetting& setting);
