#include "track/level.h"

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "track/grid.h"
#include "platform/read_file.h"
#include "track/json_file.h"

namespace {

bool isList(const Json::Value& value) { return value.isNull() || value.isArray(); }

std::string at(const std::string& path, Json::ArrayIndex index) { return path + "[" + std::to_string(index) + "]"; }

bool fail(std::string& error, const std::string& text)
{
    error = text;
    return false;
}

// [x, y, z, rotation] in cell units; a missing or null coordinate reads as 0,
// a missing rotation as 0, elements past the fourth are ignored.
bool readPosition(const Json::Value& position, const std::string& path, TilePlacement& placement, std::string& error)
{
    if (!position.isArray())
        return fail(error, path + " is not an array");
    float values[4] = {};
    for (Json::ArrayIndex i = 0; i < 4; ++i)
        if (!readNumber(position[i], values[i], error))
            return fail(error, at(path, i) + ": " + error);
    placement = {values[0] * cellSize, values[1] * cellSize, values[2] * cellSize, values[3]};
    return true;
}

// Unknown names met so far, each with its entry in the list, found in constant time.
struct Fallbacks {
    std::vector<FallbackTiles>& list;
    std::unordered_map<std::string, size_t> index;
};

// The tile index of an object's name. An unknown name falls back to tile 0 and
// is entered in the table; fallbacks counts its tiles under its first mention.
int32_t resolveName(const std::string& name, size_t tiles, NameTable& nameTable, Fallbacks& fallbacks)
{
    if (const auto known = fallbacks.index.find(name); known != fallbacks.index.end()) {
        fallbacks.list[known->second].tiles += tiles;
        return 0;
    }
    const auto [entry, added] = nameTable.try_emplace(name, 0);
    if (added) {
        fallbacks.index.emplace(name, fallbacks.list.size());
        fallbacks.list.push_back({name, tiles});
    }
    return entry->second;
}

bool readObject(const Json::Value& object, const std::string& path, NameTable& nameTable, Placements& placements,
                Fallbacks& fallbacks, std::string& error)
{
    if (!object.isObject())
        return fail(error, path + " is not an object");
    const Json::Value& positions = object["positions"];
    if (!isList(positions))
        return fail(error, path + ".positions is not an array");
    std::vector<TilePlacement> tiles;
    for (Json::ArrayIndex i = 0; i < positions.size(); ++i) {
        TilePlacement placement;
        if (!readPosition(positions[i], at(path + ".positions", i), placement, error))
            return false;
        tiles.push_back(placement);
    }
    std::string name;
    if (!readText(object["name"], name, error))
        return fail(error, path + ".name: " + error);
    // Several objects can name one tile (a hand-written level, or two catalogue
    // entries sharing a tile name): each adds its tiles, none replaces another's.
    std::vector<TilePlacement>& list = placements[resolveName(name, tiles.size(), nameTable, fallbacks)];
    list.insert(list.end(), tiles.begin(), tiles.end());
    return true;
}

} // namespace

bool readLevel(const Json::Value& root, NameTable& nameTable, Placements& placements, std::string& error,
               std::vector<FallbackTiles>* fallbacks)
{
    std::vector<FallbackTiles> unknown;
    Fallbacks found{fallbacks ? *fallbacks : unknown, {}};
    if (!root.isObject())
        return fail(error, "the level is not a JSON object");
    const Json::Value& objects = root["objects"];
    if (!isList(objects))
        return fail(error, "\"objects\" is not an array");
    for (Json::ArrayIndex i = 0; i < objects.size(); ++i)
        if (!readObject(objects[i], at("objects", i), nameTable, placements, found, error))
            return false;
    return true;
}

