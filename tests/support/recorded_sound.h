#pragma once
// Measuring a recording of what the game played: a WAV file read through
// libsndfile, its channels mixed to one, and the few measures the sound tests
// take of it, each over a stretch of time given in seconds from its start.
#include <string>
#include <vector>

struct Recording {
    std::vector<float> samples; // mono, -1 to 1
    int rate = 0;               // samples per second

    // Reads path; an unreadable file gives no samples and rate 0.
    static Recording read(const std::string& path);
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }

    // Root mean square of the samples from start to end.
    double rms(double start, double end) const;
    // The frequency of the strongest partial between low and high Hz (to a
    // quarter hertz) from start to end, through a Hann window.
    double dominantFrequency(double start, double end, double low, double high) const;
    // When a sharp sound with most of its energy above a few kHz (a knock, a
    // click) first starts between start and end: the first 5 ms after the
    // stretch's first 100 ms whose high band carries more than ratio times the
    // loudest 5 ms of those 100 ms, and more than floor. Negative when none does.
    double onset(double start, double end, double ratio, double floor) const;
    // Level of one frequency, Hz, over 10 ms steps from start to end.
    std::vector<double> toneLevels(double start, double end, double frequency) const;
};

// Separate bursts in levels: runs above threshold, counted once each,
// the next counting only after levels fell below half the threshold.
int countBursts(const std::vector<double>& levels, double threshold);
