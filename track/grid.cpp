#include "track/grid.h"

#include <cmath>
#include <span>
#include <string_view>

// Cell number (row or column, 0 to 99) of one coordinate, or noCell.
static int gridLine(float coordinate)
{
    const float line = std::floor(coordinate * 0.1f) + 50.0f;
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

void printPlacing(std::ostream& out, const std::string& tileName, const TilePlacement& placement)
{
    out << "placing: " << tileName << " @ " << placement.x << "," << placement.z << ", "
        << placement.rotation << "R\n";
}

namespace {

struct Offset {
    float dx, dz; // metres from the anchor, at rotation 0
};

// Cells a tile covers besides its anchor, at rotation 0.
constexpr Offset cornerLargerCells[] = {{0, 10}, {10, 10}, {10, 20}, {20, 20}};
constexpr Offset cornerLargeCells[] = {{0, 10}, {10, 10}};
constexpr Offset halfCircleCells[] = {{10, 0}, {10, 10}, {20, 0}};
constexpr Offset longCells[] = {{0, 10}};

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

void writeCell(Grid& grid, const TilePlacement& anchor, Offset offset, uint8_t code)
{
    const int index = cellIndex(anchor.x + offset.dx, anchor.z + offset.dz);
    if (index != noCell)
        grid[index] = code;
}

bool isQuarterTurn(int r) { return r >= 0 && r <= 3; }

// The ramp: low half at the anchor, high half one cell up its slope. Codes are
// taken modulo 256 and a 0 is not written; off the four turns both halves
// land on the anchor, the high one last.
void markRamp(Grid& grid, const TilePlacement& placement, int r)
{
    const Offset second = isQuarterTurn(r) ? turned({0, 10}, r) : Offset{0, 0};
    const int low = ((static_cast<int>(RampLow) + r) % 256 + 256) % 256;
    const int high = ((static_cast<int>(RampHigh) + r) % 256 + 256) % 256;
    if (low != 0)
        writeCell(grid, placement, {0, 0}, static_cast<uint8_t>(low));
    if (high != 0)
        writeCell(grid, placement, second, static_cast<uint8_t>(high));
}

} // namespace

void markCells(Grid& grid, const std::string& tileName, const TilePlacement& placement)
{
    const int r = truncatedTurns(placement.rotation);
    if (tileName == "roadRampLongWall") {
        markRamp(grid, placement, r);
        return;
    }
    const Footprint footprint = footprintOf(tileName);
    if (!footprint.marks)
        return;
    writeCell(grid, placement, {0, 0}, footprint.code);
    if (!isQuarterTurn(r))
        return;
    for (const Offset& cell : footprint.cells)
        writeCell(grid, placement, turned(cell, r), footprint.code);
}
