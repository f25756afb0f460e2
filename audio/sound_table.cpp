#include "audio/sound_table.h"

#include <array>
#include <cstddef>

static constexpr std::array<const char*, soundCount> files = {
    "engine.wav", "rumble.wav",   "whoosh.wav",    "clack.wav",     "blip.wav",
    "struggle_won.wav", "struggle_lost.wav", "game_over.wav", "new_best.wav", "countdown.wav", "go.wav",
    "lap.wav",    "best_lap.wav",
    "place.wav",  "remove.wav",   "undo.wav",      "redo.wav",      "refused.wav",
};

const char* soundFile(Sound sound) { return files[static_cast<size_t>(sound)]; }

bool loops(Sound sound) { return sound == Sound::Engine || sound == Sound::Rumble || sound == Sound::Whoosh; }

// In the order of GameEvent. A lost struggle plays its fall at once; a new
// record's jingle waits until the fall is over, while "New best!" fades in;
// the GAME OVER sting comes when the carry ends and the race with it.
static constexpr std::array<EventSound, static_cast<size_t>(GameEvent::Count)> table = {{
    {Sound::Clack, 1.0f, 0.0f, SoundPlace::Chopsticks},      // Grab
    {Sound::Blip, 0.6f, 0.0f, SoundPlace::Listener},         // TapCounted
    {Sound::StruggleWon, 0.8f, 0.0f, SoundPlace::Listener},  // StruggleWon
    {Sound::StruggleLost, 0.8f, 0.0f, SoundPlace::Listener}, // StruggleLost
    {Sound::GameOver, 0.9f, 0.0f, SoundPlace::Listener},     // GameOver
    {Sound::NewBest, 0.8f, 0.75f, SoundPlace::Listener},     // NewRecord
    {Sound::Place, 0.7f, 0.0f, SoundPlace::Listener},        // TilePlaced
    {Sound::Remove, 0.7f, 0.0f, SoundPlace::Listener},       // TileRemoved
    {Sound::Undo, 0.6f, 0.0f, SoundPlace::Listener},         // EditUndone
    {Sound::Redo, 0.6f, 0.0f, SoundPlace::Listener},         // EditRedone
    {Sound::Refused, 0.6f, 0.0f, SoundPlace::Listener},      // ActionRefused
    {Sound::Countdown, 0.8f, 0.0f, SoundPlace::Listener},    // CountdownBeep
    {Sound::Go, 0.8f, 0.0f, SoundPlace::Listener},           // CountdownGo
    {Sound::Lap, 0.7f, 0.0f, SoundPlace::Listener},          // LapCounted
    {Sound::BestLap, 0.7f, 0.3f, SoundPlace::Listener},      // NewBestLap: after the lap's chime
}};

const EventSound& eventSound(GameEvent event) { return table[static_cast<size_t>(event)]; }

std::vector<ScheduledSound> scheduleSounds(const std::vector<GameEvent>& events)
{
    std::array<int, static_cast<size_t>(GameEvent::Count)> earlier{};
    std::vector<ScheduledSound> sounds;
    for (GameEvent event : events) {
        const EventSound& sound = eventSound(event);
        const int before = earlier[static_cast<size_t>(event)]++;
        sounds.push_back({sound, sound.delay + repeatGap * static_cast<float>(before)});
    }
    return sounds;
}
