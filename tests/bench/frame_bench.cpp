// Prints what one frame costs with the default level at 1280 x 768, in the
// editor view and in the race view (the chase camera behind the cart, the
// chopsticks in shot): the shadow pass, the scene pass and the post passes
// (edge, bloom, composite) timed one by one with the GL queue drained between
// them, each post effect switched off in turn, and whole frames of the
// scripted driver.
// Run from the repository root with a display: build/tests/bench/frame_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <vector>

#include <GLFW/glfw3.h>

#include "app/game.h"
#include "app/keys.h"
#include "render/frame.h"
#include "render/gl.h"
#include "render/model.h"
#include "tests/support/driver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int runs = 7;
constexpr int framesPerRun = 10;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of one phase, finished on the GPU, with the queue drained before it.
double finishedMs(const std::function<void()>& phase)
{
    glFinish();
    const auto start = Clock::now();
    phase();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct PhaseTimes {
    double shadow, scene, post, sum;
};

// Median over runs of the mean per frame of each phase.
PhaseTimes phaseTimes()
{
    std::vector<double> shadow, scene, postPasses, sum;
    for (int run = 0; run < runs; ++run) {
        double s = 0.0, c = 0.0, p = 0.0;
        for (int i = 0; i < framesPerRun; ++i) {
            beginFrame();
            s += finishedMs(drawDepthPass);
            c += finishedMs(drawScenePass);
            p += finishedMs(drawPostPasses);
        }
        shadow.push_back(s / framesPerRun);
        scene.push_back(c / framesPerRun);
        postPasses.push_back(p / framesPerRun);
        sum.push_back((s + c + p) / framesPerRun);
    }
    return {median(shadow), median(scene), median(postPasses), median(sum)};
}

// Median over runs of whole renderFrame calls, finished, without draining between passes.
double renderFrameMs()
{
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        double total = 0.0;
        for (int i = 0; i < framesPerRun; ++i)
            total += finishedMs(renderFrame);
        samples.push_back(total / framesPerRun);
    }
    return median(samples);
}

// Median over runs of driver frames: clear, update, render, read-back, swap.
double driverFrameMs(Driver& driver)
{
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        driver.frames(framesPerRun);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() / framesPerRun);
    }
    return median(samples);
}

void printPhases(const char* label, const PhaseTimes& t)
{
    std::printf("%-34s shadow %6.2f  scene %6.2f  post %6.2f  sum %6.2f ms\n", label, t.shadow, t.scene, t.post,
                t.sum);
}

void benchView(Driver& driver, const char* view)
{
    std::printf("%s, default level, 1280 x 768; medians of %d runs of %d frames\n", view, runs, framesPerRun);
    beginFrame();
    drawDepthPass();
    drawScenePass();
    std::printf("scene pass draws %d models, %d triangles\n", renderedModels, renderedTriangles);

    printPhases("all effects", phaseTimes());
    RenderSettings |= switchBit(RenderSwitch::skipEdge);
    printPhases("edge pass off (F6)", phaseTimes());
    RenderSettings |= switchBit(RenderSwitch::skipBloom);
    printPhases("edge and bloom off (F6, F7)", phaseTimes());
    RenderSettings &= ~switchBit(RenderSwitch::skipEdge);
    printPhases("bloom off (F7)", phaseTimes());
    RenderSettings &= ~switchBit(RenderSwitch::skipBloom);

    std::printf("renderFrame, passes not drained      %6.2f ms\n", renderFrameMs());
    std::printf("driver frame incl. read-back, swap   %6.2f ms\n\n", driverFrameMs(driver));
}

} // namespace

int main()
{
    // The game's informational lines would drown the figures.
    std::ostringstream quiet;
    std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
    Driver driver(1280, 768);
    driver.frames(5);
    std::cout.rdbuf(console);
    benchView(driver, "Editor view");

    // Into the race; a few frames of throttle so the cart moves and the
    // chopsticks hover in shot ahead of it.
    std::cout.rdbuf(quiet.rdbuf());
    driver.press(GLFW_KEY_SPACE);
    driver.press(GLFW_KEY_SPACE);
    driver.hold(GLFW_KEY_UP);
    driver.frames(10);
    driver.release(GLFW_KEY_UP);
    std::cout.rdbuf(console);
    benchView(driver, "Race view");
    return 0;
}
