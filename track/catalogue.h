#pragma once
// The tile catalogue "tracks.json": the folder of the tile models, one model
// file per tile kind (its position is the tile index) and the level files.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <json/json.h>

// Tile name to tile index; used only to resolve the names of the start-up level.
using NameTable = std::unordered_map<std::string, int32_t>;

struct Catalogue {
    std::string folder;             // prefixed unchanged to every model file name
    std::vector<std::string> files; // model file names, in tile index order
    std::vector<std::string> names; // tile names, parallel to files
    NameTable nameTable;            // a later entry with the same name wins
    std::string levelFile;          // "levels"[0], relative to the asset folder; "" when absent
};

// The file name up to, not including, its first "."; the whole name without one.
std::string tileName(const std::string& fileName);

// Reads the catalogue document. On failure returns false with a one-line
// error: a root that is not an object, "models" or "levels" that are not
// arrays, or a file name that is not text ("models[2]: Type is not
// convertible to string").
bool readCatalogue(const Json::Value& root, Catalogue& catalogue, std::string& error);
