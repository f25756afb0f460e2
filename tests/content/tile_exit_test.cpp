// The exits table agrees with the art: every edge of a tile's cells where its
// road surface reaches across the border is listed as an exit at the road's
// height there, no other edge is, and each road is as long as its surface
// says. Read with the game's reader and the game's model import.
#include "game_import.h"
#include "platform/read_file.h"
#include "track/catalogue.h"
#include "track/grid.h"
#include "track/json_file.h"
#include "track/tile_exits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

namespace {

constexpr float onEdge = 0.01f;      // metres: a vertex this close to a border lies on it
constexpr float roadWidth = 6.0f;    // paved, metres
constexpr float widthAcross = 4.0f;  // metres of surface along a border that make it a road's end

struct Tables {
    Catalogue catalogue;
    TileExitTable exits;

    Tables() {
        Json::Value root;
        std::string error;
        EXPECT_TRUE(parseJsonFile(content::assetRoot() + "tracks.json", root, error, levelFileLimit) &&
                    readCatalogue(root, catalogue, error))
            << error;
        std::ostringstream warnings;
        exits = loadTileExits(content::assetRoot() + tileExitsFile, catalogue.names, warnings);
        EXPECT_EQ(warnings.str(), "");
    }
};

const Tables& tables() {
    static const Tables read;
    return read;
}

// The cells the grid marks for the tile at rotation 0, or its anchor alone.
std::vector<glm::ivec2> footprint(const std::string& name) {
    const TileCells cells = tileCells(name, TilePlacement{});
    std::vector<glm::ivec2> out;
    for (int i = 0; i < cells.count; ++i)
        out.push_back({static_cast<int>(cells.cells[i].x), static_cast<int>(cells.cells[i].z)});
    return out;
}

struct Surface {
    std::vector<glm::vec3> vertices;     // placed in the model
    std::vector<glm::vec3> topVertices;  // of the triangles facing up: the top a cart drives on
    double topArea = 0.0;                // square metres, slopes included
};

Surface roadSurface(const content::ImportedModel& model) {
    Surface surface;
    const content::ImportedMesh* asphalt = model.find("asphalt");
    if (!asphalt) return surface;
    for (glm::vec3 p : asphalt->positions)
        surface.vertices.push_back(glm::vec3(asphalt->transform * glm::vec4(p, 1.0f)));
    for (size_t i = 0; i + 2 < asphalt->indices.size(); i += 3) {
        const glm::vec3 a = surface.vertices[asphalt->indices[i]], b = surface.vertices[asphalt->indices[i + 1]],
                        c = surface.vertices[asphalt->indices[i + 2]];
        const glm::vec3 normal = glm::cross(b - a, c - a);
        // Not the skirts a ramp's edges drop to the ground with.
        if (std::abs(normal.y) < 0.5f * glm::length(normal)) continue;
        surface.topArea += 0.5 * glm::length(normal);
        surface.topVertices.insert(surface.topVertices.end(), {a, b, c});
    }
    return surface;
}

using ExitKey = std::tuple<int, int, int>;  // cell x, cell z, edge

struct Crossing {
    float width = 0.0f;  // metres of surface along the border
    float top = 0.0f;    // the highest point of the surface on it
};

// Where the vertices meet the outer edges of the tile's cells.
std::map<ExitKey, Crossing> crossings(const std::vector<glm::vec3>& vertices, const std::vector<glm::ivec2>& cells) {
    std::map<ExitKey, Crossing> found;
    for (glm::ivec2 cell : cells)
        for (Edge edge : {Edge::PlusZ, Edge::PlusX, Edge::MinusZ, Edge::MinusX}) {
            const glm::ivec2 step = edgeStep(edge);
            if (std::find(cells.begin(), cells.end(), cell + step) != cells.end()) continue;  // inside the tile
            // The border line, and the axis running along it.
            const bool acrossX = step.x != 0;
            const float line = cellSize * ((acrossX ? cell.x : cell.y) + (step.x + step.y > 0 ? 1 : 0));
            const float from = cellSize * (acrossX ? cell.y : cell.x), to = from + cellSize;
            float low = 1e9f, high = -1e9f, top = -1e9f;
            for (glm::vec3 p : vertices) {
                const float across = acrossX ? p.x : p.z, along = acrossX ? p.z : p.x;
                if (std::abs(across - line) > onEdge || along < from - onEdge || along > to + onEdge) continue;
                low = std::min(low, along);
                high = std::max(high, along);
                top = std::max(top, p.y);
            }
            if (high > low) found[{cell.x, cell.y, static_cast<int>(edge)}] = {high - low, top};
        }
    return found;
}

TEST(TileExitArt, EveryRoadEndOfEveryTileModelIsAnExitAtItsHeightAndNoOtherEdgeIs) {
    const Tables& read = tables();
    ASSERT_TRUE(read.exits.read);
    int roadTiles = 0;
    for (size_t kind = 0; kind < read.catalogue.names.size(); ++kind) {
        const std::string& name = read.catalogue.names[kind];
        SCOPED_TRACE(name);
        const content::ImportedModel model = content::importModel(read.catalogue.folder + read.catalogue.files[kind]);
        ASSERT_TRUE(model.opened);
        const Surface surface = roadSurface(model);
        const TileRoads& listed = read.exits.tiles[kind];
        EXPECT_EQ(listed.roads.empty(), surface.vertices.empty()) << "road surface and listed road go together";
        if (surface.vertices.empty()) continue;
        roadTiles += 1;

        std::map<ExitKey, float> drawn;  // edges the road crosses, with the height of its top there
        for (const auto& [key, crossing] : crossings(surface.vertices, footprint(name)))
            if (crossing.width >= widthAcross) drawn[key] = crossing.top;
        std::map<ExitKey, float> table;
        for (const TileExit& exit : listed.exits)
            table[{exit.cell.x, exit.cell.y, static_cast<int>(exit.edge)}] = exit.height;
        ASSERT_EQ(table.size(), drawn.size());
        for (const auto& [key, top] : drawn) {
            const auto [x, z, edge] = key;
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(z) + " " + edgeName(static_cast<Edge>(edge)));
            ASSERT_TRUE(table.count(key)) << "the surface reaches an edge the table does not list";
            EXPECT_NEAR(table.at(key), top, 0.15f) << "the road's top at the exit's height (0.1 m up on the ground)";
        }
        // The top is as wide all along as at the narrower of its ends (where a
        // ramp's top has risen off the ground its edges no longer slope down
        // to the grass) but for a short way inside the tightest corners, so
        // its area gives its length.
        const TileRoad& road = listed.roads[0];
        std::map<ExitKey, Crossing> top = crossings(surface.topVertices, footprint(name));
        float width = roadWidth;
        for (int end : {road.from, road.to}) {
            const TileExit& exit = listed.exits[end];
            width = std::min(width, top[{exit.cell.x, exit.cell.y, static_cast<int>(exit.edge)}].width);
        }
        EXPECT_NEAR(width, roadWidth, 0.5f);
        float length = 0.0f;
        for (const TileRoad& road : listed.roads) length += road.length;
        EXPECT_NEAR(surface.topArea / width, length, 0.06 * length);
    }
    EXPECT_EQ(roadTiles, 11) << "two straights, two start tiles, the pit straight, three corners, the half "
                                "circle, the ramp and the bridge";
}

}  // namespace
