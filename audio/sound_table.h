#pragma once
// Every sound of the game and what plays it: the three loops that follow the
// race as it runs, and one table that says which sound each game event
// (platform/game_events.h) plays, how loud, when and where.
#include <cstdint>

#include "platform/game_events.h"

enum class Sound : uint8_t {
    // Loops, playing while their mix (audio/sound_mix.h) is above silence.
    Engine,
    Rumble,  // off the road
    Whoosh,  // the chopsticks closing in
    // One-shots.
    Clack,
    Blip,
    StruggleWon,
    StruggleLost,
    GameOver,
    NewBest,
    Countdown,
    Place,
    Remove,
    Undo,
    Redo,
    Refused,
    Count // not a sound: how many there are
};
inline constexpr int soundCount = static_cast<int>(Sound::Count);

// The sound's file in the sound folder ("engine.wav"); every sound has its own.
const char* soundFile(Sound sound);
// Whether the sound plays as a loop (the engine, the rumble, the whoosh).
bool loops(Sound sound);

// Where a one-shot sounds from.
enum class SoundPlace : uint8_t {
    Listener,   // in the player's ears, wherever the camera is
    Cart,       // at the cart
    Chopsticks, // at the chopsticks, above and behind the cart
};

// What one event plays.
struct EventSound {
    Sound sound;
    float gain;       // 0 to 1, before the master volume
    float delay;      // seconds of game time after the event: lets it follow a sound it would clash with
    SoundPlace place;
};

// The event's entry of the table; every event has exactly one.
const EventSound& eventSound(GameEvent event);
