#pragma once
// The game's sound: the one owner of the OpenAL device and context, of one
// buffer per sound of the table (audio/sound_table.h) and of the sources
// that play them: one per loop, and a small pool for the one-shots. Made
// once at start-up, released once, in the reverse order of making: sources,
// buffers, context, device. OpenAL mixes on its own thread; nothing here
// waits for it, and every file is read when the object is made.
//
// Without a sound device the game plays silent: the constructor prints
// "No audio device: playing without sound" on standard error, and every
// call below does nothing. A sound file that cannot be read prints one line
// naming it, and that sound stays silent.
//
// A loopback output (tools and tests) plays nothing by itself: OpenAL mixes
// only when render() asks, so a recording follows the game's clock, not the
// wall clock.
#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "audio/sound_mix.h"
#include "audio/sound_table.h"

using ALuint = unsigned int;
struct ALCdevice_struct;
struct ALCcontext_struct;

// Where the mix goes: the system's default sound device (the game), or
// OpenAL's loopback device, mixed on demand by Audio::render.
enum class AudioOutput { Device, Loopback };

class Audio {
public:
    // Opens the sound output and reads every sound of the table from folder
    // ("Assets/Sounds/").
    explicit Audio(const std::string& folder, AudioOutput output = AudioOutput::Device);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // A device is open: the game is heard.
    bool heard() const { return context != nullptr; }
    // The sounds that were read (a missing one plays as silence).
    bool loaded(Sound sound) const { return buffers[static_cast<size_t>(sound)] != 0; }
    // The loopback output's format: interleaved stereo floats at this rate.
    static constexpr int loopbackRate = 44100; // sample frames per second
    static constexpr int loopbackChannels = 2;
    // Loopback only: mixes the next frames sample frames of everything playing
    // into samples (frames x loopbackChannels floats, -1 to 1). False, with
    // samples untouched, for the device or when nothing is heard.
    bool render(float* samples, int frames);

    // The ears: at the eye of view (a camera's view matrix), facing as it faces.
    void setListener(const glm::mat4& view);
    // The gain everything is heard through (audio/sound_mix.h masterGain).
    void setMasterGain(float gain);
    // A loop's mix this frame, sounding from position (metres). A gain of 0
    // for two frames in a row pauses it; a gain above 0 plays it on.
    void setLoop(Sound loop, const LoopMix& mix, const glm::vec3& position);
    // Starts a one-shot at gain, sounding in the listener's ears (relative)
    // or from position. When every source of the pool is busy, the one
    // started longest ago makes way.
    void play(Sound sound, float gain, bool relative, const glm::vec3& position);
    // The pitch of every one-shot, playing or to come (slow motion's factor, or 1).
    void setOneShotPitch(float pitch);

private:
    static constexpr int poolSize = 12;

    ALCdevice_struct* device = nullptr;   // OpenAL's ALCdevice
    ALCcontext_struct* context = nullptr; // OpenAL's ALCcontext
    std::array<ALuint, soundCount> buffers{};  // 0 for a sound that was not read
    std::array<ALuint, 3> loopSources{};        // Engine, Rumble, Whoosh: the table's first sounds
    std::array<float, 3> loopGains{};           // each loop's gain last frame
    std::array<ALuint, poolSize> pool{};
    int nextInPool = 0;                          // the source started longest ago
    float oneShotPitch = 1.0f;

    bool loopback = false;

    bool open(AudioOutput output);
    void loadSounds(const std::string& folder);
    void makeSources();
};
