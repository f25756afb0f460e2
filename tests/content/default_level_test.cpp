// The default level is one closed circuit through the start: a cart following
// the road's centre line from the start line comes back to it over every road
// tile, always on cells it can drive, and never drops off a bridge.
#include "assetgen/road.h"
#include "game_import.h"
#include "scene/car.h"
#include "track/grid.h"
#include "track/tile_placement.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <set>

namespace {

struct Placed {
    std::string name;
    TilePlacement placement;
};

struct Level {
    std::vector<std::string> catalogue;   // tile names
    std::string firstLevel;
    std::vector<Placed> tiles;
};

Level readDefaultLevel() {
    Level level;
    Json::Value catalogue, doc;
    std::ifstream(content::assetRoot() + "tracks.json") >> catalogue;
    for (const Json::Value& m : catalogue["models"]) level.catalogue.push_back(m.asString().substr(0, m.asString().find('.')));
    level.firstLevel = catalogue["levels"][0].asString();
    std::ifstream(content::assetRoot() + level.firstLevel) >> doc;
    for (const Json::Value& object : doc["objects"])
        for (const Json::Value& p : object["positions"])
            level.tiles.push_back({object["name"].asString(),
                                   {p[0].asFloat() * 10, p[1].asFloat() * 10, p[2].asFloat() * 10, p[3].asFloat()}});
    return level;
}

Grid gridOf(const Level& level) {
    Grid grid;
    grid.fill(Empty);
    for (const Placed& t : level.tiles) markCells(grid, t.name, t.placement);
    return grid;
}

// Centre line of a placed road tile in world space.
std::vector<glm::vec3> worldCentreLine(const Placed& tile) {
    std::vector<glm::vec3> points;
    const glm::mat4 m = tileTransform(tile.placement);
    for (const assetgen::PathPoint& p : assetgen::tileCentreLine(tile.name))
        points.push_back(glm::vec3(m * glm::vec4(p.position, 1.0f)));
    return points;
}

bool near2(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)) < 0.01f; }

// Chains the road tiles end to end from the start tile; returns the drive as
// points and how many tiles it used. Stops when it comes back to the start or
// finds no tile to continue on.
std::vector<glm::vec3> driveCentreLine(const Level& level, size_t& tilesUsed, bool& closed) {
    std::vector<Placed> roads;
    for (const Placed& t : level.tiles)
        if (!assetgen::tileCentreLine(t.name).empty()) roads.push_back(t);
    std::vector<bool> used(roads.size(), false);
    std::vector<glm::vec3> drive;
    size_t start = 0;
    while (start < roads.size() && roads[start].name != "roadStart") ++start;
    if (start == roads.size()) return drive;
    drive = worldCentreLine(roads[start]);
    used[start] = true;
    tilesUsed = 1;
    closed = false;
    for (;;) {
        const glm::vec3 end = drive.back();
        if (tilesUsed > 1 && near2(end, drive.front())) {
            closed = true;
            return drive;
        }
        bool extended = false;
        for (size_t i = 0; i < roads.size() && !extended; ++i) {
            if (used[i] && !(i == start && tilesUsed == roads.size())) continue;
            std::vector<glm::vec3> line = worldCentreLine(roads[i]);
            if (near2(line.back(), end)) std::reverse(line.begin(), line.end());
            if (!near2(line.front(), end)) continue;
            if (i == start) {
                closed = true;
                return drive;
            }
            drive.insert(drive.end(), line.begin() + 1, line.end());
            used[i] = true;
            ++tilesUsed;
            extended = true;
        }
        if (!extended) return drive;
    }
}

// Height at which the game's car rides on a cell (no sinking), on the road 0.1 m up.
float rideHeight(CellCode code, glm::vec3 p) { return vondo::scene::standingHeight(code, p.x, p.z, 0.1f); }

