#pragma once
// A small kit for making the game's sounds: mono sample buffers at the
// game's rate, oscillators, envelopes, filters and a WAV writer. Everything
// is computed in double precision from fixed seeds, so the same program
// writes the same bytes on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int soundRate = 22050; // samples per second, every sound

// A mono sound, samples in -1 to 1.
struct Sound {
    std::vector<double> samples;

    explicit Sound(double seconds);
    size_t size() const { return samples.size(); }
    double seconds() const { return static_cast<double>(samples.size()) / soundRate; }
    // Adds other into this one from start seconds on (what falls past the end is dropped).
    void mix(const Sound& other, double start = 0.0, double gain = 1.0);
    // Scales every sample so that the loudest reaches peak.
    void normalise(double peak);
    // The last seconds fall linearly to silence.
    void fadeOut(double seconds);
};

// Deterministic white noise in -1 to 1 (xorshift; the same for the same seed).
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    double next();

private:
    uint32_t state;
};

// A sound of white noise from seed.
Sound whiteNoise(double seconds, uint32_t seed);

// Filters, in place. A looped sound is filtered round the loop: the filter
// runs over it twice and keeps the second pass, so its end leads into its
// start as its middle does and the loop has no seam.
enum class Wrap { Once, Loop };
void lowPass(Sound& sound, double cutoff, Wrap wrap);   // one pole, Hz
void highPass(Sound& sound, double cutoff, Wrap wrap);  // one pole, Hz
void bandPass(Sound& sound, double centre, double q, Wrap wrap); // two poles, 0 dB at the centre

// Envelopes: an attack from 0 to 1 over attack seconds, then exp(-t / decay).
double attackDecay(double t, double attack, double decay);
// 1 inside [start, end] with linear ramps of fade seconds at both ends, 0 outside.
double gate(double t, double start, double end, double fade);

// A sine at frequency Hz with the given phase (cycles) at time t seconds.
double sine(double frequency, double t, double phase = 0.0);

// Soft saturation of x (tanh with the given drive, scaled back to ±1 at ±1).
double saturate(double x, double drive);

// Writes the sound as a 16-bit mono WAV at soundRate through libsndfile,
// each sample rounded to the nearest step and clamped. Returns false and fills
// error when the file cannot be written.
bool writeWav(const Sound& sound, const std::string& path, std::string& error);

}  // namespace assetgen
