/*
 * Checks how tile names and placements in metres become one-byte codes on a 100 by 100 grid of 10
 * m cells, with the world origin at row 50, column 50. A table drives markCells and compares whole
 * grids, so stray marks fail like missing ones. Other tests cover overlaps, turning coordinates
 * into an index and the printed lines. The last ones check tileCells, which lists a tile's cells
 * without cutting them off at the grid's edge.
 */
#include "track/grid.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Cell {
    int row, column, code;
};

struct MarkCase {
    const char* name;
    TilePlacement placement;
    std::vector<Cell> cells; // every cell written; all others stay Empty
};

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// Row comes from x and column from z, divided by ten, rounded down and shifted by 50: x 35, z -5
// is row 53, column 49. A quarter turn takes a cell offset (row, column) to (column, -row), so the
// ramp's second cell moves from (0, 1) to (1, 0). Ramp codes are 2 and 6 plus the rotation cut to
// an integer. Rotation 4 gives 6 and 10, both for the anchor, and 10 holds; rotation 250 gives 252
// and 256, which is 0 as a byte and leaves 252.
const MarkCase markCases[] = {
    // The ramp: low half at the anchor, high half one cell up the slope.
    {"roadRampLongWall", {0, 0, 0, 0}, {{50, 50, 2}, {50, 51, 6}}},
    {"roadRampLongWall", {0, 0, 0, 1}, {{50, 50, 3}, {51, 50, 7}}},
    {"roadRampLongWall", {0, 0, 0, 2}, {{50, 50, 4}, {50, 49, 8}}},
    {"roadRampLongWall", {0, 0, 0, 3}, {{50, 50, 5}, {49, 50, 9}}},
    {"roadRampLongWall", {0, 0, 0, 1.5f}, {{50, 50, 3}, {51, 50, 7}}},
    // Off the four turns both codes go to the anchor, modulo 256, zeros unwritten.
    {"roadRampLongWall", {0, 0, 0, 4}, {{50, 50, 10}}},
    {"roadRampLongWall", {0, 0, 0, -2}, {{50, 50, 4}}},
    {"roadRampLongWall", {0, 0, 0, -6}, {{50, 50, 252}}},
    {"roadRampLongWall", {0, 0, 0, 250}, {{50, 50, 252}}},
    {"roadRampLongWall", {0, 0, 0, 3.0e9f}, {{50, 50, 6}}},
    {"roadRampLongWall", {0, 0, 0, -inf}, {{50, 50, 6}}},
    {"roadRampLongWall", {0, 0, 0, nan}, {{50, 50, 2}, {50, 51, 6}}},
    // Corners.
    {"roadCornerLarger", {0, 0, 0, 0}, {{50, 50, 1}, {50, 51, 1}, {51, 51, 1}, {51, 52, 1}, {52, 52, 1}}},
    {"roadCornerLarger", {0, 0, 0, 1}, {{50, 50, 1}, {51, 50, 1}, {51, 49, 1}, {52, 49, 1}, {52, 48, 1}}},
    {"roadCornerLarger", {0, 0, 0, 2}, {{50, 50, 1}, {50, 49, 1}, {49, 49, 1}, {49, 48, 1}, {48, 48, 1}}},
    {"roadCornerLarger", {0, 0, 0, 3}, {{50, 50, 1}, {49, 50, 1}, {49, 51, 1}, {48, 51, 1}, {48, 52, 1}}},
    {"roadCornerLarger", {0, 0, 0, 7}, {{50, 50, 1}}},
    {"roadCornerLarger", {0, 0, 0, -1}, {{50, 50, 1}}},
    {"roadCornerLarge", {10, 0, 20, 0}, {{51, 52, 1}, {51, 53, 1}, {52, 53, 1}}},
    {"roadCornerLarge", {10, 0, 20, 1}, {{51, 52, 1}, {52, 52, 1}, {52, 51, 1}}},
    {"roadCornerLarge", {10, 0, 20, 2}, {{51, 52, 1}, {51, 51, 1}, {50, 51, 1}}},
    {"roadCornerLarge", {10, 0, 20, 3}, {{51, 52, 1}, {50, 52, 1}, {50, 53, 1}}},
    {"roadCornerSmall", {0, 0, 0, 2}, {{50, 50, 1}}},
    {"roadCornerTiny", {0, 0, 0, 0}, {}},
    // The half circle.
    {"roadHalfCircle", {0, 0, 0, 0}, {{50, 50, 1}, {51, 50, 1}, {51, 51, 1}, {52, 50, 1}}},
    {"roadHalfCircle", {0, 0, 0, 1}, {{50, 50, 1}, {50, 49, 1}, {51, 49, 1}, {50, 48, 1}}},
    {"roadHalfCircle", {0, 0, 0, 2}, {{50, 50, 1}, {49, 50, 1}, {49, 49, 1}, {48, 50, 1}}},
    {"roadHalfCircle", {0, 0, 0, 3}, {{50, 50, 1}, {50, 51, 1}, {49, 51, 1}, {50, 52, 1}}},
    // Two-cell roads.
    {"roadStraightLong", {0, 0, 0, 0}, {{50, 50, 1}, {50, 51, 1}}},
    {"roadPitStraightLong", {0, 0, 0, 1}, {{50, 50, 1}, {51, 50, 1}}},
    {"roadStart", {0, 0, 0, 2}, {{50, 50, 1}, {50, 49, 1}}},
    {"roadStartPositions", {0, 0, 0, 3}, {{50, 50, 1}, {49, 50, 1}}},
    {"roadStraightLong", {0, 0, 0, 4}, {{50, 50, 1}}},
    // Bridges, other roads.
    {"roadBridge", {-10, 5, -10, 1}, {{49, 49, 10}}},
    {"road", {0, 0, 0, 0}, {{50, 50, 1}}},
    {"roadPitsEntry", {0, 0, 0, 0}, {{50, 50, 1}}},
    {"roadStraight", {35, 0, -5, 1}, {{53, 49, 1}}},
    // What is not road.
    {"pitsGarage", {0, 0, 0, 0}, {{50, 50, 11}}},
    {"grandStandCovered", {0, 0, 0, 2}, {{50, 50, 11}}},
    {"barrierWall", {0, 0, 0, 0}, {{50, 50, 11}}},
    {"barrierWallLong", {0, 0, 0, 0}, {}},
    {"rail", {0, 0, 0, 0}, {{50, 50, 11}}},
    {"railing", {0, 0, 0, 0}, {}},
    {"bridgeRoad", {0, 0, 0, 0}, {}},
    // The grid's edges: marks off the grid are dropped, never wrapped into another row.
    {"roadStraightLong", {0, 0, 490, 0}, {{50, 99, 1}}},
    {"roadCornerLarger", {480, 0, 480, 0}, {{98, 98, 1}, {98, 99, 1}, {99, 99, 1}}},
    {"roadStraight", {-500, 0, -500, 0}, {{0, 0, 1}}},
    {"roadStraightLong", {-510, 0, -10, 1}, {{0, 49, 1}}},
    {"roadStraight", {500, 0, 0, 0}, {}},
    {"roadStraight", {0, 0, -510, 0}, {}},
    {"roadRampLongWall", {1.0e30f, 0, 0, 0}, {}},
    {"roadCornerLarger", {-inf, 0, 0, 0}, {}},
    {"roadCornerLarger", {nan, 0, nan, 0}, {}},
};

