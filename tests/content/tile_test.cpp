// Tiles fit the cells their names mark (through the game's own grid rules),
// and their road tops sit where the car rides.
#include "assetgen/road.h"
#include "game_import.h"
#include "track/grid.h"
#include "track/surface.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <set>

namespace {

// Checks the tile models against the cells the grid rules mark for their names, and the road
// surfaces against the heights the car rides at. catalogueTiles() turns tracks.json into names and
// files, markedCells() runs a name through the grid rules, and the tests compare the result with
// the vertices of the imported model. A cell (x, z) spans 10x to 10x + 10 and likewise in z;
// two-component vectors hold z in their y.
constexpr float tolerance = 0.05f;

struct TileFile {
    std::string name, file;
};

std::vector<TileFile> catalogueTiles() {
    Json::Value catalogue;
    std::ifstream(content::assetRoot() + "tracks.json") >> catalogue;
    std::vector<TileFile> tiles;
    for (const Json::Value& model : catalogue["models"]) {
        std::string file = model.asString();
        // The name ends at the first dot, so "roadStart.dae" becomes "roadStart". Folder and file
        // are joined as they stand, so any slash between them must come from the folder entry.
        tiles.push_back({file.substr(0, file.find('.')), catalogue["folder"].asString() + file});
    }
    return tiles;
}

// Cells (x, z cell numbers) the grid rules mark for a tile at the origin, rotation 0.
std::vector<glm::ivec2> markedCells(const std::string& name, CellCode* code = nullptr) {
    // One grid serves all calls, so it must be emptied first or the cells of the previous tile
    // would be returned too.
    static Grid grid;
    grid.fill(Empty);
    markCells(grid, name, TilePlacement{});
    std::vector<glm::ivec2> cells;
    // The scan covers -30 to 40 on both axes; a cell marked outside that range would not be
    // returned.
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z) {
            // Asks at the middle of the cell, clear of its borders: cell -3 is read at -25, cell 0
            // at 5.
            CellCode c = cellCode(grid, 10.0f * x + 5.0f, 10.0f * z + 5.0f);
            if (c == Empty) continue;
            cells.push_back({x, z});
            // The last marked cell wins, so a tile with several codes reports just one. When
            // nothing is marked the caller's value stays, which is why callers start it at Empty.
            if (code) *code = c;
        }
    return cells;
}

bool insideCells(glm::vec3 p, const std::vector<glm::ivec2>& cells) {
    // Each cell is widened by the tolerance, so x = 10.04 still counts as inside cell 0. Height
    // plays no part.
    for (glm::ivec2 c : cells)
        if (p.x >= 10.0f * c.x - tolerance && p.x <= 10.0f * c.x + 10 + tolerance && p.z >= 10.0f * c.y - tolerance &&
            p.z <= 10.0f * c.y + 10 + tolerance)
            return true;
    return false;
}

// GoogleTest finds this overload by argument type and prints the file when it shows a parameter.
void PrintTo(const TileFile& tile, std::ostream* out) { *out << tile.file; }

class Tile : public ::testing::TestWithParam<TileFile> {};

TEST_P(Tile, CoversExactlyTheBoxOfTheCellsItMarks) {
    const content::ImportedModel model = content::importModel(GetParam().file);
    ASSERT_TRUE(model.opened);
    std::vector<glm::ivec2> cells = markedCells(GetParam().name);
    if (cells.empty()) cells = {{0, 0}};   // decorations stay on their own cell
    // Starts inside out so that the first cell replaces both corners. Cells (0, 0) and (0, 1) give
    // lo (0, 0) and hi (10, 20).
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::ivec2 c : cells) {
        lo = glm::min(lo, glm::vec2(c) * 10.0f);
        hi = glm::max(hi, glm::vec2(c) * 10.0f + 10.0f);
    }
    const content::Box box = content::boundsOf(model.placedVertices());
    EXPECT_NEAR(box.lo.x, lo.x, tolerance);
    EXPECT_NEAR(box.lo.z, lo.y, tolerance);
    EXPECT_NEAR(box.hi.x, hi.x, tolerance);
    EXPECT_NEAR(box.hi.z, hi.y, tolerance);
    EXPECT_GE(box.lo.y, -tolerance) << "nothing below the ground";
}

// The catalogue is read while GoogleTest registers the tests, before any of them runs. The tile
// names become test names, so they must be unique and hold only characters GoogleTest accepts
// there.
INSTANTIATE_TEST_SUITE_P(Assets, Tile, ::testing::ValuesIn(catalogueTiles()),
                         [](const auto& info) { return info.param.name; });

