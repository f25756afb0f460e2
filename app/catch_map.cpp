/*
 * Keeps catch and loss counts by track and cell within fixed caps, and carries them to and from
 * JSON. recordCatch finds or makes the track's entry, then the cell's, and raises one count.
 * catchesText and readCatches are the two ends of the file format, and readCatches holds the
 * document to the same caps and ranges that recording keeps. The position in the tracks vector is
 * the record of which track was counted last.
 */
#include "app/catch_map.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "track/grid.h"
#include "track/json_file.h"

const CellCatches* TrackCatches::at(int x, int z) const
{
    for (const CellCatches& cell : cells)
        if (cell.x == x && cell.z == z)
            return &cell;
    return nullptr;
}

const TrackCatches* CatchMap::of(const std::string& key) const
{
    for (const TrackCatches& track : tracks)
        if (track.key == key)
            return &track;
    return nullptr;
}

static constexpr int lowestCell = -gridSide / 2, highestCell = gridSide / 2 - 1;

// The track's entry, made (from inheritFrom's cells) where there is none, moved to the end.
static TrackCatches& entryFor(CatchMap& map, const std::string& key, const std::string& inheritFrom)
{
    // A known entry is moved out, erased and appended again, so pointers and references into
    // map.tracks from before this call no longer hold.
    auto found = std::find_if(map.tracks.begin(), map.tracks.end(), [&](const TrackCatches& t) { return t.key == key; });
    TrackCatches entry;
    if (found != map.tracks.end()) {
        entry = std::move(*found);
        map.tracks.erase(found);
    } else {
        entry.key = key;
        // The parent's cells are copied before the cap is enforced, since the entry dropped from
        // the front may be the parent itself.
        if (const TrackCatches* parent = inheritFrom != key ? map.of(inheritFrom) : nullptr)
            entry.cells = parent->cells;
        if (map.tracks.size() >= maxCatchTracks)
            map.tracks.erase(map.tracks.begin());
    }
    map.tracks.push_back(std::move(entry));
    return map.tracks.back();
}

static CellCatches& cellFor(TrackCatches& track, int x, int z)
{
    for (CellCatches& cell : track.cells)
        if (cell.x == x && cell.z == z)
            return cell;
    // Room is made before the new cell is added; with its total still 0 it would otherwise be a
    // candidate for removal itself. min_element returns the first of equal cells, which is the
    // earliest recorded.
    if (track.cells.size() >= maxCatchCells) {
        auto weight = [](const CellCatches& c) { return uint64_t(c.caught) + c.lost; };
        track.cells.erase(std::min_element(track.cells.begin(), track.cells.end(),
                                           [&](const CellCatches& a, const CellCatches& b) { return weight(a) < weight(b); }));
    }
    track.cells.push_back({x, z, 0, 0});
    return track.cells.back();
}

bool recordCatch(CatchMap& map, const std::string& key, const std::string& inheritFrom, const glm::vec3& at,
                 CatchKind kind)
{
    const CellNumber number = cellNumber(at.x, at.z);
    // Tested before entryFor, so a point off the grid neither makes an entry nor reorders or drops
    // one, and the casts to int below stay within the grid's range.
    if (!number.onGrid())
        return false;
    const int x = static_cast<int>(number.x), z = static_cast<int>(number.z);
    CellCatches& cell = cellFor(entryFor(map, key, inheritFrom), x, z);
    uint32_t& count = kind == CatchKind::Caught ? cell.caught : cell.lost;
    // A count of 999999 becomes 1000000 and stays there. Reading refuses larger counts too, so the
    // addition cannot wrap.
    count = std::min(count + 1, maxCatchCount);
    return true;
}

std::string catchesText(const CatchMap& map)
{
    if (map.tracks.empty())
        return "{\n\t\"tracks\" : []\n}\n";
    std::string text = "{\n\t\"tracks\" : \n\t[\n";
    for (size_t t = 0; t < map.tracks.size(); ++t) {
        const TrackCatches& track = map.tracks[t];
        // A track k with one cell comes out as { "key" : "k", "cells" : [ [3, -2, 7, 5] ] }, and
        // one without cells ends in "cells" : [] }. The key passes through c_str, which would cut
        // it at a null character; readCatches refuses such keys.
        text += "\t\t{ \"key\" : " + Json::valueToQuotedString(track.key.c_str()) + ", \"cells\" : [";
        for (size_t c = 0; c < track.cells.size(); ++c) {
            const CellCatches& cell = track.cells[c];
            text += (c ? ", [" : " [") + std::to_string(cell.x) + ", " + std::to_string(cell.z) + ", " +
                    std::to_string(cell.caught) + ", " + std::to_string(cell.lost) + "]";
        }
        text += track.cells.empty() ? "] }" : " ] }";
        text += t + 1 < map.tracks.size() ? ",\n" : "\n";
    }
    return text + "\t]\n}\n";
}

