#pragma once
// The tile catalogue and the default level.
#include <string>
#include <vector>

namespace assetgen {

struct Placement {
    std::string tile;
    int x, z;          // anchor cell
    int rotation;      // quarter turns, one carrying +z onto +x
};

inline constexpr const char* tileFolder = "tiles/";
inline constexpr const char* defaultLevelName = "level_default.json";

// The default circuit: the start tile on the origin cell facing +z.
const std::vector<Placement>& defaultLevel();

// Catalogue text ("tracks.json") and level text, as written to Assets/.
std::string catalogueJson();
std::string levelJson(const std::vector<Placement>& placements);

}  // namespace assetgen
