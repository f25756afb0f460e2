#include "assetgen/level.h"

#include "assetgen/tiles.h"

#include <json/json.h>

#include "track/level.h"

#include <map>
#include <sstream>

namespace assetgen {

namespace {

std::string styled(const Json::Value& root) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "\t";
    return Json::writeString(builder, root) + "\n";
}

}  // namespace

const std::vector<Placement>& defaultLevel() {
    // Clockwise from the start, seen from above: north up the start straight over
    // the bridge, east along the top, south down the back straight with a hairpin
    // loop to the east, west along the bottom and back into the pit straight.
    static const std::vector<Placement> level = {
        // Start straight, column 0, heading +z.
        {"roadPitStraightLong", 0, -5, 0},
        {"roadStraight", 0, -3, 0},
        {"roadStartPositions", 0, -2, 0},
        {"roadStart", 0, 0, 0},
        {"roadStraightLong", 0, 2, 0},
        {"roadRampLongWall", 0, 4, 0},
        {"roadBridge", 0, 6, 0},
        {"roadBridge", 0, 7, 0},
        {"roadRampLongWall", 0, 9, 2},
        // Sweeping corner to the top straight, heading +x.
        {"roadCornerLarger", 0, 10, 0},
        {"roadStraightLong", 3, 12, 1},
        {"roadStraight", 5, 12, 1},
        {"roadCornerLarge", 6, 12, 1},
        // Down column 7, heading -z, into the hairpin loop.
        {"roadStraightLong", 7, 9, 0},
        {"roadStraightLong", 7, 7, 0},
        {"roadStraight", 7, 6, 0},
        {"roadCornerSmall", 7, 5, 3},
        {"roadStraight", 8, 5, 1},
        {"roadStraight", 9, 5, 1},
        {"roadHalfCircle", 10, 5, 1},
        {"roadStraight", 9, 3, 1},
        {"roadStraight", 8, 3, 1},
        {"roadCornerLarge", 6, 2, 0},
        // Back straight, column 6, heading -z.
        {"roadStraightLong", 6, 0, 0},
        {"roadStraightLong", 6, -2, 0},
        {"roadStraightLong", 6, -4, 0},
        {"roadStraight", 6, -5, 0},
        {"roadCornerLarge", 6, -6, 2},
        // Bottom straight heading -x, then up into the pit straight.
        {"roadStraightLong", 3, -7, 1},
        {"roadStraight", 2, -7, 1},
        {"roadCornerLarge", 1, -7, 3},
        // Pits beside the pit lane, grandstands along the start straight.
        {"pitsGarage", -1, -5, 0},
        {"pitsGarage", -1, -4, 0},
        {"grandStand", -1, -2, 0},
        {"grandStand", -1, -1, 0},
        {"grandStand", -1, 0, 0},
        {"grandStand", -1, 1, 0},
        {"grandStand", 1, -1, 2},
        {"grandStand", 1, 0, 2},
        // Walls round the outside of the fast corners, rails along the back straight.
        {"barrierWall", -1, 11, 0},
        {"barrierWall", -1, 12, 0},
        {"barrierWall", 0, 13, 0},
        {"barrierWall", 1, 13, 0},
        {"barrierWall", 7, -7, 0},
        {"barrierWall", 7, -8, 0},
        {"barrierWall", 6, -8, 0},
        {"rail", 7, -5, 0},
        {"rail", 7, -4, 0},
        {"rail", 7, -3, 0},
        {"rail", 7, -2, 0},
        {"rail", 7, -1, 0},
        {"rail", 7, 0, 0},
        // Decorations in the infield and round the outside.
        {"treePine", 3, 3, 0},
        {"treeRound", 4, 6, 0},
        {"treePine", 2, 9, 0},
        {"treeRound", 4, 9, 1},
        {"treePine", 3, -4, 2},
        {"treeRound", 8, 4, 0},
        {"tent", 9, 4, 0},
        {"tent", -2, -6, 1},
        {"flagPoles", 0, 12, 0},
        {"flagPoles", -1, 2, 1},
        {"treePine", 12, 6, 0},
        {"treeRound", 2, 14, 0},
        {"treePine", -2, 4, 0},
        {"treeRound", 3, -9, 0},
    };
    return level;
}

std::string catalogueJson() {
    Json::Value root(Json::objectValue);
    root["folder"] = tileFolder;
    Json::Value& models = root["models"] = Json::Value(Json::arrayValue);
    for (const std::string& name : tileNames()) models.append(name + ".dae");
    root["levels"].append(defaultLevelName);
    return styled(root);
}

std::string levelJson(const std::vector<Placement>& placements) {
    // Written by the editor's own level writer, so the default level is byte for
    // byte what the editor saves after loading it: one object per tile kind in
    // catalogue order, positions in placing order.
    const std::vector<std::string>& names = tileNames();
    Placements byTile;
    for (const Placement& p : placements) {
        int32_t index = 0;
        while (index < static_cast<int32_t>(names.size()) && names[index] != p.tile) ++index;
        byTile[index].push_back({p.x * 10.0f, 0.0f, p.z * 10.0f, static_cast<float>(p.rotation)});
    }
    std::ostringstream out;
    writeLevel(out, names, byTile);
    return out.str();
}

}  // namespace assetgen
