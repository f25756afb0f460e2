// Prints how long the real game takes from its start to its first frame on the
// screen, and its peak memory, for a few runs. Each run starts the game
// executable at 1280 x 768 and stops it with Escape as soon as a frame shows.
// Run from the repository root with a display: build/tests/startup_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/game_dir.h"
#include "tests/support/x_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Peak resident memory of a running process in MiB, from /proc.
double peakMiB(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_bench needs a display\n");
        return 2;
    }
    constexpr int runs = 5;
    std::vector<double> firstFrame, memory;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        RunningGame game({"1280", "768"}, sourceDir());
        Window window = 0;
        // The first frame is shown once the window is no longer black.
        while (Clock::now() - start < std::chrono::seconds(60)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            window = findGameWindow(display, game.pid);
            if (window != 0 && litFraction(display, window, 64, 64) > 0.5)
                break;
        }
        firstFrame.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::seconds(2)); // a few frames in the editor
        memory.push_back(peakMiB(game.pid));

        pressEscape(display, window);
        game.wait(30.0);
        std::printf("run %d: first frame after %.2f s, peak memory %.0f MiB\n", run + 1, firstFrame.back(),
                    memory.back());
    }
    std::printf("median of %d runs: first frame after %.2f s, peak memory %.0f MiB\n", runs, median(firstFrame),
                median(memory));
    XCloseDisplay(display);
    return 0;
}
