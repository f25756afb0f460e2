// Prints what one frame costs at 1280 x 768 in the editor, on the
// car-selection screen and in the race (the chase camera behind the moving
// cart, the chopsticks in shot), on the default level and on generated
// levels: 1,000 tiles around the middle; the full grid (every cell the
// default level leaves free holds a tile of its own); and the stacked level,
// the full grid with every one of its tiles placed ten times on its spot. Each view is played as the game plays it: the
// editor's cursor sweeps over the cells (the preview tile moves every frame),
// the orbit turns, the cart keeps driving while the chopsticks close in.
//
// Two kinds of frame, interleaved: drained frames, which run the frame loop's
// steps one by one with the GL queue finished after each, give the cost of
// each pass; whole frames run the real loop (events, keys, update, render,
// swap) and give what a player waits for. Wall milliseconds, medians of runs;
// the whole frame also as CPU milliseconds of all the process's threads,
// which a busy machine disturbs less. Every view is measured at each graphics
// quality, the qualities taking turns run by run. The last lines, one per
// view, level and quality, read
// `race view, default level, low: whole frame 28.10 ms (cpu 30.20 ms)`. The
// race view is then measured again at High with the best run's ghost driving
// in shot ahead of the cart and without it, run for run in turn, and the two
// compared.
// Run from the repository root with a display:
//   build/tests/frame_bench [runs] [default|1000|grid|stacked]   (one level only)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>

#include "app/frame.h"
#include "app/frame_plan.h"
#include "app/game.h"
#include "app/ghosts.h"
#include "app/input_router.h"
#include "app/keys.h"
#include "render/gl.h"
#include "render/model.h"
#include "render/renderer.h"
#include "scene/car.h"
#include "tests/support/bench_timing.h"
#include "tests/support/crowded_level.h"
#include "tests/support/driver.h"
#include "track/track.h"

