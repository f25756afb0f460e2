#include "track/track_check.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "track/grid.h"

bool isStartTile(const std::string& tileName) { return tileName == "roadStart" || tileName == "roadStartPositions"; }

namespace {

// Anchors farther out than this many cells carry no road: beyond it a float
// no longer tells one cell from the next.
constexpr float farthestAnchor = 1 << 24;

// A placed tile that carries road, once per spot.
struct RoadTile {
    int32_t kind = 0;
    glm::ivec2 anchor{0}; // cell numbers
    int turns = 0;        // 0 to 3
    size_t firstRoad = 0; // its first road among every placed tile's roads
};

// The border between two neighbouring cells at one height, named by the cell
// on its low side (the smaller x or z) and the axis it is crossed along.
struct Joint {
    int32_t x = 0, z = 0;
    uint8_t alongZ = 0; // 0: between x and x + 1; 1: between z and z + 1
    float height = 0.0f;

    auto key() const { return std::make_tuple(x, z, alongZ, height); }
    bool operator==(const Joint& other) const { return key() == other.key(); }
};

// One exit of a placed tile, where it meets its joint.
struct PlacedExit {
    Joint joint;
    uint8_t highSide = 0; // 1 when the exit's cell is the joint's high side
    uint32_t tile = 0;    // index among the road tiles
    uint16_t exit = 0;    // index among its kind's exits

    auto key() const { return std::make_tuple(joint.key(), highSide, tile, exit); }
};

RoadEnd placedEnd(const RoadTile& tile, const TileExit& exit)
{
    return {tile.anchor + turnedCell(exit.cell, tile.turns), turnedEdge(exit.edge, tile.turns), exit.height};
}

PlacedExit meeting(const RoadEnd& end)
{
    switch (end.edge) {
    case Edge::PlusX: return {{end.cell.x, end.cell.y, 0, end.height}, 0};
    case Edge::MinusX: return {{end.cell.x - 1, end.cell.y, 0, end.height}, 1};
    case Edge::PlusZ: return {{end.cell.x, end.cell.y, 1, end.height}, 0};
    case Edge::MinusZ: return {{end.cell.x, end.cell.y - 1, 1, end.height}, 1};
    }
    return {};
}

// The side of a cell that faces its neighbour one step away.
Edge edgeTowards(glm::ivec2 step)
{
    for (Edge edge : {Edge::PlusZ, Edge::PlusX, Edge::MinusZ, Edge::MinusX})
        if (edgeStep(edge) == step)
            return edge;
    return Edge::PlusZ;
}

// The placed tiles that carry road, in tile index then placing order, each
// spot's identical copies once.
std::vector<RoadTile> roadTiles(const TileExitTable& table, const Placements& placements)
{
    std::vector<int32_t> kinds;
    for (const auto& [kind, tiles] : placements)
        if (kind >= 0 && static_cast<size_t>(kind) < table.tiles.size() && !table.tiles[kind].roads.empty())
            kinds.push_back(kind);
    std::sort(kinds.begin(), kinds.end());
    std::vector<RoadTile> road;
    for (int32_t kind : kinds)
        for (const TilePlacement& placement : placements.at(kind)) {
            const CellNumber cell = cellNumber(placement.x, placement.z);
            const int turns = truncatedTurns(placement.rotation);
            if (turns < 0 || turns > 3 || !(std::abs(cell.x) < farthestAnchor && std::abs(cell.z) < farthestAnchor))
                continue;
            road.push_back({kind, {static_cast<int>(cell.x), static_cast<int>(cell.z)}, turns});
        }
    // Copies on one spot are neighbours once sorted; the first placed is kept.
    std::vector<size_t> order(road.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto spot = [&](size_t i) {
        return std::make_tuple(road[i].kind, road[i].anchor.x, road[i].anchor.y, road[i].turns);
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return spot(a) < spot(b); });
    std::vector<bool> copy(road.size(), false);
    for (size_t i = 1; i < order.size(); ++i)
        copy[order[i]] = spot(order[i]) == spot(order[i - 1]);
    std::vector<RoadTile> once;
    size_t roads = 0;
    for (size_t i = 0; i < road.size(); ++i)
        if (!copy[i]) {
            once.push_back(road[i]);
            once.back().firstRoad = roads;
            roads += table.tiles[road[i].kind].roads.size();
        }
    return once;
}

class Walk {
public:
    Walk(const TileExitTable& table, const std::vector<std::string>& tileNames, const Placements& placements)
        : table(table), names(tileNames), tiles(roadTiles(table, placements))
    {
        for (uint32_t t = 0; t < tiles.size(); ++t) {
            const std::vector<TileExit>& exits = table.tiles[tiles[t].kind].exits;
            for (uint16_t e = 0; e < exits.size(); ++e) {
                PlacedExit placed = meeting(placedEnd(tiles[t], exits[e]));
                placed.tile = t;
                placed.exit = e;
                meetings.push_back(placed);
            }
        }
        std::sort(meetings.begin(), meetings.end(),
                  [](const PlacedExit& a, const PlacedExit& b) { return a.key() < b.key(); });
    }

    // Every exit whose joint has nothing on its other side, each spot once.
    std::vector<RoadEnd> openEnds() const
    {
        std::vector<RoadEnd> ends;
        for (size_t first = 0; first < meetings.size();) {
            size_t last = first;
            bool bothSides = false;
            while (last < meetings.size() && meetings[last].joint == meetings[first].joint) {
                bothSides = bothSides || meetings[last].highSide != meetings[first].highSide;
                ++last;
            }
            for (size_t i = first; i < last && !bothSides; ++i) {
                const RoadEnd end = endOf(meetings[i]);
                if (ends.empty() || !(ends.back() == end))
                    ends.push_back(end);
            }
            first = last;
        }
        return ends;
    }

