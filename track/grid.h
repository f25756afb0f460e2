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

constexpr float cellSize = 10.0f;               // metres a grid cell spans each way
constexpr float cellsPerMetre = 1.0f / cellSize; // exactly the float 0.1f
constexpr int gridSide = 100;                   // cells per row and per column
constexpr int gridCellCount = gridSide * gridSide;
constexpr int noCell = -1;                      // cellIndex of a position off the grid

using Grid = std::array<uint8_t, gridCellCount>; // CellCode bytes, row-major

// (floor(x·0.1) + 50)·100 + floor(z·0.1) + 50 in single precision; noCell when
// the row or the column falls outside 0 to 99 (also for NaN and infinities).
int cellIndex(float x, float z);

// The code of the cell holding (x, z); Empty off the grid.
CellCode cellCode(const Grid& grid, float x, float z);

// Of two codes in one cell, the one that holds it: Blocked over BridgeDeck
// over a ramp half (the larger of two) over Road over any other byte over
// Empty. Order-independent.
uint8_t strongerCode(uint8_t a, uint8_t b);

// Writes the codes of one tile of the named kind into the grid where they are
// stronger than what the cells hold (strongerCode), so that the grid does not
// depend on the order tiles are marked in. Marks that fall off the grid are dropped.
void markCells(Grid& grid, const std::string& tileName, const TilePlacement& placement);

// A cell named by its numbers floor(x·0.1) and floor(z·0.1) in single
// precision, on the grid or off it (tiles may stand anywhere).
struct CellNumber {
    float x = 0.0f, z = 0.0f;

    bool operator==(const CellNumber&) const = default;
    bool onGrid() const; // both numbers from -50 to 49
};
CellNumber cellNumber(float x, float z);

// The cells a tile stands on: the cells its rule marks, or its anchor's cell
// alone for a tile that marks none (a tree, a tent). No cell twice.
struct TileCells {
    CellNumber cells[5];
    int count = 0;

    bool contains(CellNumber cell) const;
};
TileCells tileCells(const std::string& tileName, const TilePlacement& placement);

// "<name> @ <x>,<z>, <rotation>R", numbers in the stream's default float format.
void printTileFields(std::ostream& out, const std::string& tileName, const TilePlacement& placement);
// "placing: ", the tile's fields and a line end.
void printPlacing(std::ostream& out, const std::string& tileName, const TilePlacement& placement);
// The same fields after "removing: ", for a tile taken off the track.
void printRemoving(std::ostream& out, const std::string& tileName, const TilePlacement& placement);
