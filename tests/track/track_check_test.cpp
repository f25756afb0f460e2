// The track check on small grids of our own and on the default circuit, with
// the game's catalogue and exits table: closed circuits with their lap, the
// first open end met from the start, every open end, and the lap's cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

#include "platform/read_file.h"
#include "track/catalogue.h"
#include "track/editor_status.h"
#include "track/grid.h"
#include "track/json_file.h"
#include "track/track_check.h"

static std::ostream& operator<<(std::ostream& out, const RoadEnd& end)
{
    return out << "{" << end.cell.x << "," << end.cell.y << " " << edgeName(end.edge) << " at " << end.height << "}";
}

static std::ostream& operator<<(std::ostream& out, const LoopCell& cell)
{
    return out << "{" << cell.cell.x << "," << cell.cell.y << " " << edgeName(cell.entry) << " to "
               << edgeName(cell.exit) << "}";
}

namespace {

// The game's tile names and exits table, as the track reads them from Assets/.
struct GameTable {
    std::vector<std::string> names;
    TileExitTable table;

    GameTable()
    {
        Json::Value root;
        Catalogue catalogue;
        std::string error;
        EXPECT_TRUE(parseJsonFile("Assets/tracks.json", root, error, levelFileLimit) &&
                    readCatalogue(root, catalogue, error))
            << error;
        names = catalogue.names;
        std::ostringstream warnings;
        table = loadTileExits("Assets/tile_exits.json", names, warnings);
        EXPECT_EQ(warnings.str(), "");
    }

