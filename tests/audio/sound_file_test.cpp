// Reading sound files for playing: the game's own, other shapes libsndfile
// reads, and files that are not sounds the game can play.
#include "audio/sound_file.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/assets.h"
#include "platform/read_file.h"
#include "tests/support/game_dir.h"

namespace {

namespace fs = std::filesystem;

// A WAV of frames, each channel's sample given, written through libsndfile.
void writeWav(const std::string& path, int channels, int rate, const std::vector<short>& interleaved)
{
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A failed ASSERT returns from this helper only; the calling test runs on and fails again when
    // it reads the file.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // Counts frames, not samples: six values in two channels are three frames. An empty list
    // writes none and leaves a WAV without sound.
    sf_writef_short(file, interleaved.data(), static_cast<sf_count_t>(interleaved.size()) / channels);
    sf_close(file);
}

class SoundFile : public testing::Test {
protected:
    TempGameDir dir;
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
};

TEST_F(SoundFile, TheGamesOwnSoundReadsAsWritten)
{
    SoundData sound;
    std::string cause;
    // Read from the source tree, not from the temporary folder, so this checks the very file the
    // game ships.
    ASSERT_TRUE(readSoundFile(sourceDir() + "/" + soundFolder + "blip.wav", sound, cause)) << cause;
    EXPECT_EQ(sound.rate, 22050);
    EXPECT_EQ(sound.samples.size(), 1323u); // 60 ms
}

TEST_F(SoundFile, ChannelsAreMixedDownToOne)
{
    // Each frame becomes the mean of its channels: (1000 + 3000) / 2 = 2000 and (-2000 + 2000) / 2
    // = 0. The last frame sums to 65534, which would overflow if the sum were kept in 16 bits.
    writeWav(path("stereo.wav"), 2, 44100, {1000, 3000, -2000, 2000, 32767, 32767});
    SoundData sound;
    std::string cause;
    ASSERT_TRUE(readSoundFile(path("stereo.wav"), sound, cause)) << cause;
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.samples, (std::vector<int16_t>{2000, 0, 32767}));
}

TEST_F(SoundFile, WhatIsNoPlayableSoundSaysWhy)
{
    dir.write("text.wav", "not a sound at all, just some words");
    writeWav(path("empty.wav"), 1, 22050, {});
    // It does hold samples, so it is the rate of 1000 that gets it refused.
    writeWav(path("slow.wav"), 1, 1000, {1, 2, 3});
    fs::create_directory(path("folder.wav"));
    // Opening a pipe for reading normally waits for a writer, and none comes here: the reader has
    // to turn it down without blocking.
    mkfifo(path("pipe.wav").c_str(), 0600);
    // One byte over the limit, the smallest size that must be refused.
    std::ofstream(path("large.wav"), std::ios::binary) << std::string(soundFileLimit + 1, '\0');
    const struct {
        const char* name;
        std::string cause; // empty: libsndfile's own words
    } cases[] = {
        {"missing.wav", "cannot open the file"},
        {"folder.wav", "it is not a regular file"},
        {"pipe.wav", "it is not a regular file"},
        {"large.wav", "it is larger than " + std::to_string(soundFileLimit) + " bytes"},
        {"empty.wav", "it holds no sound the game can play"},
        {"slow.wav", "it holds no sound the game can play"},
        {"text.wav", ""},
    };
    for (const auto& c : cases) {
        SoundData sound;
        std::string cause;
        EXPECT_FALSE(readSoundFile(path(c.name), sound, cause)) << c.name;
        // A refused file must leave no samples behind for a caller to play.
        EXPECT_TRUE(sound.samples.empty()) << c.name;
        if (c.cause.empty()) {
            EXPECT_FALSE(cause.empty()) << c.name;
        } else {
            EXPECT_EQ(cause, c.cause) << c.name;
        }
    }
}

} // namespace
