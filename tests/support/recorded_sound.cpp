/*
 * Measures recorded sound, so that tests can check what was heard by numbers. A file is read into
 * one channel of samples, and each measurement takes a stretch in seconds, which span turns into
 * sample indices cut to the recording. Loudness, strongest frequency, first sudden noise and the
 * level of one tone over time are worked out directly from the samples. The levels from toneLevels
 * can go on to countBursts, which counts separate sounds.
 */
#include "tests/support/recorded_sound.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

static constexpr double pi = 3.14159265358979323846;

Recording Recording::read(const std::string& path)
{
    Recording recording;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // A file that cannot be opened gives a recording without samples.
    if (file == nullptr)
        return recording;
    std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    recording.rate = info.samplerate;
    // Sized by the frames really read, which can be fewer than the header promises.
    recording.samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)));
    for (size_t i = 0; i < recording.samples.size(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < info.channels; ++c)
            sum += frames[i * static_cast<size_t>(info.channels) + static_cast<size_t>(c)];
        // The channels are averaged: 0.2 and 0.4 become 0.3.
        recording.samples[i] = sum / static_cast<float>(info.channels);
    }
    return recording;
}

// The sample indices of a stretch, within the recording.
static std::pair<size_t, size_t> span(const Recording& recording, double start, double end)
{
    // At a rate of 48000, 0.5 s is index 24000; times outside the recording move to its nearest
    // end.
    auto at = [&](double t) {
        return static_cast<size_t>(std::clamp(t * recording.rate, 0.0, static_cast<double>(recording.samples.size())));
    };
    return {at(start), at(end)};
}

double Recording::rms(double start, double end) const
{
    const auto [from, to] = span(*this, start, end);
    // An empty or reversed stretch counts as silence, and the division below never meets zero.
    if (to <= from)
        return 0.0;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

double Recording::dominantFrequency(double start, double end, double low, double high) const
{
    const auto [from, to] = span(*this, start, end);
    const size_t n = to > from ? to - from : 0;
    std::vector<double> windowed(n);
    // A Hann window fades the stretch in and out, so that its cut edges do not spread power over
    // other frequencies.
    for (size_t i = 0; i < n; ++i)
        windowed[i] = samples[from + i] * (0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(i) / static_cast<double>(n)));
    double best = 0.0, bestPower = -1.0;
    // Tries frequencies 0.25 Hz apart. The lowest wins a tie, so an empty stretch, with no power
    // anywhere, returns low.
    for (double f = low; f <= high; f += 0.25) {
        // One bin of the transform, by the rotation of a phasor.
        const double step = 2.0 * pi * f / rate;
        const double c = std::cos(step), s = std::sin(step);
        double re = 0.0, im = 0.0, pr = 1.0, pi_ = 0.0;
        for (double x : windowed) {
            re += x * pr;
            im -= x * pi_;
            // pi_ needs the old pr, so the new one waits in next. Turning the phasor saves a sine
            // and a cosine for each sample.
            const double next = pr * c - pi_ * s;
            pi_ = pr * s + pi_ * c;
            pr = next;
        }
        const double power = re * re + im * im;
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

double Recording::onset(double start, double end, double ratio, double floor) const
{
    const auto [from, to] = span(*this, start, end);
    const size_t window = static_cast<size_t>(rate / 200); // 5 ms: longer than a period of the engine's hum
    // The second difference keeps what changes fast: it weighs a partial by
    // the square of its frequency, so a knock stands far out of a hum.
    std::vector<double> energies;
    // The second difference reaches two samples back, so index 2 is the earliest start.
    const size_t first = std::max<size_t>(from, 2);
    for (size_t i = first; i + window <= to; i += window) {
        double energy = 0.0;
        for (size_t k = i; k < i + window; ++k) {
            const double d = samples[k] - 2.0 * samples[k - 1] + samples[k - 2];
            energy += d * d;
        }
        energies.push_back(energy / static_cast<double>(window));
    }
    const size_t quiet = std::min<size_t>(energies.size(), 20); // the first 100 ms
    if (quiet == 0)
        return -1.0;
    // The loudest opening window sets the base, so the stretch should begin before the sound
    // looked for. With a silent opening the base is 0, and floor alone decides.
    const double base = *std::max_element(energies.begin(), energies.begin() + static_cast<long>(quiet));
    for (size_t w = quiet; w < energies.size(); ++w)
        if (energies[w] > ratio * base && energies[w] > floor)
            return static_cast<double>(first + w * window) / rate;
    return -1.0;
}

std::vector<double> Recording::toneLevels(double start, double end, double frequency) const
{
    const auto [from, to] = span(*this, start, end);
    const size_t window = static_cast<size_t>(rate / 100); // 10 ms
    std::vector<double> levels;
    for (size_t i = from; i + window <= to; i += window) {
        double re = 0.0, im = 0.0;
        for (size_t k = 0; k < window; ++k) {
            const double phase = 2.0 * pi * frequency * static_cast<double>(k) / rate;
            re += samples[i + k] * std::cos(phase);
            im += samples[i + k] * std::sin(phase);
        }
        // The scale gives the tone's amplitude, whatever its phase: a sine of height 0.5 with
        // whole periods in the window gives 0.5.
        levels.push_back(2.0 * std::sqrt(re * re + im * im) / static_cast<double>(window));
    }
    return levels;
}

int countBursts(const std::vector<double>& levels, double threshold)
{
    int bursts = 0;
    bool inBurst = false;
    for (double level : levels) {
        if (!inBurst && level > threshold) {
            ++bursts;
            inBurst = true;
        } else if (inBurst && level < threshold * 0.5) {
            // A burst ends only below half the threshold, so a wavering level is not counted
            // twice. With threshold 0.1, the levels 0.2, 0.07, 0.12, 0.04, 0.15 make two bursts.
            inBurst = false;
        }
    }
    return bursts;
}