class MarkCells : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkCells, WritesExactlyTheTilesCells)
{
    const MarkCase& c = GetParam();
    Grid grid{};
    markCells(grid, c.name, c.placement);
    Grid expected{};
    for (const Cell& cell : c.cells)
        expected[cell.row * gridSide + cell.column] = static_cast<uint8_t>(cell.code);
    // Comparing the whole grid catches a mark that wraps: a long road at z 490 has its second cell
    // in column 100, and 50 * 100 + 100 is the index of row 51, column 0. The int casts make a
    // failure print numbers instead of characters.
    for (int i = 0; i < gridCellCount; ++i)
        ASSERT_EQ(int(grid[i]), int(expected[i])) << c.name << " rotation " << c.placement.rotation << ": row "
                                                  << i / gridSide << " column " << i % gridSide;
}

// The prefix registers this suite as Rules/MarkCells, apart from the plain TEST(MarkCells, ...)
// cases below, which do not use the fixture; GoogleTest wants one fixture class per suite.
INSTANTIATE_TEST_SUITE_P(Rules, MarkCells, testing::ValuesIn(markCases),
                         [](const testing::TestParamInfo<MarkCase>& info) {
                             // GoogleTest needs unique parameter names, and tile names repeat in
                             // the table, so the row index goes in front.
                             return std::to_string(info.index) + "_" + info.param.name;
                         });

