/*
 * Turns and names cell edges and offsets, and reads the table of each tile's exits and roads from
 * JSON. loadTileExits parses the file and passes the tree to readTileExits, which descends through
 * readTile to the exit and road readers. Each reader gets the path of its value, so the first
 * failure stops the descent with an error naming the place. The result is ordered by the caller's
 * tile names, not by the file.
 */
#include "track/tile_exits.h"

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "track/json_file.h"

const char* const tileExitsFile = "tile_exits.json";

// Relies on the enumerators following the turning order: MinusX (3) plus one turn is 4 % 4 = 0,
// PlusZ. A negative count could give a negative remainder, which is no edge.
Edge turnedEdge(Edge edge, int quarterTurns)
{
    return static_cast<Edge>((static_cast<int>(edge) + quarterTurns) % 4);
}

Edge oppositeEdge(Edge edge) { return turnedEdge(edge, 2); }

glm::ivec2 edgeStep(Edge edge)
{
    switch (edge) {
    case Edge::PlusZ: return {0, 1};
    case Edge::PlusX: return {1, 0};
    case Edge::MinusZ: return {0, -1};
    case Edge::MinusX: return {-1, 0};
    }
    return {0, 0};
}

// Indexed by the value of Edge, so the order must match the enumerators; readEdge uses the same
// array in the other direction.
static const char* const edgeNames[4] = {"+z", "+x", "-z", "-x"};

// The mask keeps the index within the four names whatever value is cast to Edge.
const char* edgeName(Edge edge) { return edgeNames[static_cast<int>(edge) & 3]; }

CellOffset turnedCell(CellOffset cell, int quarterTurns)
{
    // Two turns carry (1, 2) to (2, -1) and then to (-1, -2). The direction agrees with
    // turnedEdge: the step of +z, (0, 1), becomes (1, 0), the step of +x.
    for (int i = 0; i < quarterTurns; ++i)
        cell = {cell.y, -cell.x};
    return cell;
}

