// Prints what the track check costs: the default circuit, the full grid (every
// free cell of the 100 x 100 grid holding a tile of its own, about 10,000)
// and the stacked level (the full grid with every tile placed ten times on
// its spot), each worked out afresh after a change of the placed tiles, and
// the check asked again with nothing changed (as the editor asks every
// frame). Headless: the catalogue's tile names, the exits table and the
// default level are read from Assets/.
// Run from the repository root: build/tests/track_check_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/read_file.h"
#include "tests/support/bench_timing.h"
#include "tests/support/crowded_level.h"
#include "track/catalogue.h"
#include "track/json_file.h"
#include "track/track.h"

namespace {

// Microseconds per call of work, median over runs of count calls.
template <typename Work> double usPerCall(int runs, int count, Work work)
{
    return bench::perCall<std::micro>(runs, count, work);
}

// The default level as the game loads it, with tile models that carry only their names.
bool loadDefault(Track& track)
{
    Json::Value root;
    Catalogue catalogue;
    std::string error;
    if (!parseJsonFile("Assets/tracks.json", root, error, levelFileLimit) || !readCatalogue(root, catalogue, error) ||
        !parseJsonFile("Assets/" + catalogue.levelFile, root, error, levelFileLimit) ||
        !readLevel(root, catalogue.nameTable, track.placements, error)) {
        std::fprintf(stderr, "track_check_bench: %s (run from the repository root)\n", error.c_str());
        return false;
    }
    for (const std::string& name : catalogue.names) {
        Model model;
        model.name = name;
        track.tileModels.push_back(std::move(model));
    }
    track.exits = loadTileExits("Assets/" + std::string(tileExitsFile), catalogue.names, std::cerr);
    for (const auto& [kind, tiles] : track.placements)
        for (const TilePlacement& tile : tiles) {
            track.tileTransforms[kind].push_back(tileTransform(tile));
            markCells(track.grid, catalogue.names[kind], tile);
        }
    track.placedTilesChanged();
    return track.exits.read;
}

void report(const char* what, Track& track, int count)
{
    const double fresh = usPerCall(9, count, [&] {
        track.placedTilesChanged();
        track.check();
    });
    const double kept = usPerCall(9, 10000, [&] { track.check(); });
    const TrackCheck& check = track.check();
    std::printf("%-14s %7d tiles  %10.1f us a check  %8.3f us unchanged  (%s, %zu open ends)\n", what,
                placedTiles(track), fresh, kept, trackCheckText(check).c_str(), check.openEnds.size());
}

} // namespace

int main()
{
    std::ostringstream quiet; // the "placing: " lines are not the subject here
    std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
    Track track;
    if (!loadDefault(track))
        return 1;
    std::cout.rdbuf(console);
    std::printf("track check, median of 9 runs\n");
    report("default", track, 1000);

    std::cout.rdbuf(quiet.rdbuf());
    Track full;
    loadDefault(full);
    fillFreeCells(full, 1);
    std::cout.rdbuf(console);
    report("full grid", full, 10);

    std::cout.rdbuf(quiet.rdbuf());
    Track stacked;
    loadDefault(stacked);
    fillFreeCells(stacked, 10);
    std::cout.rdbuf(console);
    report("stacked", stacked, 3);
    return 0;
}