// A cell's code does not depend on the order its tiles are marked in: what
// blocks wins over a deck, a deck over a ramp, a ramp over road.
TEST(MarkCells, TheStrongerCodeHoldsTheCellInEitherOrder)
{
    // Both tiles stand on the cell of (5, 5), row 50, column 50. In the pair of ramps the second
    // lies at z -10, so its high half falls in column 50, on the first one's low half. treePine
    // writes no code, so Road remains in either order.
    struct Case {
        const char* first;
        TilePlacement firstAt;
        const char* second;
        TilePlacement secondAt;
        CellCode code; // of the cell at (5, 5)
    } cases[] = {
        {"roadStraight", {0, 0, 0, 0}, "barrierWall", {0, 0, 0, 3}, Blocked},
        {"roadBridge", {0, 0, 0, 0}, "roadStraight", {0, 0, 0, 0}, BridgeDeck},
        {"roadBridge", {0, 0, 0, 0}, "barrierWall", {0, 0, 0, 0}, Blocked},
        {"roadRampLongWall", {0, 0, 0, 0}, "roadStraight", {0, 0, 0, 0}, RampLow},
        {"roadRampLongWall", {0, 0, 0, 0}, "roadBridge", {0, 0, 0, 0}, BridgeDeck},
        {"roadRampLongWall", {0, 0, 0, 0}, "roadRampLongWall", {0, 0, -10, 0}, RampHigh},
        {"treePine", {0, 0, 0, 0}, "roadStraight", {0, 0, 0, 0}, Road},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            // Each order needs a fresh grid; a kept one would already hold the stronger code and
            // hide a result that depends on order.
            Grid grid{};
            markCells(grid, swapped ? c.second : c.first, swapped ? c.secondAt : c.firstAt);
            markCells(grid, swapped ? c.first : c.second, swapped ? c.firstAt : c.secondAt);
            EXPECT_EQ(cellCode(grid, 5, 5), c.code) << c.first << " and " << c.second << (swapped ? ", swapped" : "");
        }
    }
}

// The road covers columns 50 and 51 of row 50, the ramp columns 51 and 52. Only the shared column
// 51 turns from Road to RampLow.
TEST(MarkCells, OverlappingTilesKeepOtherCells)
{
    Grid grid{};
    markCells(grid, "roadStraightLong", {0, 0, 0, 0});
    markCells(grid, "roadRampLongWall", {0, 0, 10, 0});
    EXPECT_EQ(cellCode(grid, 0, 0), Road);
    EXPECT_EQ(cellCode(grid, 0, 10), RampLow);
    EXPECT_EQ(cellCode(grid, 0, 20), RampHigh);
}

struct IndexCase {
    float x, z;
    int index;
};

