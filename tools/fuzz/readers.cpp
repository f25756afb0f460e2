/*
 * Runs raw bytes through the game's readers and aborts when an accepted result breaks a rule. Each
 * feed parses the bytes as JSON and returns quietly if that fails, since most random input is no
 * JSON at all. The level and records feeds then go round once: read, write, parse, read again and
 * compare. The catalogue and exits feeds check instead that what was read is consistent in itself.
 * Failures all end in broken(), and fuzzReaders() pairs each feed with its name.
 */
#include "readers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "app/race_records.h"
#include "track/catalogue.h"
#include "track/json_file.h"
#include "track/level.h"
#include "track/tile_exits.h"
#include "track/track_check.h"

// Tile names as a catalogue of three would give them.
static const std::vector<std::string> tileNames = {"roadStraight", "roadBridge", "barrierWall"};

// Maps each name to its index, so roadBridge gives 1. Every read gets a table of its own, so
// nothing one read may have left in it can help the next.
static NameTable freshNames()
{
    NameTable names;
    for (size_t i = 0; i < tileNames.size(); ++i)
        names[tileNames[i]] = static_cast<int32_t>(i);
    return names;
}

static bool parseText(const std::string& text, Json::Value& root)
{
    std::istringstream in(text);
    std::string error;
    return parseJson(in, root, error);
}

// The length is passed on, so zero bytes inside the input are kept and no terminator is needed.
static bool parseBytes(const uint8_t* data, size_t size, Json::Value& root)
{
    return parseText(std::string(reinterpret_cast<const char*>(data), size), root);
}

// Aborts rather than returns, so that the process dies with the reason on stderr and the input
// counts as a failure.
[[noreturn]] static void broken(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Bit for bit, NaN and the sign of zero included.
static bool sameBits(const Placements& a, const Placements& b)
{
    // With the sizes equal, finding each tile of a in b is enough; b can hold no extra tile.
    if (a.size() != b.size())
        return false;
    for (const auto& [tile, list] : a) {
        const auto other = b.find(tile);
        if (other == b.end() || other->second.size() != list.size())
            return false;
        // An empty list may have a null data(), which memcmp must not be given even for a length
        // of 0.
        if (!list.empty() && std::memcmp(list.data(), other->second.data(), list.size() * sizeof list[0]) != 0)
            return false;
    }
    return true;
}

void feedLevel(const uint8_t* data, size_t size)
{
    Json::Value root;
    if (!parseBytes(data, size, root))
        return;
    NameTable names = freshNames();
    Placements placements;
    std::string error;
    if (!readLevel(root, names, placements, error))
        return;
    // Unknown names fell back to tile 0; what is saved must read back as it is.
    Placements kept;
    // Lists without placements are left out, because sameBits counts map entries and an empty one
    // on one side alone would look like a difference.
    for (const auto& [tile, list] : placements)
        if (!list.empty())
            kept[tile] = list;
    std::ostringstream text;
    writeLevel(text, tileNames, kept);
    Json::Value again;
    if (!parseText(text.str(), again))
        broken("a written level does not parse");
    NameTable namesAgain = freshNames();
    Placements reread;
    if (!readLevel(again, namesAgain, reread, error))
        broken("a written level does not read");
    if (!sameBits(kept, reread))
        broken("a written level reads back different");
}

void feedCatalogue(const uint8_t* data, size_t size)
{
    Json::Value root;
    if (!parseBytes(data, size, root))
        return;
    Catalogue catalogue;
    std::string error;
    // The counts are compared only when the reader accepted the document; a refused one may be
    // half filled.
    if (readCatalogue(root, catalogue, error) && catalogue.files.size() != catalogue.names.size())
        broken("a catalogue's files and names differ in number");
}

void feedRecords(const uint8_t* data, size_t size)
{
    Json::Value root;
    if (!parseBytes(data, size, root))
        return;
    RaceRecords records;
    std::string cause;
    // The result is ignored on purpose: a document with faults can still leave some records, and
    // those have to survive the round trip too.
    readRecords(root, records, cause);
    // Whatever was kept is written and must read back cleanly and the same.
    Json::Value again;
    if (!parseText(recordsText(records), again))
        broken("written records do not parse");
    RaceRecords reread;
    if (!readRecords(again, reread, cause))
        broken("written records do not read cleanly");
    if (reread.best != records.best)
        broken("written records read back different");
}

// A small track for a table to be checked on: a start, straights, corners of
// every turn, a tile far out and copies on one spot.
static const std::vector<std::string> exitNames = {"roadStart", "roadStraight", "roadCornerSmall"};

// The keys are indices into exitNames: 0 the start, 1 the straight, 2 the corner. The last number
// of a placement is its turn, and 2.5 tries one that is not whole.
static Placements exitTrack()
{
    Placements placements;
    placements[0] = {{0, 0, 0, 0}};
    placements[1] = {{0, 0, 20, 0}, {0, 0, -10, 0}, {0, 0, -10, 0}, {10, 0, 0, 1}, {1e30f, 0, 0, 0}};
    for (int turn = 0; turn < 4; ++turn)
        placements[2].push_back({0, 0, 30, static_cast<float>(turn)});
    placements[2].push_back({0, 0, -20, 2.5f});
    return placements;
}

void feedExits(const uint8_t* data, size_t size)
{
    Json::Value root;
    if (!parseBytes(data, size, root))
        return;
    TileExitTable table;
    std::string error;
    if (!readTileExits(root, exitNames, table, error))
        return;
    if (table.tiles.size() != exitNames.size())
        broken("a read exits table does not hold every tile kind");
    const TrackCheck check = checkTrack(table, exitNames, exitTrack());
    if (check.result == CheckResult::Unchecked)
        broken("a read exits table checks nothing");
    // Only a closed result promises a lap; the other results pass without further checks.
    if (check.result == CheckResult::Closed && (check.loop.empty() || !std::isfinite(check.lapLength)))
        broken("a closed circuit has no lap");
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<FuzzReader>& fuzzReaders()
{
    static const std::vector<FuzzReader> readers = {
        {"level", feedLevel},
        {"catalogue", feedCatalogue},
        {"records", feedRecords},
        {"exits", feedExits},
    };
    return readers;
}