    void follow(TrackCheck& check)
    {
        const uint32_t start = startTile();
        if (start == noTile) {
            check.result = CheckResult::NoStart;
            return;
        }
        std::vector<bool> driven(totalRoads(), false);
        uint32_t tile = start;
        int road = 0;
        bool forward = true;
        for (;;) {
            driven[tiles[tile].firstRoad + road] = true;
            const TileRoad& through = roadOf(tile, road);
            drive(tile, through, forward, check);
            const RoadEnd leaving = placedEnd(tiles[tile], exitOf(tile, forward ? through.to : through.from));
            const PlacedExit* next = across(leaving);
            const int nextRoad = next ? roadFrom(next->tile, next->exit) : -1;
            if (nextRoad < 0) {
                openAt(leaving, check);
                return;
            }
            const bool nextForward = roadOf(next->tile, nextRoad).from == next->exit;
            if (next->tile == start && nextRoad == 0 && nextForward) {
                check.result = CheckResult::Closed;
                return;
            }
            if (driven[tiles[next->tile].firstRoad + nextRoad]) {
                openAt(leaving, check);
                return;
            }
            tile = next->tile;
            road = nextRoad;
            forward = nextForward;
        }
    }

private:
    static constexpr uint32_t noTile = UINT32_MAX;

    const TileExitTable& table;
    const std::vector<std::string>& names;
    std::vector<RoadTile> tiles;
    std::vector<PlacedExit> meetings; // sorted by joint, side, tile, exit

    const TileExit& exitOf(uint32_t tile, int exit) const { return table.tiles[tiles[tile].kind].exits[exit]; }
    const TileRoad& roadOf(uint32_t tile, int road) const { return table.tiles[tiles[tile].kind].roads[road]; }
    RoadEnd endOf(const PlacedExit& placed) const
    {
        return placedEnd(tiles[placed.tile], exitOf(placed.tile, placed.exit));
    }

    size_t totalRoads() const
    {
        return tiles.empty() ? 0 : tiles.back().firstRoad + table.tiles[tiles.back().kind].roads.size();
    }

    uint32_t startTile() const
    {
        for (uint32_t t = 0; t < tiles.size(); ++t)
            if (static_cast<size_t>(tiles[t].kind) < names.size() && isStartTile(names[tiles[t].kind]))
                return t;
        return noTile;
    }

    // The first exit on the other side of the end's joint, or null.
    const PlacedExit* across(const RoadEnd& end) const
    {
        PlacedExit wanted = meeting(end);
        wanted.highSide ^= 1;
        wanted.tile = 0;
        wanted.exit = 0;
        const auto found = std::lower_bound(meetings.begin(), meetings.end(), wanted,
                                            [](const PlacedExit& a, const PlacedExit& b) { return a.key() < b.key(); });
        if (found == meetings.end() || !(found->joint == wanted.joint) || found->highSide != wanted.highSide)
            return nullptr;
        return &*found;
    }

    // The tile's first road that ends at the exit, or -1.
    int roadFrom(uint32_t tile, int exit) const
    {
        const std::vector<TileRoad>& roads = table.tiles[tiles[tile].kind].roads;
        for (size_t r = 0; r < roads.size(); ++r)
            if (roads[r].from == exit || roads[r].to == exit)
                return static_cast<int>(r);
        return -1;
    }

    // Adds the road's cells to the lap in driving order, and its length.
    void drive(uint32_t tile, const TileRoad& road, bool forward, TrackCheck& check) const
    {
        const RoadTile& placed = tiles[tile];
        const size_t count = road.cells.size();
        const auto cellAt = [&](size_t i) {
            return placed.anchor + turnedCell(road.cells[forward ? i : count - 1 - i], placed.turns);
        };
        const Edge in = turnedEdge(exitOf(tile, forward ? road.from : road.to).edge, placed.turns);
        const Edge out = turnedEdge(exitOf(tile, forward ? road.to : road.from).edge, placed.turns);
        for (size_t i = 0; i < count; ++i) {
            const glm::ivec2 cell = cellAt(i);
            check.loop.push_back({cell, i == 0 ? in : edgeTowards(cellAt(i - 1) - cell),
                                  i + 1 == count ? out : edgeTowards(cellAt(i + 1) - cell)});
        }
        check.lapLength += road.length;
    }

    static void openAt(const RoadEnd& end, TrackCheck& check)
    {
        check.result = CheckResult::OpenEnd;
        check.openEnd = end;
    }
};

} // namespace

TrackCheck checkTrack(const TileExitTable& table, const std::vector<std::string>& tileNames,
                      const Placements& placements)
{
    TrackCheck check;
    if (!table.read)
        return check;
    Walk walk(table, tileNames, placements);
    check.openEnds = walk.openEnds();
    walk.follow(check);
    if (check.result != CheckResult::Closed) {
        check.lapLength = 0.0;
        check.loop.clear();
    }
    return check;
}

glm::vec3 roadEndPoint(const RoadEnd& end)
{
    const glm::vec2 centre = (glm::vec2(end.cell) + 0.5f) * cellSize;
    const glm::vec2 middle = centre + 0.5f * cellSize * glm::vec2(edgeStep(end.edge));
    return {middle.x, end.height, middle.y};
}

glm::mat4 roadEndTransform(const RoadEnd& end)
{
    constexpr float quarterTurn = 1.5707964f; // radians; one carries +z onto +x, as the edges turn
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), roadEndPoint(end));
    return glm::rotate(at, static_cast<float>(static_cast<int>(end.edge)) * quarterTurn, glm::vec3(0.0f, 1.0f, 0.0f));
}
