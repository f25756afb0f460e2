/*
 * Pins down the level format from both sides: what readLevel accepts, refuses and makes of JSON
 * text, and the exact bytes writeLevel produces. Files hold positions in cells of 10 m, while
 * Placements hold metres under a tile index, so reading multiplies by ten and writing goes back to
 * cells; rotation passes unscaled. A NameTable turns names into indices for reading, and a list of
 * names does the reverse for writing. The round-trip tests join the two and compare what comes
 * back.
 */
#include "track/level.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/json_text.h"
#include "track/grid.h"
#include "track/json_file.h"

namespace {

// This table and the list below must agree: a name's place in tileNames is its index here. Tests
// read with a copy, because readLevel enters unknown names into the table.
const NameTable catalogueNames{{"roadStraight", 0}, {"roadCornerLarge", 1}, {"pits", 2}};
const std::vector<std::string> tileNames{"roadStraight", "roadCornerLarge", "pits"};

// Only x, y and z are scaled: [3, 0, -2, 1] becomes 30, 0, -20 with rotation 1. A missing fourth
// number means rotation 0, and numbers after the fourth are ignored, as the 99 shows. Unknown keys
// do no harm, and the name may follow the positions.
TEST(ReadLevel, CellUnitsTimesTenAndOptionalRotation)
{
    NameTable names = catalogueNames;
    Placements placements;
    std::string error;
    ASSERT_TRUE(readLevel(parsed(R"({"objects": [
        {"name": "roadCornerLarge", "positions": [[3, 0, -2, 1], [0.5, 0.25, 4], [1, 2, 3, 2, 99]]},
        /* comments are fine */
        {"positions": [[1, 1, 1, 3]], "name": "pits", "extra": true}
    ]})"), names, placements, error)) << error;
    const Placements expected{
        {1, {{30, 0, -20, 1}, {5, 2.5f, 40, 0}, {10, 20, 30, 2}}},
        {2, {{10, 10, 10, 3}}},
    };
    EXPECT_EQ(placements, expected);
}

// Null and false read as 0 and true as 1, so the true in second place becomes 10 m while the one
// in fourth place stays rotation 1. Missing numbers are 0 as well, so even an empty position makes
// a tile, at the origin.
TEST(ReadLevel, NullMissingAndBooleanValues)
{
    NameTable names = catalogueNames;
    Placements placements;
    std::string error;
    ASSERT_TRUE(readLevel(parsed(R"({"objects": [{"name": "pits", "positions": [[null, true, false, true], [2], []]}]})"),
                          names, placements, error)) << error;
    EXPECT_EQ(placements, (Placements{{2, {{0, 10, 0, 1}, {20, 0, 0, 0}, {0, 0, 0, 0}}}}));
}

// Objects that resolve to one tile index add their tiles in file order; names
// outside the catalogue fall back to tile 0, each listed once with its tiles.
TEST(ReadLevel, ObjectsOfOneTileAddTheirTilesInFileOrder)
{
    // Fallbacks are expected in order of first appearance. In the second case volcano brings two
    // tiles and later one more, listed once as 3, and the object without a name is listed under
    // the empty string. In the last case volcano has no tiles, yet tile 0 still gets an entry with
    // an empty list.
    const struct {
        const char* what;
        const char* text;
        Placements placements;
        std::vector<std::pair<std::string, size_t>> fallbacks; // name, tiles
    } cases[] = {
        {"an unknown name beside real first-tile pieces",
         R"({"objects": [
            {"name": "roadStraight", "positions": [[1, 0, 1], [2, 0, 2]]},
            {"name": "volcano", "positions": [[7, 0, 7]]},
            {"name": "pits", "positions": [[5, 0, 5]]}
         ]})",
         {{0, {{10, 0, 10, 0}, {20, 0, 20, 0}, {70, 0, 70, 0}}}, {2, {{50, 0, 50, 0}}}},
         {{"volcano", 1}}},
        {"unknown and missing names before the first tile's own object",
         R"({"objects": [
            {"name": "volcano", "positions": [[7, 0, 7], [8, 0, 8]]},
            {"positions": [[9, 0, 9]]},
            {"name": "volcano", "positions": [[6, 0, 6]]},
            {"name": "roadStraight", "positions": [[1, 0, 1]]}
         ]})",
         {{0, {{70, 0, 70, 0}, {80, 0, 80, 0}, {90, 0, 90, 0}, {60, 0, 60, 0}, {10, 0, 10, 0}}}},
         {{"volcano", 3}, {"", 1}}},
        {"two objects of one name, and one without positions",
         R"({"objects": [
            {"name": "pits", "positions": [[5, 0, 5]]},
            {"name": "roadStraight", "positions": [[1, 0, 1]]},
            {"name": "pits", "positions": [[6, 0, 6], [7, 0, 7, 2]]},
            {"name": "pits"}
         ]})",
         {{0, {{10, 0, 10, 0}}}, {2, {{50, 0, 50, 0}, {60, 0, 60, 0}, {70, 0, 70, 2}}}},
         {}},
        {"an unknown name without tiles",
         R"({"objects": [{"name": "volcano", "positions": []}, {"name": "pits", "positions": [[5, 0, 5]]}]})",
         {{0, {}}, {2, {{50, 0, 50, 0}}}},
         {{"volcano", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NameTable names = catalogueNames;
        Placements placements;
        std::vector<FallbackTiles> fallbacks;
        std::string error;
        ASSERT_TRUE(readLevel(parsed(c.text), names, placements, error, &fallbacks)) << error;
        EXPECT_EQ(placements, c.placements);
        std::vector<std::pair<std::string, size_t>> listed;
        for (const FallbackTiles& fallback : fallbacks) {
            listed.emplace_back(fallback.name, fallback.tiles);
            EXPECT_EQ(names.at(fallback.name), 0); // entered for the rest of the level
        }
        EXPECT_EQ(listed, c.fallbacks);
        EXPECT_EQ(names.at("pits"), 2);
    }
}

// Two catalogue entries sharing a tile name: the editor saves one object per
// tile index, both under that name, and the next load keeps every tile.
TEST(LevelRoundTrip, TwoEntriesOfOneTileNameKeepEveryTile)
{
    // Indices 0 and 1 share a name, so the file holds two objects called roadStraight. The table
    // knows that name only as 1, so both land there in file order: rotations 0 and 1, then 2.
    // Index 0 ends up without an entry, but no tile is lost.
    const std::vector<std::string> sharedNames{"roadStraight", "roadStraight", "pits"};
    const Placements placed{{0, {{10, 0, 10, 0}, {20, 0, 20, 1}}}, {1, {{30, 0, 30, 2}}}, {2, {{40, 0, 40, 3}}}};
    std::ostringstream out;
    writeLevel(out, sharedNames, placed);
    NameTable names{{"roadStraight", 1}, {"pits", 2}}; // the later entry wins the name
    Placements read;
    std::string error;
    ASSERT_TRUE(readLevel(parsed(out.str()), names, read, error)) << error;
    EXPECT_EQ(read, (Placements{{1, {{10, 0, 10, 0}, {20, 0, 20, 1}, {30, 0, 30, 2}}}, {2, {{40, 0, 40, 3}}}}));
}

// A level without objects is valid, and a null list counts as a missing one.
TEST(ReadLevel, EmptyOrMissingObjects)
{
    for (const char* text : {"{}", R"({"objects": []})", R"({"objects": null, "other": 1})"}) {
        NameTable names = catalogueNames;
        Placements placements;
        std::string error;
        EXPECT_TRUE(readLevel(parsed(text), names, placements, error)) << text;
        EXPECT_TRUE(placements.empty()) << text;
    }
}

TEST(ReadLevel, HugeCoordinatesAreKeptAsFloats)
{
    NameTable names = catalogueNames;
    Placements placements;
    std::string error;
    // All four numbers are finite as doubles, but 1e39, -1e300 and -1e40 lie beyond the float
    // range of about 3.4e38. They turn into infinities instead of making the reader refuse the
    // level.
    ASSERT_TRUE(readLevel(parsed(R"({"objects": [{"name": "pits", "positions": [[1e39, -1e300, 4e37, -1e40]]}]})"),
                          names, placements, error));
    const TilePlacement& p = placements.at(2).at(0);
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(p.x, inf);
    EXPECT_EQ(p.y, -inf);
    EXPECT_EQ(p.z, inf); // 4e37 × 10 overflows single precision
    EXPECT_EQ(p.rotation, -inf);
}

// Errors name the place by a zero-based path: a string in third place of the first position is
// objects[0].positions[0][2]. Null passes as a number or as the whole objects list, but not as an
// object or a position. One bad entry refuses the level even when those before it are good.
TEST(ReadLevel, WrongShapesRefuseTheLevelNamingThePlace)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[]", "the level is not a JSON object"},
        {"3", "the level is not a JSON object"},
        {R"({"objects": {"name": "pits"}})", "\"objects\" is not an array"},
        {R"({"objects": [{"name": "pits", "positions": [[1, 0, 1]]}, 5]})", "objects[1] is not an object"},
        {R"({"objects": [null]})", "objects[0] is not an object"},
        {R"({"objects": [{"name": "pits", "positions": 4}]})", "objects[0].positions is not an array"},
        {R"({"objects": [{"name": "pits", "positions": [7]}]})", "objects[0].positions[0] is not an array"},
        {R"({"objects": [{"name": "pits", "positions": [[1, 0, 1], "1, 0, 1"]}]})",
         "objects[0].positions[1] is not an array"},
        {R"({"objects": [{"name": "pits", "positions": [{"x": 1}]}]})", "objects[0].positions[0] is not an array"},
        {R"({"objects": [{"name": "pits", "positions": [null]}]})", "objects[0].positions[0] is not an array"},
        {R"({"objects": [{"name": "pits", "positions": [[1, 0, "1"]]}]})",
         "objects[0].positions[0][2]: Type is not convertible to float"},
        {R"({"objects": [{"name": "pits", "positions": [[1, 0, 1, [2]]]}]})",
         "objects[0].positions[0][3]: Type is not convertible to float"},
        {R"({"objects": [{"name": "pits", "positions": [[{}, 0, 1]]}]})",
         "objects[0].positions[0][0]: Type is not convertible to float"},
        {R"({"objects": [{"name": 12, "positions": [[1, 0, 1]]}]})", "objects[0].name: Type is not convertible to string"},
        {R"({"objects": [{"name": ["pits"]}]})", "objects[0].name: Type is not convertible to string"},
    };
    for (const auto& c : cases) {
        NameTable names = catalogueNames;
        Placements placements;
        std::string error;
        EXPECT_FALSE(readLevel(parsed(c.text), names, placements, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Tiles are written in index order, not in the order listed here, and tile 1, with its empty list,
// gets no object at all. Coordinates come out in cells, -500 m as -50.0, and whole numbers keep
// their .0. The space after a colon stays even before a line break.
TEST(WriteLevel, ExactBytesInCatalogueOrder)
{
    const Placements placements{
        {2, {{-500, 0, 490, 3}}},
        {1, {}},
        {0, {{30, 0, -20, 1}, {0, 0, 0, 0}}},
    };
    std::ostringstream out;
    writeLevel(out, tileNames, placements);
    EXPECT_EQ(out.str(),
              "{\n"
              "\t\"objects\" : \n"
              "\t[\n"
              "\t\t{\n"
              "\t\t\t\"name\" : \"roadStraight\",\n"
              "\t\t\t\"positions\" : \n"
              "\t\t\t[\n"
              "\t\t\t\t[ 3.0, 0.0, -2.0, 1.0 ],\n"
              "\t\t\t\t[ 0.0, 0.0, 0.0, 0.0 ]\n"
              "\t\t\t]\n"
              "\t\t},\n"
              "\t\t{\n"
              "\t\t\t\"name\" : \"pits\",\n"
              "\t\t\t\"positions\" : \n"
              "\t\t\t[\n"
              "\t\t\t\t[ -50.0, 0.0, 49.0, 3.0 ]\n"
              "\t\t\t]\n"
              "\t\t}\n"
              "\t]\n"
              "}\n");
}

// No entries and nothing but empty lists must look the same in the file, with the brackets on the
// key's own line.
TEST(WriteLevel, EmptyTrackIsAnEmptyArray)
{
    for (const Placements& placements : {Placements{}, Placements{{0, {}}, {2, {}}}}) {
        std::ostringstream out;
        writeLevel(out, tileNames, placements);
        EXPECT_EQ(out.str(), "{\n\t\"objects\" : []\n}\n");
    }
}

// Rounding to sixteen digits leaves a final zero that is dropped, so 0.300000011920929 is written,
// 17 characters long. Three of these and -123456.0625 make 63. Brackets, commas and spaces add
// ten, so that position takes 73 characters on one line, while the next would take 74 and is
// spread out.
TEST(WriteLevel, RealsWithSixteenSignificantDigitsAndLongPositionsSpread)
{
    // 3 m is 0.3 cells in single precision: 0.30000001192092896 in full, 16 digits written.
    const Placements placements{{0,
                                 {{3, 0, 0, 0},
                                  {3, 3, 3, -123456.0625f},   // 63 characters of numbers: one line
                                  {3, 3, 3, -123456.03125f}}}}; // 64: one number per line
    std::ostringstream out;
    writeLevel(out, tileNames, placements);
    EXPECT_EQ(out.str(),
              "{\n"
              "\t\"objects\" : \n"
              "\t[\n"
              "\t\t{\n"
              "\t\t\t\"name\" : \"roadStraight\",\n"
              "\t\t\t\"positions\" : \n"
              "\t\t\t[\n"
              "\t\t\t\t[ 0.300000011920929, 0.0, 0.0, 0.0 ],\n"
              "\t\t\t\t[ 0.300000011920929, 0.300000011920929, 0.300000011920929, -123456.0625 ],\n"
              "\t\t\t\t[\n"
              "\t\t\t\t\t0.300000011920929,\n"
              "\t\t\t\t\t0.300000011920929,\n"
              "\t\t\t\t\t0.300000011920929,\n"
              "\t\t\t\t\t-123456.03125\n"
              "\t\t\t\t]\n"
              "\t\t\t]\n"
              "\t\t}\n"
              "\t]\n"
              "}\n");
}

// Where sixteen digits say all there is, the file is exactly what the JSON
// library's styled stream writer makes of the same document.
TEST(WriteLevel, SameLayoutAsTheLibrarysStyledWriter)
{
    const std::vector<std::string> names{"road \"quoted\"", "back\\slash", "r\xc3\xa9sum\xc3\xa9", "tab\there"};
    // These values have short exact decimals once in cells, such as 0.125 for 1.25 m. A coordinate
    // of 3 m would not do here, since its 0.30000001192092896 needs more than sixteen digits.
    const Placements placements{
        {0, {{10, 0, 20, 1}, {-5, 2.5f, 1.25f, 3}}},
        {2, {{-1234560, 0, 10, -123456.0625f}, {-1234560, 0, 10, -123456.03125f}}},
        {3, {{1e9f, 0, 0, 2}}},
    };
    std::ostringstream ours;
    writeLevel(ours, names, placements);

    Json::Value objects(Json::arrayValue);
    // These must be the keys of placements in rising order. Index 1 has a name but no tiles, so it
    // gets no object.
    for (int32_t k : {0, 2, 3}) {
        Json::Value object;
        object["name"] = names[k];
        Json::Value positions(Json::arrayValue);
        for (const TilePlacement& p : placements.at(k)) {
            Json::Value position(Json::arrayValue);
            for (float value : {p.x * 0.1f, p.y * 0.1f, p.z * 0.1f, p.rotation})
                position.append(double(value));
            positions.append(position);
        }
        object["positions"] = positions;
        objects.append(object);
    }
    Json::Value root;
    root["objects"] = objects;
    std::ostringstream library;
    Json::StyledStreamWriter("\t").write(library, root);
    EXPECT_EQ(ours.str(), library.str());
}

TEST(LevelRoundTrip, WrittenAndReadBackThroughTheNamesIdentical)
{
    // Two tiles at one spot that differ only in rotation must both survive, in order. x 1000 and z
    // -4990 lie outside the 100 by 100 cell grid, and neither writing nor reading drops them.
    const Placements placed{
        {0, {{30, 0, -20, 1}, {0, 0, 0, 0}, {30, 0, -20, 2}}},
        {2, {{-500, 0, 490, 3}, {1000, 0, -4990, 0}}},
    };
    std::ostringstream out;
    writeLevel(out, tileNames, placed);
    NameTable names = catalogueNames;
    Placements read;
    std::string error;
    ASSERT_TRUE(readLevel(parsed(out.str()), names, read, error)) << error;
    EXPECT_EQ(read, placed);
}

TEST(LevelRoundTrip, InfiniteCoordinatesComeBackInfinite)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const Placements placed{{2, {{inf, -inf, 10, -inf}, {-inf, 0, inf, inf}}}};
    std::ostringstream out;
    writeLevel(out, tileNames, placed);
    // JSON has no infinity, so the file holds 1e+40, a finite number past the float range that
    // reading turns back into infinity.
    EXPECT_NE(out.str().find("[ 1e+40, -1e+40, 1.0, -1e+40 ]"), std::string::npos) << out.str();
    NameTable names = catalogueNames;
    Placements read;
    std::string error;
    ASSERT_TRUE(readLevel(parsed(out.str()), names, read, error)) << error;
    EXPECT_EQ(read, placed);
}

// Save and read back give every coordinate that reading can make back bit for
// bit, fractions of a cell included (the plain quotient metres / 10 does not
// always read back).
TEST(LevelRoundTrip, FractionalCoordinatesComeBackBitForBit)
{
    Placements placements;
    std::vector<TilePlacement>& tiles = placements[0];
    for (float cells : {49.85f, 0.1f, -0.3f, 1e-7f, 123.456f, 49.99999f, -49.95f, 7.77f, 0.35f, 3.0e5f}) {
        const float metres = cells * cellSize; // as reading makes them
        tiles.push_back({metres, metres * 0.5f, -metres, 1.0f});
    }
    for (int i = 1; i < 2000; ++i) { // every hundredth of a cell, and the floats either side, as read
        // The values run from 0.01 to 19.99 cells. nextafter adds the floats directly below and
        // above each one, so an error in the last bit also shows beside values that happen to
        // convert well.
        const float cells = static_cast<float>(i) * 0.01f;
        tiles.push_back({std::nextafter(cells, 0.0f) * cellSize, cells * cellSize,
                         std::nextafter(cells, 1e9f) * cellSize, 0.0f});
    }
    std::ostringstream text;
    writeLevel(text, {"roadStraight"}, placements);
    NameTable names{{"roadStraight", 0}};
    Placements reread;
    std::string error;
    ASSERT_TRUE(readLevel(parsed(text.str()), names, reread, error)) << error;
    // The loop indexes both lists together, so a differing size has to end the test first.
    ASSERT_EQ(reread.at(0).size(), tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        const TilePlacement& a = tiles[i];
        const TilePlacement& b = reread.at(0)[i];
        // memcmp compares bit patterns, which is stricter than ==: that would take 0.0 and -0.0
        // for equal.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << i << ": " << a.x << " " << a.y << " " << a.z << " came back as "
                                                    << b.x << " " << b.y << " " << b.z;
    }
}

} // namespace