TEST(DefaultLevel, IsTheFirstLevelAndNamesOnlyCatalogueTiles) {
    const Level level = readDefaultLevel();
    EXPECT_EQ(level.firstLevel, "level_default.json");
    ASSERT_FALSE(level.tiles.empty());
    const std::set<std::string> catalogue(level.catalogue.begin(), level.catalogue.end());
    std::set<std::string> used;
    for (const Placed& t : level.tiles) {
        EXPECT_TRUE(catalogue.count(t.name)) << t.name;
        used.insert(t.name);
    }
    EXPECT_EQ(used, catalogue) << "the default level shows every tile kind";
}

TEST(DefaultLevel, StartTileSitsOnTheOriginFacingPlusZUnderTheCar) {
    const Level level = readDefaultLevel();
    int starts = 0;
    for (const Placed& t : level.tiles)
        if (t.name == "roadStart") {
            ++starts;
            EXPECT_EQ(t.placement, (TilePlacement{0, 0, 0, 0}));
        }
    EXPECT_EQ(starts, 1);
    const Grid grid = gridOf(level);
    EXPECT_EQ(cellCode(grid, 3.25f, 1.75f), Road);
    // The car starts just behind the start line, heading +z along the centre line's lane.
    const std::vector<glm::vec3> line = worldCentreLine({"roadStart", {}});
    EXPECT_NEAR(line.front().x, 5.0f, 1e-4f);
    EXPECT_GT(line.back().z - line.front().z, 0.0f);
}

TEST(DefaultLevel, CentreLineIsOneClosedLoopOverEveryRoadTile) {
    const Level level = readDefaultLevel();
    size_t roads = 0;
    for (const Placed& t : level.tiles) roads += !assetgen::tileCentreLine(t.name).empty();
    size_t used = 0;
    bool closed = false;
    const std::vector<glm::vec3> drive = driveCentreLine(level, used, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(used, roads);
    EXPECT_GT(assetgen::pathLength([&] {
                  assetgen::RoadPath path;
                  for (glm::vec3 p : drive) path.push_back({p, {0, 1}});
                  return path;
              }()),
              500.0f);
}

TEST(DefaultLevel, CartOnTheCentreLineStaysOnDrivableCellsAtTheRoadsHeight) {
    const Level level = readDefaultLevel();
    const Grid grid = gridOf(level);
    size_t used = 0;
    bool closed = false;
    const std::vector<glm::vec3> drive = driveCentreLine(level, used, closed);
    ASSERT_TRUE(closed);
    CellCode previous = Road;
    for (size_t i = 0; i + 1 < drive.size(); ++i) {
        const glm::vec3 a = drive[i], b = drive[i + 1];
        const int steps = std::max(1, static_cast<int>(glm::length(b - a) / 0.25f));
        for (int k = 0; k < steps; ++k) {
            const glm::vec3 p = glm::mix(a, b, static_cast<float>(k) / steps);
            const glm::vec2 side = glm::normalize(glm::vec2(b.z - a.z, a.x - b.x)) * 0.6f;
            // The cart's middle and both of its sides.
            for (glm::vec2 offset : {glm::vec2(0.0f), side, -side}) {
                const CellCode code = cellCode(grid, p.x + offset.x, p.z + offset.y);
                ASSERT_NE(code, Empty) << "off the road at " << p.x << ", " << p.z;
                ASSERT_NE(code, Blocked) << "stuck at " << p.x << ", " << p.z;
            }
            const CellCode code = cellCode(grid, p.x, p.z);
            // What is drawn is what is driven: the surface is where the car rides.
            EXPECT_NEAR(rideHeight(code, p), p.y, 0.25f) << p.x << ", " << p.z;
            // A deck is left only down a ramp, never straight onto the ground.
            if (previous == BridgeDeck) {
                EXPECT_TRUE(code == BridgeDeck || code >= RampHigh) << p.x << ", " << p.z;
            }
            previous = code;
        }
    }
}

}  // namespace
