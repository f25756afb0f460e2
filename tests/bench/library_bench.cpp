// Prints what the track browser costs: reading one track for its card (the
// default circuit), listing a folder of 20 tracks, and drawing one picture
// with the game's renderer, each a median of several runs.
// Run from the repository root with a display: build/tests/library_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/thumbnails.h"
#include "render/renderer.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "track/track.h"
#include "track/track_list.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Sorts its own copy, so the caller's samples keep their order. The middle element is taken: index
// 10 of 21 values, and for an even count the upper of the two middle ones. values must not be
// empty.
static double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times each call of work on its own, so one slow run barely moves the result. runs must be at
// least 1, since median reads an element.
template <typename Work> static double medianMs(int runs, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return median(times);
}

int main()
{
    TempGameDir dir;
    // The folder is made afresh so that it holds just the 20 copies below; with the default level
    // named separately, the list comes to 21 tracks.
    dir.remove("Assets/tracks");
    fs::create_directory(dir.path() + "/Assets/tracks");
    for (int i = 0; i < 20; ++i)
        fs::copy_file(dir.path() + "/Assets/level_default.json",
                      dir.path() + "/Assets/tracks/copy " + std::to_string(i) + ".json");
    // Declared after dir and before driver, so driver is destroyed first and the temporary folder
    // last. The relative Assets paths below count on it.
    InsideFolder inside(dir.path());
    Driver driver;
    const Track& track = *objects.track;
    std::vector<std::string> names;
    for (const Model& model : track.tileModels)
        names.push_back(model.name);

    const double card = medianMs(21, [&] { describeTrack("Assets/level_default.json", true, names, track.exits); });
    const double list = medianMs(7, [&] {
        listTracks({"Assets/level_default.json"}, levelFilesIn("Assets/tracks/"), names, track.exits);
    });
    const TrackEntry entry = describeTrack("Assets/level_default.json", true, names, track.exits);
    std::string cause;
    // Has to run before the loading measurement, which reads the picture written here.
    const double picture = medianMs(5, [&] { drawThumbnail(track, entry, "Assets/bench_picture.png", cause); });
    const double load = medianMs(11, [&] {
        // Releasing each picture within its run keeps textures from piling up over the 11 runs;
        // the release is part of the time.
        objects.renderer->releasePicture(objects.renderer->addPicture(loadThumbnail("Assets/bench_picture.png")));
    });
    std::printf("track card (default circuit, 66 tiles): %.2f ms median of 21\n", card);
    std::printf("list of 21 tracks: %.1f ms median of 7\n", list);
    std::printf("picture drawn at 1280 x 768 and written: %.0f ms median of 5\n", picture);
    std::printf("picture loaded into a texture: %.2f ms median of 11\n", load);
    return 0;
}
