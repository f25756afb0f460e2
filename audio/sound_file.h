#pragma once
// Reading a sound file for playing: any format libsndfile reads (the game's
// own are 16-bit mono WAV), from a regular file of at most soundFileLimit
// bytes (platform/read_file.h), its channels mixed down to one, since only a
// mono sound can sound from a place.
#include <cstdint>
#include <string>
#include <vector>

struct SoundData {
    std::vector<int16_t> samples; // mono
    int32_t rate = 0;             // samples per second
};

// Reads the sound file at path into sound. On failure sound is empty, the
// result false and cause says why in a few words ("cannot open the file",
// "it holds no sound", the decoder's own words).
bool readSoundFile(const std::string& path, SoundData& sound, std::string& cause);

// Reads a whole sound file already in memory, as readSoundFile does.
bool decodeSound(const std::string& bytes, SoundData& sound, std::string& cause);