namespace {

using bench::Clock;
using bench::median;
using bench::msSince;

constexpr int framesPerRun = 6;
constexpr int phaseCount = sizeof framePhases / sizeof framePhases[0];
constexpr int levelTiles = 1000;  // the generated level
constexpr int stackedCopies = 10; // the stacked level: every free cell's tile ten times over


// CPU milliseconds used by every thread of the process (the renderer's threads included).
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The console lines of the game (placing, framebuffers) would drown the figures.
class QuietConsole {
public:
    QuietConsole() : console(std::cout.rdbuf(quiet.rdbuf())) {}
    ~QuietConsole() { std::cout.rdbuf(console); }

private:
    std::ostringstream quiet;
    std::streambuf* console;
};

// Steps of one drained frame: the loop's own work, each render phase, the
// swap; wall and CPU milliseconds of each.
struct Steps {
    std::vector<double> wall = std::vector<double>(phaseCount + 2, 0.0);
    std::vector<double> cpu = std::vector<double>(phaseCount + 2, 0.0);
};

// Times step k of a drained frame: the work, then the GL queue finished.
class StepTimer {
public:
    explicit StepTimer(Steps& steps) : steps(steps) {}
    void run(size_t k, const std::function<void()>& work, bool drain = true)
    {
        const auto start = Clock::now();
        const double cpuStart = processCpuMs();
        work();
        if (drain)
            glFinish();
        steps.wall[k] = msSince(start);
        steps.cpu[k] = processCpuMs() - cpuStart;
    }

private:
    Steps& steps;
};

// One frame of the loop with the GL queue finished after every step: events,
// keys and update; then each phase of the frame; then the swap.
Steps drainedFrame(Driver& driver)
{
    Steps steps;
    StepTimer timer(steps);
    glFinish();
    timer.run(0, [&] {
        glfwPollEvents();
        routeInput(driver.window);
        updateGame(driver.frameTime);
    });
    for (int i = 0; i < phaseCount; ++i)
        timer.run(1 + i, framePhases[i].run);
    timer.run(phaseCount + 1, [&] { glfwSwapBuffers(driver.window); }, false);
    return steps;
}

struct ViewFigures {
    std::vector<double> steps;    // medians of the drained steps' wall ms, as in Steps
    std::vector<double> stepsCpu; // and of their CPU ms
    double drainedSum = 0.0;      // median of the drained frames' totals
    double drainedSumCpu = 0.0;
    double wholeFrame = 0.0;     // median wall ms of a real loop frame
    double wholeFrameCpu = 0.0;  // median CPU ms of a real loop frame
    int models = 0, triangles = 0; // the scene pass's counters in the last frame
};

// The samples of one view at one quality, run by run.
struct ViewSamples {
    std::vector<std::vector<double>> steps = std::vector<std::vector<double>>(phaseCount + 2);
    std::vector<std::vector<double>> stepsCpu = std::vector<std::vector<double>>(phaseCount + 2);
    std::vector<double> sums, sumsCpu, whole, wholeCpu;
    int models = 0, triangles = 0;
};

// One run at the quality now set: drained frames, then real loop frames.
void measureRun(Driver& driver, const std::function<void()>& before, ViewSamples& samples)
{
    // A quality's first frame makes its targets and programs: not part of the run.
    before();
    driver.frame();
    Steps runSteps;
    for (int i = 0; i < framesPerRun; ++i) {
        before();
        const Steps s = drainedFrame(driver);
        for (size_t k = 0; k < s.wall.size(); ++k) {
            runSteps.wall[k] += s.wall[k] / framesPerRun;
            runSteps.cpu[k] += s.cpu[k] / framesPerRun;
        }
    }
    double sum = 0.0, sumCpu = 0.0;
    for (size_t k = 0; k < runSteps.wall.size(); ++k) {
        samples.steps[k].push_back(runSteps.wall[k]);
        samples.stepsCpu[k].push_back(runSteps.cpu[k]);
        sum += runSteps.wall[k];
        sumCpu += runSteps.cpu[k];
    }
    samples.sums.push_back(sum);
    samples.sumsCpu.push_back(sumCpu);

    glFinish();
    const auto start = Clock::now();
    const double cpuStart = processCpuMs();
    for (int i = 0; i < framesPerRun; ++i) {
        before();
        driver.frame();
    }
    samples.whole.push_back(msSince(start) / framesPerRun);
    samples.wholeCpu.push_back((processCpuMs() - cpuStart) / framesPerRun);
    samples.models = objects.renderer->renderedModels;
    samples.triangles = objects.renderer->renderedTriangles;
}

ViewFigures mediansOf(const ViewSamples& samples)
{
    ViewFigures figures;
    for (size_t k = 0; k < samples.steps.size(); ++k) {
        figures.steps.push_back(median(samples.steps[k]));
        figures.stepsCpu.push_back(median(samples.stepsCpu[k]));
    }
    figures.drainedSum = median(samples.sums);
    figures.drainedSumCpu = median(samples.sumsCpu);
    figures.wholeFrame = median(samples.whole);
    figures.wholeFrameCpu = median(samples.wholeCpu);
    figures.models = samples.models;
    figures.triangles = samples.triangles;
    return figures;
}

constexpr int qualityCount = sizeof qualities / sizeof qualities[0];

// The view at every quality, the qualities taking turns run by run so that
// a busy moment of the machine falls on all of them alike. before runs ahead
// of every frame: the view's own input for that frame.
std::vector<ViewFigures> measureView(Driver& driver, int runs, const std::function<void()>& before)
{
    std::vector<ViewSamples> samples(qualityCount);
    for (int run = 0; run < runs; ++run)
        for (int q = 0; q < qualityCount; ++q) {
            graphicsQuality = qualities[q];
            measureRun(driver, before, samples[q]);
        }
    graphicsQuality = Quality::High;
    std::vector<ViewFigures> figures;
    for (const ViewSamples& s : samples)
        figures.push_back(mediansOf(s));
    return figures;
}

void printHeader()
{
    std::printf("%-44s %6s", "view, level, quality", "loop");
    for (int i = 0; i < phaseCount; ++i)
        std::printf(" %9s", framePhases[i].name);
    std::printf(" %6s %8s | %11s %9s | %s\n", "swap", "drained", "whole frame", "cpu", "models, triangles");
}

void printSteps(const std::string& label, const std::vector<double>& steps, double sum)
{
    std::printf("%-44s", label.c_str());
    for (size_t k = 0; k < steps.size(); ++k)
        std::printf(k == 0 || k + 1 == steps.size() ? " %6.2f" : " %9.2f", steps[k]);
    std::printf(" %8.2f", sum);
}

// Two lines: wall ms, then CPU ms of all threads (what a busy machine disturbs less).
void printRow(const std::string& label, const ViewFigures& f)
{
    printSteps(label, f.steps, f.drainedSum);
    std::printf(" | %11.2f %9.2f | %d, %d\n", f.wholeFrame, f.wholeFrameCpu, f.models, f.triangles);
    printSteps("  cpu", f.stepsCpu, f.drainedSumCpu);
    std::printf("\n");
    std::fflush(stdout);
}

// Adds tiles on a square of cells around the origin until the track holds
// total tiles, cycling through the tile kinds and the four turns.
void growTrack(Track& track, int total)
{
    int placed = placedTiles(track);
    const TilePlacement cursor = track.cursorCell;
    const int32_t selected = track.selectedTile;
    for (int i = 0; placed < total; ++i, ++placed) {
        track.cursorCell = {float(i % 60 - 30) * 10.0f, 0.0f, float(i / 60 % 60 - 30) * 10.0f, float(i % 4)};
        track.selectedTile = i % static_cast<int32_t>(track.tileModels.size());
        track.placeTile();
    }
    track.cursorCell = cursor;
    track.selectedTile = selected;
}

struct Result {
    std::string label;
    ViewFigures figures;
};

// The three views of one level, in the order the game reaches them.
void benchLevel(const std::string& level, const std::function<void(Track&)>& grow, int runs,
                std::vector<Result>& results)
{
    std::unique_ptr<Driver> driver;
    int tiles = 0;
    {
        QuietConsole quiet;
        driver = std::make_unique<Driver>(1280, 768);
        driver->readBack = false;
        driver->frameTime = 1.0f / 30.0f;
        grow(*objects.track);
        tiles = placedTiles(*objects.track);
        driver->setCursor(640, 420);
        driver->frames(5);
    }
    std::printf("%s: %d tiles\n", level.c_str(), tiles);
    auto row = [&](const std::string& view, const std::vector<ViewFigures>& atEachQuality) {
        for (int q = 0; q < qualityCount; ++q) {
            const std::string label = view + ", " + level + ", " + qualityWord(qualities[q]);
            results.push_back({label, atEachQuality[q]});
            printRow(label, atEachQuality[q]);
        }
    };

    // The cursor sweeps across the middle of the window, a few cells a second.
    int sweep = 0;
    row("editor view", measureView(*driver, runs, [&] {
            driver->setCursor(340.0 + (sweep++ * 37) % 600, 420.0);
        }));

    {
        QuietConsole quiet;
        driver->press(GLFW_KEY_SPACE);
        driver->frames(3);
    }
    row("car-selection view", measureView(*driver, runs, [] {}));

    // The race: the cart kept at a steady walking pace, straight on, so the
    // chopsticks close in and lower while it moves.
    vondo::scene::Car& car = *objects.car;
    auto pace = [&] {
        if (car.speed < 4.0f)
            driver->hold(GLFW_KEY_UP);
        else
            driver->release(GLFW_KEY_UP);
    };
    {
        QuietConsole quiet;
        driver->press(GLFW_KEY_SPACE);
        driver->throughCountdown();
        for (int i = 0; i < 10; ++i) {
            pace();
            driver->frame();
        }
    }
    row("race view", measureView(*driver, runs, pace));

    // The same race with a ghost a few metres ahead, keeping the cart's pace, and without, in turn.
    vondo::scene::GhostRun ghost;
    for (int k = 0; k < 20 * 120; ++k)
        ghost.samples.push_back({car.startPosition + glm::vec3(0.0f, 0.0f, 6.0f + 4.0f * k * vondo::scene::ghostSamplePeriod),
                                 0.0f, 0.0f, 0.0f});
    ghostKeeper.raced = ghost;
    std::vector<double> with, without, withCpu, withoutCpu, ratios;
    int ghostItems = 0;
    for (int run = 0; run < runs; ++run) {
        ViewSamples plain, ghosted;
        ghostKeeper.shown = false;
        measureRun(*driver, pace, plain);
        ghostKeeper.shown = true;
        measureRun(*driver, pace, ghosted);
        without.push_back(plain.whole.back());
        with.push_back(ghosted.whole.back());
        withoutCpu.push_back(plain.wholeCpu.back());
        withCpu.push_back(ghosted.wholeCpu.back());
        ratios.push_back(ghosted.whole.back() / plain.whole.back());
        ghostItems = 0;
        for (const DrawItem& item : gatherFrameInput().overScene.items)
            ghostItems += item.colourOnly ? 1 : 0;
    }
    std::printf("race view with a ghost (%d items in the last frame), %s: whole frame %.2f ms (cpu %.2f), "
                "without %.2f ms (cpu %.2f); median ratio of runs %.3f\n",
                ghostItems, level.c_str(), median(with), median(withCpu), median(without), median(withoutCpu),
                median(ratios));
    results.push_back({"race view with a ghost, " + level, {}});
    results.back().figures.wholeFrame = median(with);
    results.back().figures.wholeFrameCpu = median(withCpu);
    driver->release(GLFW_KEY_UP);
    if (GameMode != Race)
        std::printf("(the race ended during the measurement)\n");

    QuietConsole quiet;
    driver.reset();
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string only = argc > 2 ? argv[2] : "";
    std::printf("Frame at 1280 x 768: wall ms per frame, medians of %d runs of %d frames.\n", runs, framesPerRun);
    std::printf("loop = events, keys, update; drained = sum of the steps, each finished before the next;\n");
    std::printf("whole frame = the real loop without draining (swap included), wall and CPU of all threads.\n\n");
    printHeader();
    std::vector<Result> results;
    const struct {
        const char* key;
        const char* label;
        std::function<void(Track&)> grow;
    } levels[] = {
        {"default", "default level", [](Track&) {}},
        {"1000", "1,000 tiles", [](Track& track) { growTrack(track, levelTiles); }},
        {"grid", "full grid", [](Track& track) { fillFreeCells(track, 1); }},
        {"stacked", "stacked", [](Track& track) { fillFreeCells(track, stackedCopies); }},
    };
    for (const auto& level : levels)
        if (only.empty() || only == level.key)
            benchLevel(level.label, level.grow, runs, results);

    std::printf("\n");
    for (const Result& r : results)
        std::printf("%s: whole frame %.2f ms (cpu %.2f ms)\n", r.label.c_str(), r.figures.wholeFrame,
                    r.figures.wholeFrameCpu);
    return 0;
}