namespace {

bool fail(std::string& error, const std::string& text)
{
    error = text;
    return false;
}

std::string at(const std::string& path, Json::ArrayIndex index) { return path + "[" + std::to_string(index) + "]"; }

// An array of at most maxTileParts elements; a missing one reads as empty.
bool readList(const Json::Value& value, const std::string& path, std::string& error)
{
    // Null passes here and has size 0, so callers can loop over a missing list without a special
    // case.
    if (!value.isNull() && !value.isArray())
        return fail(error, path + " is not an array");
    if (value.size() > maxTileParts)
        return fail(error, path + " has more than " + std::to_string(maxTileParts) + " elements");
    return true;
}

bool readWhole(const Json::Value& value, const std::string& path, int limit, int& number, std::string& error)
{
    // The library also counts a real without a fraction as integral, so 2.0 is accepted as 2. A
    // missing value is null and is refused.
    if (!value.isIntegral() || std::llabs(value.asLargestInt()) > limit)
        return fail(error, path + " is not a whole number from " + std::to_string(-limit) + " to " +
                               std::to_string(limit));
    number = static_cast<int>(value.asLargestInt());
    return true;
}

bool readCell(const Json::Value& value, const std::string& path, CellOffset& cell, std::string& error)
{
    if (!value.isArray() || value.size() != 2)
        return fail(error, path + " is not an array of two numbers");
    // The second coordinate is read only if the first succeeds, so the error names the first bad
    // one.
    return readWhole(value[0], at(path, 0), maxTileReach, cell.x, error) &&
           readWhole(value[1], at(path, 1), maxTileReach, cell.y, error);
}

// A number from low to high; the limits are whole numbers of metres.
bool readReal(const Json::Value& value, const std::string& path, float low, float high, float& number,
              std::string& error)
{
    if (!value.isNumeric() || !std::isfinite(value.asDouble()))
        return fail(error, path + " is not a finite number");
    const double real = value.asDouble();
    // Compared as a double, before narrowing: 100.0000001 would round to 100.0f and pass a limit
    // of 100 if it were converted first.
    if (real < low || real > high)
        return fail(error, path + " is outside " + std::to_string(static_cast<int>(low)) + " to " +
                               std::to_string(static_cast<int>(high)));
    number = static_cast<float>(real);
    return true;
}

bool readEdge(const Json::Value& value, const std::string& path, Edge& edge, std::string& error)
{
    if (value.isString())
        for (int i = 0; i < 4; ++i)
            if (value.asString() == edgeNames[i]) {
                edge = static_cast<Edge>(i);
                return true;
            }
    return fail(error, path + " is not one of \"+x\", \"-x\", \"+z\", \"-z\"");
}

bool readExit(const Json::Value& value, const std::string& path, TileExit& exit, std::string& error)
{
    if (!value.isObject())
        return fail(error, path + " is not an object");
    // A missing member arrives as null, which each of these readers refuses, so all three are
    // mandatory. They are read in this order and the first failure ends the chain.
    return readCell(value["cell"], path + ".cell", exit.cell, error) &&
           readEdge(value["edge"], path + ".edge", exit.edge, error) &&
           readReal(value["height"], path + ".height", -maxExitHeight, maxExitHeight, exit.height, error);
}

// Each cell beside the one before, from the first exit's cell to the second's.
bool cellsLead(const TileRoad& road, const std::vector<TileExit>& exits)
{
    // The empty test must come before front() and back(). The exit indices are used unchecked, so
    // readRoad has to validate them before calling this.
    if (road.cells.empty() || road.cells.front() != exits[road.from].cell || road.cells.back() != exits[road.to].cell)
        return false;
    for (size_t i = 1; i < road.cells.size(); ++i) {
        const CellOffset step = road.cells[i] - road.cells[i - 1];
        // Exactly one coordinate may change, by one: (1, 0) sums to 1, a diagonal (1, 1) to 2 and
        // a repeated cell to 0. A road whose two exits share a cell may list just that cell, and
        // then the loop does not run.
        if (std::abs(step.x) + std::abs(step.y) != 1)
            return false;
    }
    return true;
}

bool readRoad(const Json::Value& value, const std::string& path, const std::vector<TileExit>& exits, TileRoad& road,
              std::string& error)
{
    if (!value.isObject())
        return fail(error, path + " is not an object");
    const Json::Value& ends = value["exits"];
    if (!ends.isArray() || ends.size() != 2)
        return fail(error, path + ".exits is not an array of two exit numbers");
    // For a tile without exits this is -1, so even index 0 is refused below.
    const int lastExit = static_cast<int>(exits.size()) - 1;
    for (Json::ArrayIndex i = 0; i < 2; ++i) {
        int& end = i == 0 ? road.from : road.to;
        if (!ends[i].isIntegral() || ends[i].asLargestInt() < 0 || ends[i].asLargestInt() > lastExit)
            return fail(error, at(path + ".exits", i) + " names no exit of the tile");
        end = static_cast<int>(ends[i].asLargestInt());
    }
    if (road.from == road.to)
        return fail(error, path + ".exits joins an exit to itself");
    if (!readReal(value["length"], path + ".length", 0.0f, maxRoadLength, road.length, error))
        return false;
    // readReal accepts its lower limit, so zero has to be refused separately. Testing the stored
    // float also catches a tiny positive number that became 0 when narrowed.
    if (!(road.length > 0.0f))
        return fail(error, path + ".length is not above 0");
    const Json::Value& cells = value["cells"];
    if (!readList(cells, path + ".cells", error))
        return false;
    for (Json::ArrayIndex i = 0; i < cells.size(); ++i) {
        CellOffset cell;
        if (!readCell(cells[i], at(path + ".cells", i), cell, error))
            return false;
        road.cells.push_back(cell);
    }
    // A missing list of cells reads as empty and is refused here, not by readList.
    if (!cellsLead(road, exits))
        return fail(error, path + ".cells do not lead from its first exit's cell to its second's, one step at a time");
    return true;
}

bool readTile(const Json::Value& value, const std::string& path, TileRoads& tile, std::string& error)
{
    if (!value.isObject())
        return fail(error, path + " is not an object");
    const Json::Value& exits = value["exits"];
    const Json::Value& roads = value["roads"];
    if (!readList(exits, path + ".exits", error) || !readList(roads, path + ".roads", error))
        return false;
    // Exits come before roads because readRoad checks its indices and cells against the finished
    // list. File order is kept, since roads refer to exits by position.
    for (Json::ArrayIndex i = 0; i < exits.size(); ++i) {
        TileExit exit;
        if (!readExit(exits[i], at(path + ".exits", i), exit, error))
            return false;
        tile.exits.push_back(exit);
    }
    for (Json::ArrayIndex i = 0; i < roads.size(); ++i) {
        TileRoad road;
        if (!readRoad(roads[i], at(path + ".roads", i), tile.exits, road, error))
            return false;
        tile.roads.push_back(std::move(road));
    }
    return true;
}

} // namespace

bool readTileExits(const Json::Value& root, const std::vector<std::string>& tileNames, TileExitTable& table,
                   std::string& error)
{
    // Cleared first and filled only once every tile has been read, so a refused document leaves
    // the table empty and unread.
    table = {};
    if (!root.isObject())
        return fail(error, "the table is not a JSON object");
    const Json::Value& tiles = root["tiles"];
    if (!tiles.isObject())
        return fail(error, "\"tiles\" is not an object");
    std::unordered_map<std::string, TileRoads> byName;
    // Every entry is validated, even one whose name is not in tileNames, so a damaged entry for an
    // unused tile still refuses the table.
    for (const std::string& name : tiles.getMemberNames()) {
        TileRoads tile;
        if (!readTile(tiles[name], "tiles." + name, tile, error))
            return false;
        byName[name] = std::move(tile);
    }
    for (const std::string& name : tileNames) {
        const auto entry = byName.find(name);
        // One element is added per catalogue name, empty if the table lacks it, to keep positions
        // equal to tile indices. The entry is copied, not moved, so a name occurring twice gets
        // its roads both times.
        table.tiles.push_back(entry == byName.end() ? TileRoads{} : entry->second);
    }
    table.read = true;
    return true;
}

TileExitTable loadTileExits(const std::string& path, const std::vector<std::string>& tileNames,
                            std::ostream& warnings)
{
    Json::Value root;
    TileExitTable table;
    std::string error;
    // The tree is read only if parsing succeeded; error then holds the message of whichever step
    // failed.
    if (!parseJsonFile(path, root, error, tileExitsFileLimit) || !readTileExits(root, tileNames, table, error)) {
        warnings << "Warning: tile exits " << path << ": " << error << "; the editor checks no track" << std::endl;
        return {};
    }
    return table;
}