TEST(TileShapes, EveryVertexOfALargerTileLiesOnACellItMarks) {
    // The curves must keep off the unmarked cells inside their bounding box.
    for (const TileFile& tile : catalogueTiles()) {
        const std::vector<glm::ivec2> cells = markedCells(tile.name);
        // With one cell or none the bounding box test above already settles it; gaps inside the
        // box need at least two cells.
        if (cells.size() < 2) continue;
        for (const glm::vec3& p : content::importModel(tile.file).placedVertices())
            ASSERT_TRUE(insideCells(p, cells)) << tile.name << " at " << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST(TileShapes, BlockedCellsLookSolid) {
    for (const TileFile& tile : catalogueTiles()) {
        CellCode code = Empty;
        // Only the code matters here. It stays Empty for a tile that marks nothing, so decorations
        // are skipped below.
        markedCells(tile.name, &code);
        if (code != Blocked) continue;
        const content::Box box = content::boundsOf(content::importModel(tile.file).placedVertices());
        EXPECT_GT(box.hi.y, 0.9f) << tile.name;
    }
}

TEST(TileCatalogue, HasATileForEveryMarkingRule) {
    std::set<std::string> names;
    for (const TileFile& t : catalogueTiles()) names.insert(t.name);
    for (const char* required : {"roadStraight", "roadStraightLong", "roadStart", "roadStartPositions",
                                 "roadPitStraightLong", "roadCornerSmall", "roadCornerLarge", "roadCornerLarger",
                                 "roadHalfCircle", "roadRampLongWall", "barrierWall", "rail"})
        EXPECT_TRUE(names.count(required)) << required;
    struct Rule { const char* what; CellCode code; bool road; };
    // These kinds are sought by what they mark, so any name with the right behaviour satisfies a
    // rule.
    for (Rule rule : {Rule{"bridge deck", BridgeDeck, true}, Rule{"grandstand or pits", Blocked, false},
                      Rule{"decoration", Empty, false}}) {
        bool found = false;
        for (const std::string& name : names) {
            CellCode code = Empty;
            const bool marks = !markedCells(name, &code).empty();
            // The Empty rule wants a name that marks nothing, the others a name whose reported
            // code matches. rfind from position 0 tests whether the name starts with "road", which
            // must agree with the rule's road flag.
            found |= (rule.code == Empty ? !marks : marks && code == rule.code) && (name.rfind("road", 0) == 0) == rule.road;
        }
        EXPECT_TRUE(found) << rule.what;
    }
    for (const char* part : {"grandStand", "pits", "Bridge"}) {
        bool found = false;
        for (const std::string& name : names) found |= name.find(part) != std::string::npos;
        EXPECT_TRUE(found) << part;
    }
}

TEST(RoadTops, SitWhereTheCarRides) {
    struct Case { std::string file; float top; };
    const Case flat[] = {{"tiles/roadStraight.dae", roadTop},      {"tiles/roadStraightLong.dae", roadTop},
                         {"tiles/roadStart.dae", roadTop},         {"tiles/roadStartPositions.dae", roadTop},
                         {"tiles/roadPitStraightLong.dae", roadTop}, {"tiles/roadCornerSmall.dae", roadTop},
                         {"tiles/roadCornerLarge.dae", roadTop},   {"tiles/roadCornerLarger.dae", roadTop},
                         {"tiles/roadHalfCircle.dae", roadTop}, {"tiles/roadBridge.dae", deckHeight}};
    for (const Case& c : flat) {
        const content::ImportedModel model = content::importModel(c.file);
        const content::ImportedMesh* asphalt = model.find("asphalt");
        ASSERT_NE(asphalt, nullptr) << c.file;
        // Only the highest vertex is compared, so asphalt edges running down to the ground do not
        // matter.
        EXPECT_NEAR(content::boundsOf(asphalt->positions).hi.y, c.top, 1e-4f) << c.file;
    }
}

TEST(RoadTops, RampRisesFromTheRoadToTheDeckTowardsPlusZ) {
    const content::ImportedModel ramp = content::importModel("tiles/roadRampLongWall.dae");
    const content::ImportedMesh* asphalt = ramp.find("asphalt");
    ASSERT_NE(asphalt, nullptr);
    // The top surface lies no higher than a road's top above the slope the
    // cart rides (low half, then high half), and meets the road and the deck at its ends.
    for (glm::vec3 p : asphalt->positions) {
        // The end rows are left to the lowEnd and highEnd checks below.
        if (p.z <= 1e-3f || p.z >= 20.0f - 1e-3f)
            continue;
        // z = 4 is measured against the low half's slope, z = 10 already against the high half's.
        const CellCode half = p.z < 10.0f ? RampLow : RampHigh;
        // This is an upper limit only: vertices below the slope pass.
        EXPECT_LE(p.y, surfaceHeight(half, p.x, p.z) + roadTop + 1e-4f) << p.z;
    }
    const content::Box box = content::boundsOf(asphalt->positions);
    EXPECT_NEAR(box.hi.y, deckHeight, 1e-4f);
    bool lowEnd = false, highEnd = false;
    for (glm::vec3 p : asphalt->positions) {
        // One vertex must satisfy both position and height; a single such vertex at each end is
        // enough.
        lowEnd |= std::abs(p.z) < 1e-4f && std::abs(p.y - roadTop) < 1e-4f;
        highEnd |= std::abs(p.z - 20.0f) < 1e-4f && std::abs(p.y - deckHeight) < 1e-4f;
    }
    EXPECT_TRUE(lowEnd);
    EXPECT_TRUE(highEnd);
    const content::ImportedMesh* walls = ramp.find("walls");
    ASSERT_NE(walls, nullptr);
    EXPECT_GT(content::boundsOf(walls->positions).hi.y, 5.5f) << "walls stand above the top of the ramp";
}

TEST(RoadTops, BridgeDeckStandsOnASupportReachingTheGround) {
    const content::ImportedModel bridge = content::importModel("tiles/roadBridge.dae");
    const content::ImportedMesh* pier = bridge.find("pier");
    ASSERT_NE(pier, nullptr);
    const content::Box box = content::boundsOf(pier->positions);
    // Compared from both sides, so a pier that hovers or sinks fails alike.
    EXPECT_NEAR(box.lo.y, 0.0f, 1e-4f);
    EXPECT_GT(box.hi.y, 4.0f);
}

}  // namespace
