#pragma once
// Where the chopsticks win: for each track (by track key), every cell where
// they caught the sushi or a race was lost, with the two counts. Kept in
// "catches.json" beside the records file, most recently raced track last:
//   { "tracks" : [ { "key" : "<key>", "cells" : [ [x, z, caught, lost], ... ] }, ... ] }
// x and z are cell numbers, floor(metres / 10), as the level file's cell units.
// Capped so that the file stays small: a track keeps at most maxCatchCells
// cells and the file at most maxCatchTracks tracks.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <json/json.h>

#include "platform/player_file.h"

inline constexpr size_t maxCatchCells = 256;
inline constexpr size_t maxCatchTracks = 32;
inline constexpr uint32_t maxCatchCount = 1000000; // a count stays here once it gets here

struct CellCatches {
    int x = 0, z = 0;     // cell numbers, -50 to 49
    uint32_t caught = 0;  // the chopsticks' tips closed on the sushi here
    uint32_t lost = 0;    // the sushi was carried away from here: a race lost

    bool operator==(const CellCatches&) const = default;
};

struct TrackCatches {
    std::string key;
    std::vector<CellCatches> cells; // in the order they were first recorded

    // The cell's counts, or null when nothing happened there.
    const CellCatches* at(int x, int z) const;
    bool operator==(const TrackCatches&) const = default;
};

struct CatchMap {
    std::vector<TrackCatches> tracks; // least recently recorded first

    const TrackCatches* of(const std::string& key) const; // null when the track has none
    bool operator==(const CatchMap&) const = default;
};

enum class CatchKind { Caught, Lost };

// One catch or loss at a point (metres) on track key. A track without
// cells begins with a copy of inheritFrom's (the track it was edited from;
// none when that is empty, the same key or unknown), and becomes the most
// recently recorded. A new cell past maxCatchCells takes the place of the
// cell with the fewest catches and losses (the earliest of equals); a new
// track past maxCatchTracks drops the least recently recorded one. A point
// off the grid (or not a number) records nothing; false then.
bool recordCatch(CatchMap& map, const std::string& key, const std::string& inheritFrom, const glm::vec3& at,
                 CatchKind kind);

// The document for the map: tab indentation, one line per track, a final line end.
std::string catchesText(const CatchMap& map);

// Reads a catches document. A document of another shape gives no tracks;
// a track or cell that breaks the rules above (a key that is not text of at
// most 256 bytes, a key met twice, a cell off the grid or met twice, a count
// that is not a whole number from 0 to maxCatchCount) is skipped and the
// rest kept, as are the caps. Either way the result is false and cause names
// the first fault in one line ("tracks[2].cells[0] is not four whole numbers").
bool readCatches(const Json::Value& root, CatchMap& map, std::string& cause);

// Reads the catches file at path as the player-file store reads
// (platform/player_file.h): a missing file is silent; a damaged one warns
// once and gives the tracks that did read.
PlayerFileState loadCatches(const std::string& path, CatchMap& map);
// Replaces the file at path with the map as the store writes, as state allows.
bool saveCatches(const std::string& path, const CatchMap& map, PlayerFileState& state);
