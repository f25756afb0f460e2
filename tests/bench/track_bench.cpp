// Prints what the track costs per frame in the editor: whole frames under the
// scripted driver with the default level plus extra tiles, frustum culling off
// and on, and the CPU time of the editor step and of gathering the track's
// draw items, all of them and culled to the editor camera's view.
// Run from the repository root with a display: build/tests/bench/track_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/game.h"
#include "app/keys.h"
#include "render/frustum.h"
#include "render/gl.h"
#include "render/model.h"
#include "render/renderer.h"
#include "scene/camera.h"
#include "tests/support/bench_timing.h"
#include "tests/support/driver.h"
#include "track/track.h"

namespace {

using bench::Clock;
using bench::median;

// Milliseconds per call of work, median over runs of count calls.
template <typename Work> double msPerCall(int runs, int count, Work work)
{
    return bench::perCall<std::milli>(runs, count, work);
}

// Milliseconds of one call of work with the GL queue drained first: the CPU
// cost of submitting the draws, median of runs.
template <typename Work> double submissionMs(int runs, Work work)
{
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        glFinish();
        const auto start = Clock::now();
        work();
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    glFinish();
    return median(samples);
}

// Adds count tiles on a square of cells around the origin, numbered from first,
// cycling through the tile kinds and the four turns.
void placeTiles(Track& track, int first, int count)
{
    std::ostringstream quiet; // the "placing: " lines are not the subject here
    std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
    const TilePlacement cursor = track.cursorCell;
    const int32_t selected = track.selectedTile;
    for (int i = first; i < first + count; ++i) {
        track.cursorCell = {float(i % 60 - 30) * 10.0f, 0.0f, float(i / 60 % 60 - 30) * 10.0f, float(i % 4)};
        track.selectedTile = i % static_cast<int32_t>(track.tileModels.size());
        track.placeTile();
    }
    track.cursorCell = cursor;
    track.selectedTile = selected;
    std::cout.rdbuf(console);
}

} // namespace

int main()
{
    Driver driver;
    driver.setCursor(640, 400);
    driver.frames(3);
    Track& track = *objects.track;
    int loaded = 0;
    for (const auto& entry : track.placements)
        loaded += int(entry.second.size());

    std::printf("track in the editor at 1280 x 768, medians of 5 runs\n");
    std::printf("%6s %10s %10s %7s %12s %12s %10s\n", "tiles", "frame ms", "culled ms", "ratio", "items cpu ms",
                "culled cpu", "update us");
    int added = 0;
    for (int extra : {0, 100, 400, 1600}) {
        placeTiles(track, added, extra - added);
        added = extra;
        RenderSettings &= ~switchBit(RenderSwitch::frustumCulling);
        const double frame = msPerCall(5, 10, [&] { driver.frame(); });
        RenderSettings |= switchBit(RenderSwitch::frustumCulling);
        const double culledFrame = msPerCall(5, 10, [&] { driver.frame(); });
        RenderSettings &= ~switchBit(RenderSwitch::frustumCulling);

        Frustum frustum;
        frustum.update(objects.overviewCamera->projection() * objects.overviewCamera->view());
        DrawList items;
        const double draw = submissionMs(5, [&] {
            items.clear();
            track.drawItems(items, frustum, false, false);
        });
        const double culled = submissionMs(5, [&] {
            items.clear();
            track.drawItems(items, frustum, true, true);
        });
        const double update = 1000.0 * msPerCall(5, 1000, [&] { track.update(); });
        std::printf("%6d %10.2f %10.2f %7.2f %12.3f %12.3f %10.2f\n", loaded + added, frame, culledFrame,
                    culledFrame / frame, draw, culled, update);
    }
    return 0;
}