    int32_t kind(const std::string& name) const
    {
        const auto found = std::find(names.begin(), names.end(), name);
        EXPECT_NE(found, names.end()) << name;
        return static_cast<int32_t>(found - names.begin());
    }
};

const GameTable& game()
{
    static const GameTable table;
    return table;
}

// A tile by its anchor cell, as a level file places it.
struct Tile {
    const char* name;
    int x, z;
    float rotation = 0.0f;
};

Placements placed(const std::vector<Tile>& tiles)
{
    Placements placements;
    for (const Tile& tile : tiles)
        placements[game().kind(tile.name)].push_back({tile.x * cellSize, 0.0f, tile.z * cellSize, tile.rotation});
    return placements;
}

TrackCheck checked(const std::vector<Tile>& tiles) { return checkTrack(game().table, game().names, placed(tiles)); }

std::vector<RoadEnd> sorted(std::vector<RoadEnd> ends)
{
    std::sort(ends.begin(), ends.end(), [](const RoadEnd& a, const RoadEnd& b) {
        return std::make_tuple(a.cell.x, a.cell.y, a.edge, a.height) <
               std::make_tuple(b.cell.x, b.cell.y, b.edge, b.height);
    });
    return ends;
}

std::vector<Tile> plus(std::vector<Tile> tiles, const std::vector<Tile>& more)
{
    tiles.insert(tiles.end(), more.begin(), more.end());
    return tiles;
}

std::vector<Tile> without(std::vector<Tile> tiles, int x, int z)
{
    std::erase_if(tiles, [&](const Tile& tile) { return tile.x == x && tile.z == z; });
    return tiles;
}

// Driven from the start line up column 0, round to the right and back down column 1.
const std::vector<Tile> square = {
    {"roadStart", 0, 0},          {"roadCornerSmall", 0, 2, 0}, {"roadCornerSmall", 1, 2, 1},
    {"roadStraight", 1, 1},       {"roadStraight", 1, 0},       {"roadCornerSmall", 1, -1, 2},
    {"roadCornerSmall", 0, -1, 3},
};
// Four metres of centre line are lost to each quarter circle of radius 5 drawn in ten straight pieces.
const double quarterCircle = 2.5 * std::numbers::pi;
const double squareLap = 20 + 4 * quarterCircle + 20;

// Up a ramp onto a deck and down again in column 0, back along column 1 on the ground.
const std::vector<Tile> overTheBridge = {
    {"roadStart", 0, 0},          {"roadRampLongWall", 0, 2, 0}, {"roadBridge", 0, 4, 0},
    {"roadRampLongWall", 0, 6, 2}, {"roadCornerSmall", 0, 7, 0},  {"roadCornerSmall", 1, 7, 1},
    {"roadStraight", 1, 6},       {"roadStraight", 1, 5},        {"roadStraight", 1, 4},
    {"roadStraight", 1, 3},       {"roadStraight", 1, 2},        {"roadStraight", 1, 1},
    {"roadStraight", 1, 0},       {"roadCornerSmall", 1, -1, 2}, {"roadCornerSmall", 0, -1, 3},
};
const double rampLength = std::hypot(20.0, 4.9); // from the road's top at 0.1 m up to the deck at 5 m

// The four corners of a square without a start.
std::vector<Tile> cornersAt(int x, int z)
{
    return {{"roadCornerSmall", x, z, 3}, {"roadCornerSmall", x + 1, z, 2}, {"roadCornerSmall", x + 1, z + 1, 1},
            {"roadCornerSmall", x, z + 1, 0}};
}

TEST(TrackCheck, SmallGrids)
{
    const struct Case {
        const char* what;
        std::vector<Tile> tiles;
        CheckResult result;
        std::string text;
        double lap; // metres, closed circuits
        std::vector<RoadEnd> openEnds;
    } cases[] = {
        {"a closed square", square, CheckResult::Closed, "circuit closed, lap 71 m", squareLap, {}},
        {"the square with a straight missing", without(square, 1, 1), CheckResult::OpenEnd, "open end at 1,2", 0,
         {{{1, 0}, Edge::PlusZ, 0}, {{1, 2}, Edge::MinusZ, 0}}},
        {"a deck in the gap: it lies 5 m above the road's ends",
         plus(without(square, 1, 1), {{"roadBridge", 1, 1}}), CheckResult::OpenEnd, "open end at 1,2", 0,
         {{{1, 0}, Edge::PlusZ, 0}, {{1, 1}, Edge::PlusZ, 5}, {{1, 1}, Edge::MinusZ, 5}, {{1, 2}, Edge::MinusZ, 0}}},
        {"a ramp up to a bridge and down", overTheBridge, CheckResult::Closed, "circuit closed, lap 173 m",
         20 + 2 * rampLength + 10 + 4 * quarterCircle + 70, {}},
        {"the road runs into a deck's end", {{"roadStart", 0, 0}, {"roadBridge", 0, 2}}, CheckResult::OpenEnd,
         "open end at 0,1", 0,
         {{{0, 0}, Edge::MinusZ, 0}, {{0, 1}, Edge::PlusZ, 0}, {{0, 2}, Edge::MinusZ, 5}, {{0, 2}, Edge::PlusZ, 5}}},
        {"a deck crossing over the square's road", plus(square, {{"roadBridge", 1, 0, 1}}), CheckResult::Closed,
         "circuit closed, lap 71 m", squareLap, {{{1, 0}, Edge::PlusX, 5}, {{1, 0}, Edge::MinusX, 5}}},
        {"an empty track", {}, CheckResult::NoStart, "no start line", 0, {}},
        {"a loop without a start", cornersAt(5, 5), CheckResult::NoStart, "no start line", 0, {}},
        {"two separate loops", plus(square, cornersAt(10, 10)), CheckResult::Closed, "circuit closed, lap 71 m",
         squareLap, {}},
        {"a start tile alone", {{"roadStart", 0, 0}}, CheckResult::OpenEnd, "open end at 0,1", 0,
         {{{0, 0}, Edge::MinusZ, 0}, {{0, 1}, Edge::PlusZ, 0}}},
        {"a start tile turned to face -z, far out", {{"roadStart", -30, 40, 2}}, CheckResult::OpenEnd,
         "open end at -30,39", 0, {{{-30, 39}, Edge::MinusZ, 0}, {{-30, 40}, Edge::PlusZ, 0}}},
        {"the grid boxes start a lap too",
         plus(without(square, 0, 0), {{"roadStartPositions", 0, 0}}), CheckResult::Closed,
         "circuit closed, lap 71 m", squareLap, {}},
        {"a straight placed three times on its spot counts once",
         plus(square, {{"roadStraight", 1, 1}, {"roadStraight", 1, 1}}), CheckResult::Closed,
         "circuit closed, lap 71 m", squareLap, {}},
        {"a straight turned by four quarter turns carries no road",
         plus(without(square, 1, 1), {{"roadStraight", 1, 1, 4}}), CheckResult::OpenEnd, "open end at 1,2", 0,
         {{{1, 0}, Edge::PlusZ, 0}, {{1, 2}, Edge::MinusZ, 0}}},
        {"where two roads meet the start's, the first kind listed goes on",
         {{"roadStart", 0, 0}, {"roadCornerSmall", 0, 2, 0}, {"roadStraight", 0, 2}}, CheckResult::OpenEnd,
         "open end at 0,2", 0,
         {{{0, 0}, Edge::MinusZ, 0}, {{0, 2}, Edge::PlusZ, 0}, {{0, 2}, Edge::PlusX, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TrackCheck check = checked(c.tiles);
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(trackCheckText(check), c.text);
        EXPECT_NEAR(check.lapLength, c.lap, 0.1);
        EXPECT_EQ(sorted(check.openEnds), sorted(c.openEnds));
        EXPECT_EQ(check.loop.empty(), c.result != CheckResult::Closed);
    }
}

TEST(TrackCheck, TheLapRunsThroughEveryCellInDrivingOrderFromTheStartLine)
{
    using enum Edge;
    const std::vector<LoopCell> lap = {
        {{0, 0}, MinusZ, PlusZ}, {{0, 1}, MinusZ, PlusZ}, {{0, 2}, MinusZ, PlusX}, {{1, 2}, MinusX, MinusZ},
        {{1, 1}, PlusZ, MinusZ}, {{1, 0}, PlusZ, MinusZ}, {{1, -1}, PlusZ, MinusX}, {{0, -1}, PlusX, PlusZ},
    };
    EXPECT_EQ(checked(square).loop, lap);

    // Started the other way round: the start tile anchored on the far cell, turned to face -z.
    std::vector<Tile> backwards = without(square, 0, 0);
    backwards.push_back({"roadStart", 0, 1, 2});
    std::vector<LoopCell> reversed;
    reversed.push_back({{0, 1}, PlusZ, MinusZ});
    reversed.push_back({{0, 0}, PlusZ, MinusZ});
    for (auto cell = lap.rbegin(); cell != lap.rend() - 2; ++cell)
        reversed.push_back({cell->cell, cell->exit, cell->entry});
    EXPECT_EQ(checked(backwards).loop, reversed);

    // The whole square turned about the origin cell: the same lap, its cells and sides turned.
    for (int q = 1; q < 4; ++q) {
        SCOPED_TRACE(q);
        std::vector<Tile> turnedSquare;
        for (const Tile& tile : square) {
            const glm::ivec2 anchor = turnedCell({tile.x, tile.z}, q);
            turnedSquare.push_back({tile.name, anchor.x, anchor.y, std::fmod(tile.rotation + q, 4.0f)});
        }
        std::vector<LoopCell> turnedLap;
        for (const LoopCell& cell : lap)
            turnedLap.push_back({turnedCell(cell.cell, q), turnedEdge(cell.entry, q), turnedEdge(cell.exit, q)});
        const TrackCheck check = checked(turnedSquare);
        EXPECT_EQ(check.result, CheckResult::Closed);
        EXPECT_NEAR(check.lapLength, squareLap, 0.1);
        EXPECT_EQ(check.loop, turnedLap);
    }
}

TEST(TrackCheck, TheDefaultCircuitIsClosedOverEveryRoadCell)
{
    Json::Value root;
    std::string error;
    ASSERT_TRUE(parseJsonFile("Assets/level_default.json", root, error, levelFileLimit)) << error;
    NameTable nameTable;
    for (size_t i = 0; i < game().names.size(); ++i)
        nameTable[game().names[i]] = static_cast<int32_t>(i);
    Placements placements;
    ASSERT_TRUE(readLevel(root, nameTable, placements, error)) << error;

    const TrackCheck check = checkTrack(game().table, game().names, placements);
    EXPECT_EQ(check.result, CheckResult::Closed);
    EXPECT_EQ(trackCheckText(check), "circuit closed, lap 550 m");
    EXPECT_TRUE(check.openEnds.empty());

    // From the start line up the start straight, each cell leading into the next, the last into the first.
    ASSERT_FALSE(check.loop.empty());
    EXPECT_EQ(check.loop.front(), (LoopCell{{0, 0}, Edge::MinusZ, Edge::PlusZ}));
    for (size_t i = 0; i < check.loop.size(); ++i) {
        const LoopCell& cell = check.loop[i];
        const LoopCell& next = check.loop[(i + 1) % check.loop.size()];
        EXPECT_EQ(next.cell, cell.cell + edgeStep(cell.exit)) << cell;
        EXPECT_EQ(next.entry, oppositeEdge(cell.exit)) << cell;
    }
    // The lap stays on cells the grid gives the road (flat, ramp or deck)
    // and passes every road tile's anchor cell.
    Grid grid{};
    for (const auto& [kind, tiles] : placements)
        for (const TilePlacement& tile : tiles)
            markCells(grid, game().names[kind], tile);
    std::set<std::pair<int, int>> lapCells;
    for (const LoopCell& cell : check.loop) {
        lapCells.insert({cell.cell.x, cell.cell.y});
        const uint8_t code = cellCode(grid, cell.cell.x * cellSize, cell.cell.y * cellSize);
        EXPECT_TRUE(code != Empty && code != Blocked) << cell;
    }
    for (const auto& [kind, tiles] : placements)
        for (const TilePlacement& tile : tiles)
            if (!game().table.tiles[kind].roads.empty()) {
                const std::pair<int, int> anchor{static_cast<int>(tile.x / cellSize), static_cast<int>(tile.z / cellSize)};
                EXPECT_TRUE(lapCells.count(anchor)) << game().names[kind] << " at " << tile.x << ", " << tile.z;
            }
}

} // namespace
