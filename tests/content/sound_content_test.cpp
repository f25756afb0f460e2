// The shipped sounds: every one the game plays is generated, small and
// clean: mono 16-bit WAV at the generator's rate, short, loud enough and
// never clipped; loops join without a seam, one-shots start and end in
// silence, and the engine's strongest partial is the one its pitch follows.
#include "assetgen/sounds.h"
#include "audio/sound_file.h"
#include "audio/sound_table.h"
#include "game_import.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace {

struct Samples {
    std::vector<double> values; // -1 to 1
    int rate = 0;
};

Samples read(Sound sound)
{
    SoundData data;
    std::string cause;
    EXPECT_TRUE(readSoundFile(content::assetRoot() + assetgen::soundSubfolder + soundFile(sound), data, cause))
        << soundFile(sound) << ": " << cause;
    Samples samples;
    samples.rate = data.rate;
    for (int16_t value : data.samples)
        samples.values.push_back(value / 32768.0);
    return samples;
}

std::vector<Sound> allSounds()
{
    std::vector<Sound> sounds;
    for (int s = 0; s < soundCount; ++s)
        sounds.push_back(static_cast<Sound>(s));
    return sounds;
}

TEST(SoundContent, EverySoundTheGamePlaysIsGeneratedSmallAndClean)
{
    const std::vector<std::string> generated = assetgen::soundFiles();
    for (Sound sound : allSounds()) {
        SCOPED_TRACE(soundFile(sound));
        EXPECT_NE(std::find(generated.begin(), generated.end(), soundFile(sound)), generated.end());
        SF_INFO info{};
        SNDFILE* file = sf_open((content::assetRoot() + assetgen::soundSubfolder + soundFile(sound)).c_str(), SFM_READ,
                                &info);
        ASSERT_NE(file, nullptr);
        sf_close(file);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.samplerate, assetgen::soundRate);
        EXPECT_LE(info.frames, 2 * assetgen::soundRate) << "at most two seconds";
        const Samples samples = read(sound);
        double peak = 0.0;
        for (double value : samples.values)
            peak = std::max(peak, std::abs(value));
        EXPECT_GT(peak, 0.4);
        EXPECT_LT(peak, 0.95);
    }
}

// From the last sample to the first, a loop steps no further than it does
// from sample to sample within itself.
TEST(SoundContent, LoopsJoinWithoutASeam)
{
    for (Sound sound : {Sound::Engine, Sound::Rumble, Sound::Whoosh}) {
        SCOPED_TRACE(soundFile(sound));
        const std::vector<double> v = read(sound).values;
        ASSERT_GT(v.size(), 1000u);
        double sum = 0.0;
        for (size_t i = 1; i < v.size(); ++i)
            sum += (v[i] - v[i - 1]) * (v[i] - v[i - 1]);
        const double typicalStep = std::sqrt(sum / static_cast<double>(v.size() - 1));
        EXPECT_LT(std::abs(v.front() - v.back()), 3.0 * typicalStep);
    }
}

TEST(SoundContent, OneShotsStartAndEndInSilence)
{
    for (Sound sound : allSounds()) {
        if (loops(sound))
            continue;
        SCOPED_TRACE(soundFile(sound));
        const std::vector<double> v = read(sound).values;
        ASSERT_GT(v.size(), 100u);
        EXPECT_LT(std::abs(v.front()), 0.01);
        EXPECT_LT(std::abs(v.back()), 0.001);
    }
}

// The game's pitch for the engine is a multiple of this partial: the
// recorded race's test hears it there.
TEST(SoundContent, TheEnginesStrongestPartialIsItsFundamental)
{
    const Samples engine = read(Sound::Engine);
    double best = 0.0, bestPower = 0.0;
    for (double f = 20.0; f <= 1000.0; f += 1.0) {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < engine.values.size(); ++i) {
            const double phase = 2.0 * 3.14159265358979323846 * f * static_cast<double>(i) / engine.rate;
            re += engine.values[i] * std::cos(phase);
            im += engine.values[i] * std::sin(phase);
        }
        if (re * re + im * im > bestPower) {
            bestPower = re * re + im * im;
            best = f;
        }
    }
    EXPECT_EQ(best, assetgen::engineFundamental);
}

}  // namespace
