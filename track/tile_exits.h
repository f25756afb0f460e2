#pragma once
// Where the road of each tile kind leaves its cells: the exits table
// "tile_exits.json" beside the catalogue, written by the asset generator from
// the tiles' centre lines. Exits are given at rotation 0, relative to the
// tile's anchor cell; a placed tile's are turned by its quarter turns, as its
// transform and the grid's rules turn it. A kind the table does not list
// carries no road.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <json/json.h>

extern const char* const tileExitsFile;                 // "tile_exits.json", in the asset folder
inline constexpr size_t tileExitsFileLimit = 1u << 20; // bytes

// What the table may hold: tiles are a few cells across at most.
inline constexpr int maxTileReach = 4;          // cells from the anchor, each way
inline constexpr float maxExitHeight = 100.0f;  // metres, up or down
inline constexpr float maxRoadLength = 1000.0f; // metres through one tile
inline constexpr size_t maxTileParts = 32;      // exits, roads, and cells of a road, per tile

// A side of a cell, in the order in which one quarter turn carries each onto
// the next: +z onto +x, +x onto -z, -z onto -x, -x onto +z.
enum class Edge : uint8_t { PlusZ, PlusX, MinusZ, MinusX };

Edge turnedEdge(Edge edge, int quarterTurns); // quarterTurns 0 to 3
Edge oppositeEdge(Edge edge);
glm::ivec2 edgeStep(Edge edge);   // (x, z) in cells, to the neighbour across the edge
const char* edgeName(Edge edge);  // "+z", "+x", "-z", "-x", as the table writes it

// A cell in cells from a tile's anchor cell, x then z.
using CellOffset = glm::ivec2;
// One quarter turn carries (x, z) onto (z, -x): the grid's turn of a tile's cells.
CellOffset turnedCell(CellOffset cell, int quarterTurns); // quarterTurns 0 to 3

// Where a tile's road crosses the border of its cells.
struct TileExit {
    CellOffset cell{0};      // the tile's cell the road leaves through
    Edge edge = Edge::PlusZ; // the side of that cell it crosses
    float height = 0.0f;     // metres: 0 at ground level, 5 on a bridge deck or at a ramp's top

    bool operator==(const TileExit&) const = default;
};

// The road through a tile from one exit to another, drivable both ways; a
// start tile's is raced from its first exit to its second.
struct TileRoad {
    int from = 0, to = 0;           // indices into the tile's exits, different
    float length = 0.0f;            // metres along the road's centre line
    std::vector<CellOffset> cells;  // the cells it passes, in order from `from` to `to`, each beside the last

    bool operator==(const TileRoad&) const = default;
};

struct TileRoads {
    std::vector<TileExit> exits;
    std::vector<TileRoad> roads;

    bool operator==(const TileRoads&) const = default;
};

struct TileExitTable {
    bool read = false;             // false: no table, so the track goes unchecked
    std::vector<TileRoads> tiles;  // by tile index; empty for a kind the table does not list
};

// Reads the table document for the catalogue's tile names (by tile index).
// Refuses the whole table with a one-line error naming the place
// ("tiles.roadStraight.exits[1].height is not a finite number") when the
// root or "tiles" is not an object, a tile, exit or road has the wrong shape,
// an edge is none of the four, a cell lies more than maxTileReach cells from
// the anchor, a tile has more than maxTileParts exits or roads (or a road
// as many cells), a height or length is not finite or out of range, a road joins
// an exit to itself or one that does not exist, or its cells do not lead from
// its first exit's cell to its second's one step at a time.
bool readTileExits(const Json::Value& root, const std::vector<std::string>& tileNames, TileExitTable& table,
                   std::string& error);

// Reads the file at path (a regular file of at most tileExitsFileLimit bytes)
// and the table in it. A table that cannot be read or is damaged writes one
// line on warnings naming the file and the cause, and comes back unread.
TileExitTable loadTileExits(const std::string& path, const std::vector<std::string>& tileNames,
                            std::ostream& warnings);
