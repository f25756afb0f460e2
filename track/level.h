#pragma once
// Level files: for every tile kind that has tiles, its tile name and the
// positions of its tiles in cell units ([x, y, z, rotation], rotation optional).
#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include <json/json.h>

#include "track/catalogue.h"
#include "track/tile_placement.h"

// Every placed tile, by tile index, each list in placing order.
using Placements = std::unordered_map<int32_t, std::vector<TilePlacement>>;

// Tiles of one object name that the catalogue does not list: they are placed
// as tile index 0.
struct FallbackTiles {
    std::string name;
    size_t tiles = 0; // positions of every object with this name
};

// Reads a level document into placements (metres: cell units × 10 in single
// precision). Objects that resolve to the same tile index add their positions
// to its list in file order. Names missing from nameTable are entered with
// tile index 0 and, when fallbacks is given, listed there once each, in file
// order, with the number of their tiles.
// Refuses the whole level, with a one-line error naming the place
// ("objects[1].positions[0] is not an array",
// "objects[0].positions[2][1]: Type is not convertible to float"), when the
// root is not an object, a list is not an array, an object is not an object,
// a position is not an array or a value has the wrong type. placements may
// then be partly filled.
bool readLevel(const Json::Value& root, NameTable& nameTable, Placements& placements, std::string& error,
               std::vector<FallbackTiles>* fallbacks = nullptr);

// The one reader of a level file that the player opens, the track browser
// lists and draws as a picture: a regular file of at most levelFileLimit
// bytes holding a JSON object with a list of "objects" (any other JSON, "{}"
// too, is "it is not a level file"), read by readLevel against the
// catalogue's tile names (a later name wins). A level that places tiles when
// the catalogue lists none is refused. False with error in one line.
bool readLevelFile(const std::string& path, const std::vector<std::string>& tileNames, Placements& placements,
                   std::string& error);

// Writes the styled level document: one object per tile index with at least
// one placement, in tile index order, named names[k]; numbers as reals of at
// most 16 significant digits (whole values as 3.0, infinities as ±1e+40 so
// that they read back); tab indentation; a final line end.
void writeLevel(std::ostream& out, const std::vector<std::string>& names, const Placements& placements);
