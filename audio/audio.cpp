#include "audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "audio/sound_file.h"

static_assert(static_cast<int>(Sound::Engine) == 0 && static_cast<int>(Sound::Rumble) == 1 &&
              static_cast<int>(Sound::Whoosh) == 2, "the loops' sources are the table's first sounds");

// Sounds placed in the world are heard at full strength within this distance
// and fade with the inverse of it beyond, metres.
static constexpr float referenceDistance = 10.0f;

// While the sound system looks for a device, its libraries (OpenAL's own
// log, ALSA's) may complain on standard error; the player gets one line from
// the game instead.
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && nowhere >= 0)
            dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            close(nowhere);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

Audio::Audio(const std::string& folder, AudioOutput output)
{
    if (!open(output)) {
        std::cerr << "No audio device: playing without sound" << std::endl;
        return;
    }
    loadSounds(folder);
    makeSources();
}

// The loopback extension's entry points, looked up at run time as OpenAL
// offers its extensions; null when the library has none.
static LPALCLOOPBACKOPENDEVICESOFT loopbackOpen()
{
    return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

static LPALCRENDERSAMPLESSOFT renderSamples()
{
    return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
}

bool Audio::open(AudioOutput output)
{
    QuietStandardError quiet;
    loopback = output == AudioOutput::Loopback;
    const LPALCLOOPBACKOPENDEVICESOFT openLoopback = loopback ? loopbackOpen() : nullptr;
    device = loopback ? (openLoopback ? openLoopback(nullptr) : nullptr) : alcOpenDevice(nullptr);
    if (device == nullptr)
        return false;
    // The loopback device mixes to the format it is told, without HRTF, as a plain stereo output would.
    const ALCint loopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, loopbackRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    context = alcCreateContext(device, loopback ? loopbackFormat : nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr)
            alcDestroyContext(context);
        context = nullptr;
        alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

void Audio::loadSounds(const std::string& folder)
{
    for (int i = 0; i < soundCount; ++i) {
        const std::string path = folder + soundFile(static_cast<Sound>(i));
        SoundData data;
        std::string cause;
        if (!readSoundFile(path, data, cause)) {
            std::cerr << "Could not load sound " << path << ": " << cause << "; playing on without it" << std::endl;
            continue;
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, data.samples.data(),
                     static_cast<ALsizei>(data.samples.size() * sizeof(int16_t)), data.rate);
        if (alGetError() != AL_NO_ERROR) {
            std::cerr << "Could not load sound " << path << ": the sound device refused it; playing on without it"
                      << std::endl;
            alDeleteBuffers(1, &buffer);
            continue;
        }
        buffers[static_cast<size_t>(i)] = buffer;
    }
}

void Audio::makeSources()
{
    alGenSources(static_cast<ALsizei>(loopSources.size()), loopSources.data());
    alGenSources(poolSize, pool.data());
    for (size_t i = 0; i < loopSources.size(); ++i) {
        const ALuint source = loopSources[i];
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers[i])); // the loops are the table's first sounds
        alSourcei(source, AL_LOOPING, AL_TRUE);
        alSourcef(source, AL_GAIN, 0.0f);
        alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
    }
    for (ALuint source : pool)
        alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
}

Audio::~Audio()
{
    if (context == nullptr)
        return;
    alSourceStopv(poolSize, pool.data());
    alSourceStopv(static_cast<ALsizei>(loopSources.size()), loopSources.data());
    alDeleteSources(poolSize, pool.data());
    alDeleteSources(static_cast<ALsizei>(loopSources.size()), loopSources.data());
    for (ALuint buffer : buffers)
        if (buffer != 0)
            alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

bool Audio::render(float* samples, int frames)
{
    const LPALCRENDERSAMPLESSOFT renderInto = loopback && heard() ? renderSamples() : nullptr;
    if (renderInto == nullptr)
        return false;
    renderInto(device, samples, frames);
    return true;
}

void Audio::setListener(const glm::mat4& view)
{
    if (!heard())
        return;
    // The view's inverse carries the eye into the world: its columns are the
    // camera's right, up and backward axes and its place.
    const glm::mat4 eye = glm::inverse(view);
    const glm::vec3 at = -glm::vec3(eye[2]);
    const glm::vec3 up = glm::vec3(eye[1]);
    const float orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, eye[3].x, eye[3].y, eye[3].z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void Audio::setMasterGain(float gain)
{
    if (heard())
        alListenerf(AL_GAIN, gain);
}

void Audio::setLoop(Sound loop, const LoopMix& mix, const glm::vec3& position)
{
    const size_t i = static_cast<size_t>(loop);
    if (!heard() || !loops(loop) || buffers[i] == 0)
        return;
    const ALuint source = loopSources[i];
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
    alSourcef(source, AL_PITCH, mix.pitch);
    alSourcef(source, AL_GAIN, mix.gain);
    // Paused only once it has faded to nothing over a frame, so it never stops with a click.
    if (mix.gain > 0.0f && state != AL_PLAYING)
        alSourcePlay(source);
    else if (mix.gain <= 0.0f && loopGains[i] <= 0.0f && state == AL_PLAYING)
        alSourcePause(source);
    loopGains[i] = mix.gain;
}

void Audio::play(Sound sound, float gain, bool relative, const glm::vec3& position)
{
    const ALuint buffer = buffers[static_cast<size_t>(sound)];
    if (!heard() || buffer == 0 || loops(sound))
        return;
    // The first idle source after the last one started; else the one started longest ago.
    int chosen = nextInPool;
    for (int k = 0; k < poolSize; ++k) {
        const int i = (nextInPool + k) % poolSize;
        ALint state = AL_STOPPED;
        alGetSourcei(pool[static_cast<size_t>(i)], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            chosen = i;
            break;
        }
    }
    nextInPool = (chosen + 1) % poolSize;
    const ALuint source = pool[static_cast<size_t>(chosen)];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    const glm::vec3 at = relative ? glm::vec3(0.0f) : position;
    alSource3f(source, AL_POSITION, at.x, at.y, at.z);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, oneShotPitch);
    alSourcePlay(source);
}

void Audio::setOneShotPitch(float pitch)
{
    if (!heard() || pitch == oneShotPitch)
        return;
    oneShotPitch = pitch;
    for (ALuint source : pool)
        alSourcef(source, AL_PITCH, pitch);
}