namespace {

// The layout of the JSON library's styled stream writer with a tab as the
// indentation unit, for the one shape a level has.
// JSON has no infinity and the reader refuses the library's stand-in for it
// (1e+9999); 1e+40 reads back as the same single-precision infinity.
std::string real(double value)
{
    if (std::isinf(value))
        value = std::copysign(1e40, value);
    return Json::valueToString(value, 16, Json::PrecisionType::significantDigits);
}

// A coordinate of metres as the cell number to write. Reading multiplies the
// number (as a float) by cellSize, which does not always undo the division:
// the float written is the one nearest the quotient that gives back exactly
// these metres, so that saving and reading a level changes no bit of it.
std::string cellsText(float metres)
{
    const float quotient = metres * cellsPerMetre;
    float up = quotient, down = quotient;
    for (int step = 0; step < 8 && std::isfinite(quotient); ++step) {
        for (float candidate : {up, down}) {
            const std::string text = real(candidate);
            if (static_cast<float>(std::strtod(text.c_str(), nullptr)) * cellSize == metres)
                return text;
        }
        up = std::nextafter(up, INFINITY);
        down = std::nextafter(down, -INFINITY);
    }
    return real(quotient);
}

void writePosition(std::ostream& out, const TilePlacement& placement)
{
    const std::string numbers[4] = {cellsText(placement.x), cellsText(placement.y), cellsText(placement.z),
                                    real(placement.rotation)};
    // The writer keeps an array on one line while "[ " + numbers + ", "s + " ]" stays under 74 characters.
    size_t lineLength = 4 + 3 * 2;
    for (const std::string& number : numbers)
        lineLength += number.size();
    if (lineLength < 74) {
        out << "\t\t\t\t[ " << numbers[0] << ", " << numbers[1] << ", " << numbers[2] << ", " << numbers[3] << " ]";
        return;
    }
    out << "\t\t\t\t[\n";
    for (int i = 0; i < 4; ++i)
        out << "\t\t\t\t\t" << numbers[i] << (i < 3 ? ",\n" : "\n");
    out << "\t\t\t\t]";
}

void writeObject(std::ostream& out, const std::string& name, const std::vector<TilePlacement>& tiles)
{
    out << "\t\t{\n";
    out << "\t\t\t\"name\" : " << Json::valueToQuotedString(name.c_str()) << ",\n";
    out << "\t\t\t\"positions\" : \n\t\t\t[\n";
    for (size_t i = 0; i < tiles.size(); ++i) {
        writePosition(out, tiles[i]);
        out << (i + 1 < tiles.size() ? ",\n" : "\n");
    }
    out << "\t\t\t]\n";
    out << "\t\t}";
}

} // namespace

void writeLevel(std::ostream& out, const std::vector<std::string>& names, const Placements& placements)
{
    std::vector<int32_t> used; // tile indices with at least one placement, in catalogue order
    for (size_t k = 0; k < names.size(); ++k) {
        const auto entry = placements.find(static_cast<int32_t>(k));
        if (entry != placements.end() && !entry->second.empty())
            used.push_back(static_cast<int32_t>(k));
    }
    if (used.empty()) {
        out << "{\n\t\"objects\" : []\n}\n";
        return;
    }
    out << "{\n\t\"objects\" : \n\t[\n";
    for (size_t i = 0; i < used.size(); ++i) {
        writeObject(out, names[used[i]], placements.at(used[i]));
        out << (i + 1 < used.size() ? ",\n" : "\n");
    }
    out << "\t]\n}\n";
}

bool readLevelFile(const std::string& path, const std::vector<std::string>& tileNames, Placements& placements,
                   std::string& error)
{
    placements.clear();
    Json::Value root;
    if (!parseJsonFile(path, root, error, levelFileLimit))
        return false;
    // Any JSON object would read as a level without tiles; a level file says so by its list of objects.
    if (!root.isObject() || !root["objects"].isArray()) {
        error = "it is not a level file";
        return false;
    }
    NameTable names;
    for (size_t k = 0; k < tileNames.size(); ++k)
        names[tileNames[k]] = static_cast<int32_t>(k);
    if (!readLevel(root, names, placements, error))
        return false;
    for (const auto& [tileIndex, tiles] : placements)
        if (!tiles.empty() && tileIndex >= static_cast<int32_t>(tileNames.size())) {
            error = "it places tiles but the catalogue lists no tile models";
            return false;
        }
    return true;
}
