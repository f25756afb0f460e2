// Prints how long the real game takes from its start to its first frame on the
// screen, and its peak memory, for a few runs: with the default level, then
// with a level file of about 2 MB. Each run starts the game executable at
// 1280 x 768 and stops it with Escape as soon as a frame shows.
// Run from the repository root with a display: build/tests/startup_bench
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/bench_timing.h"
#include "tests/support/game_dir.h"
#include "track/grid.h"
#include "track/level.h"
#include "tests/support/x_window.h"

namespace {

using bench::Clock;
using bench::median;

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


// A level file of about 2 MB: every cell of the grid holds a tile of its own
// kind and turn, placed seven times over on its spot.
std::string largeLevel(const std::vector<std::string>& names)
{
    Placements placements;
    int i = 0;
    for (int row = 0; row < gridSide; ++row)
        for (int column = 0; column < gridSide; ++column, ++i)
            for (int copy = 0; copy < 7; ++copy)
                placements[i % int(names.size())].push_back(
                    {float(row - gridSide / 2) * cellSize, 0.0f, float(column - gridSide / 2) * cellSize, float(i % 4)});
    std::ostringstream text;
    writeLevel(text, names, placements);
    return text.str();
}

// Runs of the game in folder: the seconds to its first frame, and its peak memory.
void measure(Display* display, const std::string& what, const std::string& folder)
{
    constexpr int runs = 5;
    const auto giveUpAfter = std::chrono::seconds(120); // a start that never shows a frame
    std::vector<double> firstFrame, memory;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        RunningGame game({"1280", "768"}, folder);
        Window window = 0;
        // The first frame is shown once the window is no longer black.
        bool shown = false;
        while (!shown && Clock::now() - start < giveUpAfter) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (window == 0)
                window = findGameWindow(display, game.pid);
            shown = window != 0 && litFraction(display, window, 64, 64) > 0.5;
        }
        if (!shown) {
            kill(game.pid, SIGKILL);
            const RunResult result = game.wait(30.0);
            std::fprintf(stderr, "%s, run %d: no frame shown within %lld s%s\n%s", what.c_str(), run + 1,
                         static_cast<long long>(giveUpAfter.count()), window == 0 ? " (no window)" : "",
                         result.err.c_str());
            return;
        }
        firstFrame.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::seconds(2)); // a few frames in the editor
        memory.push_back(peakMiB(game.pid));

        pressEscape(display, window);
        game.wait(60.0);
        std::printf("%s, run %d: first frame after %.2f s, peak memory %.0f MiB\n", what.c_str(), run + 1,
                    firstFrame.back(), memory.back());
    }
    std::printf("%s, median of %d runs: first frame after %.2f s, peak memory %.0f MiB\n", what.c_str(), runs,
                median(firstFrame), median(memory));
}

} // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_bench needs a display\n");
        return 2;
    }
    measure(display, "default level", sourceDir());

    TempGameDir dir;
    const std::vector<std::string> names = {"roadStraight", "roadStraightLong", "roadStart", "roadStartPositions",
                                            "roadPitStraightLong", "roadCornerSmall", "roadCornerLarge",
                                            "roadCornerLarger", "roadHalfCircle", "roadRampLongWall", "roadBridge",
                                            "barrierWall", "rail", "grandStand", "pitsGarage", "treePine",
                                            "treeRound", "flagPoles", "tent"};
    const std::string level = largeLevel(names);
    dir.write("Assets/level_default.json", level);
    char label[64];
    std::snprintf(label, sizeof label, "%.1f MB level", double(level.size()) / 1e6);
    measure(display, label, dir.path());
    XCloseDisplay(display);
    return 0;
}
