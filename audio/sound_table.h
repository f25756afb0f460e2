#pragma once
// Every sound of the game and what plays it: the three loops that follow the
// race as it runs, and one table that says which sound each game event
// (platform/game_events.h) plays, how loud, when and where.
#include <cstdint>
#include <vector>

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
    Go,
    Lap,
    BestLap,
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

// A one-shot of a frame's events and how long it waits before it plays.
struct ScheduledSound {
    EventSound sound;
    float wait; // seconds of game time
};

// Seconds between the sounds of one event repeated within a frame: longer
// than the blip, so that taps falling in one long frame are heard one by one.
inline constexpr float repeatGap = 0.08f;

// The sounds of one frame's events, in their order: each waits its table
// delay, and one more repeatGap for every time its event came before it in
// the frame.
std::vector<ScheduledSound> scheduleSounds(const std::vector<GameEvent>& events);