// Rounding goes down, not towards zero: -0.01 falls in row 49, where truncation would give 50. The
// range is half open, so -500 is row 0 and 499.9 row 99, while 500 and -500.1 have no cell. Huge,
// infinite and NaN inputs must give noCell too, since converting a float that does not fit an int
// is undefined behaviour.
TEST(CellIndex, RowIsXColumnIsZAndOffTheGridIsNoCell)
{
    const IndexCase cases[] = {
        {0, 0, 50 * 100 + 50},
        {9.99f, 0, 50 * 100 + 50},
        {10, 0, 51 * 100 + 50},
        {0, 10, 50 * 100 + 51},
        {5, -5, 50 * 100 + 49},
        {-0.01f, -0.01f, 49 * 100 + 49},
        {-500, -500, 0},
        {499.9f, 499.9f, 9999},
        {500, 0, noCell},
        {0, 500, noCell},
        {-500.1f, 0, noCell},
        {0, -510, noCell},
        {1.0e30f, 0, noCell},
        {-1.0e30f, 3, noCell},
        {inf, 0, noCell},
        {0, -inf, noCell},
        {nan, 0, noCell},
        {0, nan, noCell},
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(cellIndex(c.x, c.z), c.index) << "(" << c.x << ", " << c.z << ")";
}

TEST(CellCode, OffTheGridIsEmpty)
{
    // With Blocked in every real cell, an Empty answer cannot come from a cell read by mistake.
    Grid grid;
    grid.fill(Blocked);
    EXPECT_EQ(cellCode(grid, 0, 0), Blocked);
    EXPECT_EQ(cellCode(grid, 600, 0), Empty);
    EXPECT_EQ(cellCode(grid, 0, -1.0e20f), Empty);
    EXPECT_EQ(cellCode(grid, nan, 0), Empty);
}

// The height is left out of the line. The stream's six significant digits apply, so 1234567 prints
// as 1.23457e+06, and a rotation of 1.5 is not cut to a whole turn.
TEST(PrintPlacing, NumbersInTheDefaultFloatFormat)
{
    struct Case {
        const char* name;
        TilePlacement placement;
        const char* line;
    };
    const Case cases[] = {
        {"roadStraight", {30, 0, -20, 1}, "placing: roadStraight @ 30,-20, 1R\n"},
        {"roadCornerLarge", {0, 0, 0, 0}, "placing: roadCornerLarge @ 0,0, 0R\n"},
        {"pits", {2.5f, 7, 1234567, 1.5f}, "placing: pits @ 2.5,1.23457e+06, 1.5R\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        printPlacing(out, c.name, c.placement);
        EXPECT_EQ(out.str(), c.line);
        std::ostringstream removing;
        printRemoving(removing, c.name, c.placement);
        EXPECT_EQ(removing.str(), "removing: " + std::string(c.line).substr(std::string("placing: ").size()));
    }
}

// The cells a tile stands on are the cells it marks, whatever it writes there,
// and its anchor's cell when it marks none; off the grid as well.
TEST(TileCells, TheCellsEachKindMarksOrItsAnchorAlone)
{
    // Cells are numbered from the world origin here, so x -10, z 30 is (-1, 3). Cells off the grid
    // stay in the list: roadStart at z 490 still gives column 50, one past the last.
    struct Case {
        const char* name;
        TilePlacement placement;
        std::vector<CellNumber> cells;
    };
    const Case cases[] = {
        {"roadCornerLarger", {0, 0, 0, 0}, {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}}},
        {"roadCornerLarger", {0, 0, 0, 3}, {{0, 0}, {-1, 0}, {-1, 1}, {-2, 1}, {-2, 2}}},
        {"roadCornerLarger", {0, 0, 0, 7}, {{0, 0}}},
        {"roadHalfCircle", {-10, 0, 30, 1}, {{-1, 3}, {-1, 2}, {0, 2}, {-1, 1}}},
        {"roadRampLongWall", {0, 0, 0, 2}, {{0, 0}, {0, -1}}},
        {"roadRampLongWall", {0, 0, 0, -2}, {{0, 0}}}, // its low code is 0 and unwritten, yet it stands there
        {"roadRampLongWall", {0, 0, 0, 4}, {{0, 0}}},  // both halves on the anchor
        {"roadStart", {480, 0, 490, 0}, {{48, 49}, {48, 50}}},
        {"roadBridge", {35, 0, -5, 0}, {{3, -1}}},
        {"treePine", {20, 0, 20, 3}, {{2, 2}}},
        {"roadCornerTiny", {0, 0, 0, 0}, {{0, 0}}},
        {"barrierWall", {-600, 0, 0, 0}, {{-60, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " rotation " << c.placement.rotation);
        const TileCells cells = tileCells(c.name, c.placement);
        // Only the first count entries are valid to compare, and their order matters: the anchor's
        // cell comes first.
        EXPECT_EQ(std::vector<CellNumber>(cells.cells, cells.cells + cells.count), c.cells);
    }
}

TEST(TileCells, OnTheGridFromMinusFiftyToFortyNine)
{
    EXPECT_TRUE(cellNumber(-500, 499.9f).onGrid());
    EXPECT_FALSE(cellNumber(500, 0).onGrid());
    EXPECT_FALSE(cellNumber(0, -500.1f).onGrid());
    EXPECT_FALSE(cellNumber(nan, 0).onGrid());
    EXPECT_FALSE(cellNumber(0, inf).onGrid());
}

} // namespace