// A whole number from low to high, as JSON gives it.
static bool wholeIn(const Json::Value& value, int64_t low, int64_t high, int64_t& out)
{
    // jsoncpp calls 7.0 integral as well as 7, so both pass, while 7.5 and text fail.
    if (!value.isIntegral())
        return false;
    // Large unsigned values are turned away before the signed read. The cast needs high not to be
    // negative, which holds for the 49 and 1000000 that readCell passes.
    if (value.isUInt64() && value.asUInt64() > static_cast<uint64_t>(high))
        return false;
    if (!value.isInt64())
        return false;
    out = value.asInt64();
    return out >= low && out <= high;
}

static bool readCell(const Json::Value& value, CellCatches& cell)
{
    if (!value.isArray() || value.size() != 4)
        return false;
    int64_t numbers[4];
    const int64_t lows[4] = {lowestCell, lowestCell, 0, 0};
    const int64_t highs[4] = {highestCell, highestCell, maxCatchCount, maxCatchCount};
    for (Json::ArrayIndex i = 0; i < 4; ++i)
        if (!wholeIn(value[i], lows[i], highs[i], numbers[i]))
            return false;
    // Written once all four numbers have passed, so a refused row leaves cell as it was.
    cell = {static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), static_cast<uint32_t>(numbers[2]),
            static_cast<uint32_t>(numbers[3])};
    return true;
}

bool readCatches(const Json::Value& root, CatchMap& map, std::string& cause)
{
    map.tracks.clear();
    // isObject comes first because jsoncpp does not allow a lookup by name in an array or a
    // number.
    if (!root.isObject() || !root["tracks"].isArray()) {
        cause = "\"tracks\" is not an array";
        return false;
    }
    bool clean = true;
    // Keeps the cause of the first fault and lets the reading go on; later faults do not overwrite
    // it.
    auto skip = [&](const std::string& text) {
        if (clean)
            cause = text;
        clean = false;
    };
    const Json::Value& tracks = root["tracks"];
    for (Json::ArrayIndex t = 0; t < tracks.size(); ++t) {
        const std::string place = "tracks[" + std::to_string(t) + "]";
        const Json::Value& track = tracks[t];
        if (!track.isObject() || !track["key"].isString() || !track["cells"].isArray()) {
            skip(place + " is not a track's key and cells");
            continue;
        }
        const std::string key = track["key"].asString();
        if (key.empty() || key.size() > 256 || key.find('\0') != std::string::npos || map.of(key)) {
            skip(place + ".key is not a track key met once");
            continue;
        }
        if (map.tracks.size() >= maxCatchTracks) {
            skip("more than " + std::to_string(maxCatchTracks) + " tracks");
            break;
        }
        TrackCatches entry{key, {}};
        const Json::Value& cells = track["cells"];
        for (Json::ArrayIndex c = 0; c < cells.size(); ++c) {
            CellCatches cell;
            if (!readCell(cells[c], cell) || entry.at(cell.x, cell.z)) {
                skip(place + ".cells[" + std::to_string(c) + "] is not four whole numbers of a new cell");
                continue;
            }
            if (entry.cells.size() >= maxCatchCells) {
                skip(place + " has more than " + std::to_string(maxCatchCells) + " cells");
                break;
            }
            entry.cells.push_back(cell);
        }
        map.tracks.push_back(std::move(entry));
    }
    return clean;
}

PlayerFileState loadCatches(const std::string& path, CatchMap& map)
{
    const auto parse = [&](const std::string& bytes, std::string& cause) {
        Json::Value root;
        std::istringstream in(bytes);
        // Text that does not parse leaves the map as it was. A document that parses clears the map
        // first, and may return false with the good tracks in it.
        return parseJson(in, root, cause) && readCatches(root, map, cause);
    };
    const auto whatRead = [&] {
        return std::to_string(map.tracks.size()) + (map.tracks.size() == 1 ? " track" : " tracks") + " read";
    };
    return readPlayerFile(catchesFileKind, path, parse, whatRead);
}

bool saveCatches(const std::string& path, const CatchMap& map, PlayerFileState& state)
{
    return writePlayerFile(catchesFileKind, path, catchesText(map), state);
}
