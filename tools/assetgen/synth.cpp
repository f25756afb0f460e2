/*
 * Makes a sound as a buffer of doubles, shapes it in place and writes it out as a 16-bit WAV. A
 * buffer starts silent and is filled by whiteNoise, by mix or by the caller; the filters,
 * normalise and fadeOut then change its samples, and only writeWav rounds them to integers. The
 * filters share filterEach, which feeds the samples in order to a lambda that holds the filter's
 * memory. The envelopes and the sine keep no state: each call turns a time in seconds into one
 * value.
 */
#include "assetgen/synth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double pi = 3.14159265358979323846;

// Runs step over every sample; a loop is run twice and the second pass kept.
template <typename Step>
void filterEach(Sound& sound, Wrap wrap, Step step) {
    // This pass only brings the state captured by step to where the loop's end leaves it. It
    // writes nothing back, so the second pass still reads unfiltered samples.
    if (wrap == Wrap::Loop)
        for (double sample : sound.samples) step(sample);
    for (double& sample : sound.samples) sample = step(sample);
}

}  // namespace

Sound::Sound(double seconds) : samples(static_cast<size_t>(std::lround(seconds * soundRate)), 0.0) {}

void Sound::mix(const Sound& other, double start, double gain) {
    const size_t offset = static_cast<size_t>(std::lround(start * soundRate));
    for (size_t i = 0; i < other.size() && offset + i < size(); ++i) samples[offset + i] += gain * other.samples[i];
}

void Sound::normalise(double peak) {
    double loudest = 0.0;
    for (double sample : samples) loudest = std::max(loudest, std::abs(sample));
    // A silent or empty sound stays as it is; scaling it would divide by zero.
    if (loudest > 0.0)
        for (double& sample : samples) sample *= peak / loudest;
}

void Sound::fadeOut(double seconds) {
    const size_t length = std::min(size(), static_cast<size_t>(std::lround(seconds * soundRate)));
    // i counts back from the end: with length 4 the last four samples are scaled by 0.75, 0.5,
    // 0.25 and 0.
    for (size_t i = 0; i < length; ++i)
        samples[size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(length);
}

double Noise::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Xorshift never turns a nonzero state into 0, so the result stays strictly between -1 and 1.
    return static_cast<double>(state) / 2147483648.0 - 1.0;
}

Sound whiteNoise(double seconds, uint32_t seed) {
    Sound sound(seconds);
    Noise noise(seed);
    for (double& sample : sound.samples) sample = noise.next();
    return sound;
}

void lowPass(Sound& sound, double cutoff, Wrap wrap) {
    const double a = 1.0 - std::exp(-2.0 * pi * cutoff / soundRate);
    double y = 0.0;
    filterEach(sound, wrap, [&](double x) { return y += a * (x - y); });
}

void highPass(Sound& sound, double cutoff, Wrap wrap) {
    const double a = 1.0 - std::exp(-2.0 * pi * cutoff / soundRate);
    double low = 0.0;
    filterEach(sound, wrap, [&](double x) {
        low += a * (x - low);
        return x - low;
    });
}

void bandPass(Sound& sound, double centre, double q, Wrap wrap) {
    // The band-pass of the audio cookbook, with 0 dB gain at its centre.
    const double w = 2.0 * pi * centre / soundRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0;
    const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    filterEach(sound, wrap, [&](double x) {
        // The x1 term is missing because its coefficient is zero; x1 is kept only to become x2.
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    });
}

double attackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    // With attack 0 this line is skipped, so nothing is divided by zero and the envelope starts at
    // 1.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double gate(double t, double start, double end, double fade) {
    if (t <= start || t >= end) return 0.0;
    // A gate shorter than two fades never reaches 1: from 0 to 1 with fade 1 it peaks at 0.5.
    return std::min({1.0, (t - start) / fade, (end - t) / fade});
}

double sine(double frequency, double t, double phase) { return std::sin(2.0 * pi * (frequency * t + phase)); }

double saturate(double x, double drive) { return std::tanh(drive * x) / std::tanh(drive); }

bool writeWav(const Sound& sound, const std::string& path, std::string& error) {
    std::vector<short> pcm(sound.size());
    for (size_t i = 0; i < sound.size(); ++i)
        pcm[i] = static_cast<short>(std::clamp(std::lround(sound.samples[i] * 32767.0), -32767L, 32767L));
    SF_INFO info{};
    info.samplerate = soundRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // After a failed open there is no handle, so the library is asked with null for its last
        // error.
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    const sf_count_t written = sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    sf_close(file);
    if (written != static_cast<sf_count_t>(pcm.size())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace assetgen
