#pragma once
// The track's grid of cell codes: 100 × 100 cells of 10 × 10 m covering x and z
// from -500 (inclusive) to +500 (exclusive), and the rules by which each tile
// kind marks its cells. Row = x cell number + 50, column = z cell number + 50.
#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "track/tile_placement.h"

// What the car finds in a cell. Ramp halves carry the ramp's rotation:
// RampLow + r and RampHigh + r for r = 0 to 3.
enum CellCode : uint8_t {
    Empty = 0,       // off the road
    Road = 1,        // road at ground level
    RampLow = 2,     // 2 to 5: rises from 0 to 2.5 m across the cell
    RampHigh = 6,    // 6 to 9: rises from 2.5 to 5 m
    BridgeDeck = 10, // road at 5 m
    Blocked = 11,    // the car cannot enter
};

constexpr int gridSide = 100;                   // cells per row and per column
constexpr int gridCellCount = gridSide * gridSide;
constexpr int noCell = -1;                      // cellIndex of a position off the grid

using Grid = std::array<uint8_t, gridCellCount>; // CellCode bytes, row-major

// (floor(x·0.1) + 50)·100 + floor(z·0.1) + 50 in single precision; noCell when
// the row or the column falls outside 0 to 99 (also for NaN and infinities).
int cellIndex(float x, float z);

// The code of the cell holding (x, z); Empty off the grid.
CellCode cellCode(const Grid& grid, float x, float z);

// Writes the codes of one tile of the named kind into the grid, overwriting
// whatever the cells held. Marks that fall off the grid are dropped.
void markCells(Grid& grid, const std::string& tileName, const TilePlacement& placement);

// "placing: <name> @ <x>,<z>, <rotation>R" and a line end, numbers in the
// stream's default float format.
void printPlacing(std::ostream& out, const std::string& tileName, const TilePlacement& placement);
