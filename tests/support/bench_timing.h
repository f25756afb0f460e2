#pragma once
// Timing for the benchmarks: medians of runs on the steady clock.
#include <algorithm>
#include <chrono>
#include <ratio>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// The middle value (the upper one of an even count); values must not be empty.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from start until now.
inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Time per call of work in the given unit (std::milli, std::micro), median
// over runs of count calls.
template <typename Unit, typename Work> double perCall(int runs, int count, Work work)
{
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i)
            work();
        samples.push_back(std::chrono::duration<double, Unit>(Clock::now() - start).count() / count);
    }
    return median(samples);
}

} // namespace bench
