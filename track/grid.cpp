#include "track/grid.h"

#include <cmath>
#include <span>
#include <string_view>

// Cell number (row or column, 0 to 99) of one coordinate, or noCell.
static int gridLine(float coordinate)
{
    const float line = std::floor(coordinate * cellsPerMetre) + 50.0f;
    if (!(line >= 0.0f && line < static_cast<float>(gridSide)))
        return noCell;
    return static_cast<int>(line);
}

int cellIndex(float x, float z)
{
    const int row = gridLine(x);
    const int column = gridLine(z);
    if (row == noCell || column == noCell)
        return noCell;
    return row * gridSide + column;
}

CellCode cellCode(const Grid& grid, float x, float z)
{
    const int index = cellIndex(x, z);
    return index == noCell ? Empty : static_cast<CellCode>(grid[index]);
}

void printTileFields(std::ostream& out, const std::string& tileName, const TilePlacement& placement)
{
    out << tileName << " @ " << placement.x << "," << placement.z << ", " << placement.rotation << "R";
}

void printPlacing(std::ostream& out, const std::string& tileName, const TilePlacement& placement)
{
    out << "placing: ";
    printTileFields(out, tileName, placement);
    out << "\n";
}

void printRemoving(std::ostream& out, const std::string& tileName, const TilePlacement& placement)
{
    out << "removing: ";
    printTileFields(out, tileName, placement);
    out << "\n";
}

namespace {

struct Offset {
    float dx, dz; // metres from the anchor, at rotation 0
};

// Cells a tile covers besides its anchor, at rotation 0.
constexpr float one = cellSize, two = 2.0f * cellSize;
constexpr Offset cornerLargerCells[] = {{0, one}, {one, one}, {one, two}, {two, two}};
constexpr Offset cornerLargeCells[] = {{0, one}, {one, one}};
constexpr Offset halfCircleCells[] = {{one, 0}, {one, one}, {two, 0}};
constexpr Offset longCells[] = {{0, one}};

struct Footprint {
    bool marks = false;
    CellCode code = Empty;
    std::span<const Offset> cells; // besides the anchor
};

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The rule table for every kind but the ramp, first match wins.
Footprint footprintOf(std::string_view name)
{
    if (!startsWith(name, "road")) {
        if (contains(name, "pits") || contains(name, "grandStand") || name == "barrierWall" || name == "rail")
            return {true, Blocked, {}};
        return {};
    }
    if (contains(name, "Corner")) {
        if (name == "roadCornerLarger")
            return {true, Road, cornerLargerCells};
        if (name == "roadCornerLarge")
            return {true, Road, cornerLargeCells};
        if (name == "roadCornerSmall")
            return {true, Road, {}};
        return {};
    }
    if (contains(name, "Bridge"))
        return {true, BridgeDeck, {}};
    if (name == "roadHalfCircle")
        return {true, Road, halfCircleCells};
    if (name == "roadStraightLong" || name == "roadPitStraightLong" || name == "roadStart" || name == "roadStartPositions")
        return {true, Road, longCells};
    return {true, Road, {}};
}

// One quarter turn carries (dx, dz) onto (dz, -dx).
Offset turned(Offset offset, int quarterTurns)
{
    for (int i = 0; i < quarterTurns; ++i)
        offset = {offset.dz, -offset.dx};
    return offset;
}

bool isQuarterTurn(int r) { return r >= 0 && r <= 3; }

// A ramp half's code: taken modulo 256, where 0 means nothing is written.
uint8_t rampCode(CellCode half, int r)
{
    return static_cast<uint8_t>(((static_cast<int>(half) + r) % 256 + 256) % 256);
}

// The cells a tile stands on, in writing order, each with the code written
// there; Empty where it writes nothing.
struct Marks {
    struct Mark {
        Offset offset;
        uint8_t code;
    };
    Mark marks[5];
    int count = 0;

    void add(Offset offset, uint8_t code) { marks[count++] = {offset, code}; }
};

// The ramp: low half at the anchor, high half one cell up its slope; off the
// four turns both halves land on the anchor, the high one last. Every other
// kind: its code at the anchor and, on the four turns, at its other cells.
Marks marksOf(const std::string& tileName, const TilePlacement& placement)
{
    const int r = truncatedTurns(placement.rotation);
    Marks marks;
    if (tileName == "roadRampLongWall") {
        marks.add({0, 0}, rampCode(RampLow, r));
        marks.add(isQuarterTurn(r) ? turned({0, one}, r) : Offset{0, 0}, rampCode(RampHigh, r));
        return marks;
    }
    const Footprint footprint = footprintOf(tileName);
    marks.add({0, 0}, footprint.code);
    if (!footprint.marks || !isQuarterTurn(r))
        return marks;
    for (const Offset& cell : footprint.cells)
        marks.add(turned(cell, r), footprint.code);
    return marks;
}

} // namespace

// How strongly a code holds its cell against another tile's: what blocks the
// cart wins over a deck, a deck over a ramp, a ramp over road; between two
// ramp halves the larger code. A total order, so a cell's code never depends
// on the order its tiles were placed or read in.
static int strength(uint8_t code)
{
    switch (code) {
    case Blocked: return 4 << 8;
    case BridgeDeck: return 3 << 8;
    case Road: return 1 << 8;
    case Empty: return 0;
    default: return code >= RampLow && code < BridgeDeck ? (2 << 8) + code : code;
    }
}

uint8_t strongerCode(uint8_t a, uint8_t b) { return strength(b) > strength(a) ? b : a; }

void markCells(Grid& grid, const std::string& tileName, const TilePlacement& placement)
{
    const Marks marks = marksOf(tileName, placement);
    for (int i = 0; i < marks.count; ++i) {
        const Marks::Mark& mark = marks.marks[i];
        const int index = cellIndex(placement.x + mark.offset.dx, placement.z + mark.offset.dz);
        if (index != noCell)
            grid[index] = strongerCode(grid[index], mark.code);
    }
}

bool CellNumber::onGrid() const
{
    constexpr float half = gridSide / 2;
    return x >= -half && x < half && z >= -half && z < half;
}

CellNumber cellNumber(float x, float z)
{
    return {std::floor(x * cellsPerMetre), std::floor(z * cellsPerMetre)};
}

bool TileCells::contains(CellNumber cell) const
{
    for (int i = 0; i < count; ++i)
        if (cells[i] == cell)
            return true;
    return false;
}

TileCells tileCells(const std::string& tileName, const TilePlacement& placement)
{
    const Marks marks = marksOf(tileName, placement);
    TileCells result;
    for (int i = 0; i < marks.count; ++i) {
        const Offset offset = marks.marks[i].offset;
        const CellNumber cell = cellNumber(placement.x + offset.dx, placement.z + offset.dz);
        if (!result.contains(cell))
            result.cells[result.count++] = cell;
    }
    return result;
}
