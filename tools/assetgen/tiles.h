#pragma once
// The track tiles: road pieces, buildings and decorations, in the order the
// editor scrolls through them. Tile space: the first cell spans x and z from
// 0 to 10; larger tiles extend into +x and +z over the cells they cover.
#include "assetgen/model_scene.h"

#include <string>
#include <vector>

namespace assetgen {

// Tile names in catalogue order: road pieces, then buildings, then decorations.
const std::vector<std::string>& tileNames();

// Cells (x, z cell numbers) that the tile's geometry covers at rotation 0.
std::vector<glm::ivec2> tileCells(const std::string& name);

ModelScene buildTile(const std::string& name);

}  // namespace assetgen
