#include "assetgen/exits.h"

#include "assetgen/palette.h"
#include "assetgen/road.h"
#include "assetgen/tiles.h"

#include <json/json.h>

#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr float cell = 10.0f;

glm::ivec2 cellOf(glm::vec2 p) {
    return {static_cast<int>(std::floor(p.x / cell)), static_cast<int>(std::floor(p.y / cell))};
}

glm::vec2 flat(glm::vec3 p) { return {p.x, p.z}; }

// The side of the cell that the point lies on.
std::string edgeOf(glm::ivec2 c, glm::vec2 p, const std::string& tileName) {
    const float onIt = 1e-3f;
    const glm::vec2 lo = glm::vec2(c) * cell, hi = lo + cell;
    if (std::abs(p.x - lo.x) < onIt) return "-x";
    if (std::abs(p.x - hi.x) < onIt) return "+x";
    if (std::abs(p.y - lo.y) < onIt) return "-z";
    if (std::abs(p.y - hi.y) < onIt) return "+z";
    throw std::logic_error(tileName + ": the centre line ends inside a cell");
}

// A road lies at one of two levels: the ground (its top a little above it) or the deck.
float levelOf(float y) { return y > 0.5f * deckTop ? deckTop : 0.0f; }

// Numbers as the JSON library writes them, to the centimetre: 10.0, 25.92.
std::string number(float value) {
    return Json::valueToString(static_cast<double>(value), 6, Json::PrecisionType::significantDigits);
}

std::string cellText(glm::ivec2 c) { return "[ " + std::to_string(c.x) + ", " + std::to_string(c.y) + " ]"; }

std::string exitText(const ExitPoint& exit) {
    return "{ \"cell\" : " + cellText(exit.cell) + ", \"edge\" : \"" + exit.edge + "\", \"height\" : " +
           number(exit.height) + " }";
}

}  // namespace

TileRoadData tileRoad(const std::string& tileName) {
    const RoadPath path = tileCentreLine(tileName);
    if (path.size() < 2) throw std::logic_error(tileName + " has no centre line");
    TileRoadData road;
    // Samples in the middle of short steps, so that none falls on the line's own ends.
    const float step = 0.05f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec3 a = path[i].position, b = path[i + 1].position;
        road.length += glm::length(b - a);
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(flat(b - a)) / step)));
        for (int k = 0; k < steps; ++k) {
            const glm::ivec2 c = cellOf(glm::mix(flat(a), flat(b), (k + 0.5f) / steps));
            if (!road.cells.empty() && road.cells.back() == c) continue;
            if (!road.cells.empty() && std::abs(c.x - road.cells.back().x) + std::abs(c.y - road.cells.back().y) != 1)
                throw std::logic_error(tileName + ": the centre line jumps a cell");
            road.cells.push_back(c);
        }
    }
    road.length = std::round(road.length * 100.0f) / 100.0f;  // centimetres are plenty for a lap
    const glm::vec3 first = path.front().position, last = path.back().position;
    road.from = {road.cells.front(), edgeOf(road.cells.front(), flat(first), tileName), levelOf(first.y)};
    road.to = {road.cells.back(), edgeOf(road.cells.back(), flat(last), tileName), levelOf(last.y)};
    return road;
}

std::string tileExitsJson() {
    // Laid out by hand, one exit or road a line, so that the table reads at a glance.
    std::vector<std::string> tiles;
    for (const std::string& name : tileNames()) {
        if (tileCentreLine(name).empty()) continue;
        const TileRoadData road = tileRoad(name);
        std::string cells;
        for (glm::ivec2 c : road.cells) cells += (cells.empty() ? "" : ", ") + cellText(c);
        tiles.push_back("\t\t\"" + name + "\" :\n\t\t{\n" +
                        "\t\t\t\"exits\" :\n\t\t\t[\n" +
                        "\t\t\t\t" + exitText(road.from) + ",\n" +
                        "\t\t\t\t" + exitText(road.to) + "\n" +
                        "\t\t\t],\n" +
                        "\t\t\t\"roads\" :\n\t\t\t[\n" +
                        "\t\t\t\t{ \"exits\" : [ 0, 1 ], \"length\" : " + number(road.length) +
                        ", \"cells\" : [ " + cells + " ] }\n" +
                        "\t\t\t]\n\t\t}");
    }
    std::string text = "{\n\t\"tiles\" :\n\t{\n";
    for (size_t i = 0; i < tiles.size(); ++i) text += tiles[i] + (i + 1 < tiles.size() ? ",\n" : "\n");
    return text + "\t}\n}\n";
}

ModelScene buildOpenEndMarker() {
    const glm::mat4 identity(1.0f);
    const float halfWidth = 3.6f, depth = 0.4f, boardLow = 0.7f, boardHigh = 1.7f;
    Mesh red, white, posts, band;
    // The board in seven blocks, red at both ends.
    const int blocks = 7;
    for (int k = 0; k < blocks; ++k) {
        const float x0 = -halfWidth + 2 * halfWidth * k / blocks, x1 = -halfWidth + 2 * halfWidth * (k + 1) / blocks;
        (k % 2 == 0 ? red : white).addBox(identity, {x0, boardLow, -depth}, {x1, boardHigh, 0.0f}, true);
    }
    for (float x : {-halfWidth + 0.5f, halfWidth - 0.5f})
        posts.addBox(identity, {x - 0.15f, 0.0f, -0.35f}, {x + 0.15f, boardLow, -0.05f});
    // On the road inside the cell, just above its paint, so the end reads from above.
    addTopQuad(band, {-halfWidth, 0.14f, -2.0f}, {halfWidth, 0.14f, -2.0f}, {halfWidth, 0.14f, 0.0f},
               {-halfWidth, 0.14f, 0.0f});
    ModelScene scene;
    scene.add("board_red", red, palette::kerbRed);
    scene.add("board_white", white, palette::white);
    scene.add("posts", posts, palette::darkConcrete);
    scene.add("band", band, palette::kerbRed);
    return scene;
}

}  // namespace assetgen
