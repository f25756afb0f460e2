#pragma once
// Where each road tile's road leaves its cells, worked out from the centre
// line its surface is built along, and the marker the editor stands on an
// exit that leads nowhere.
#include "assetgen/model_scene.h"

#include <string>
#include <vector>

namespace assetgen {

inline constexpr const char* openEndModelName = "open_end.dae";

// A crossing of a tile's centre line with the border of its cells, at rotation 0.
struct ExitPoint {
    glm::ivec2 cell{0};   // the tile's cell, x and z in cells from the anchor
    std::string edge;     // "+x", "-x", "+z" or "-z"
    float height = 0.0f;  // the road's level there: 0 or the deck's 5 m
};

struct TileRoadData {
    ExitPoint from, to;               // the centre line's first and last points
    float length = 0.0f;              // metres along the centre line, climbs included
    std::vector<glm::ivec2> cells;    // the cells it passes, in order
};

// The road of a tile by tile name; throws std::logic_error when the centre
// line does not begin and end on a cell edge or jumps a cell. Only for tiles
// with a centre line.
TileRoadData tileRoad(const std::string& tileName);

// The exits table the game reads (track/tile_exits.h): every road tile of the catalogue with its exits and the
// road joining them.
std::string tileExitsJson();

// A red and white barrier across a road's end, along +x about the origin,
// facing +z (out of the cell it closes), with a red band on the road behind it.
ModelScene buildOpenEndMarker();

}  // namespace assetgen
