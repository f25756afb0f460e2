/*
 * Checks how the tile catalogue is read from JSON: names cut from file names, the table from name
 * to index, the first level, and the messages for wrong input. Most tests parse a text in memory
 * and hand it to readCatalogue, which fills a Catalogue or returns false with a message in error.
 * The last two call the JSON readers beneath it directly.
 */
#include "track/catalogue.h"

#include <sstream>

#include <gtest/gtest.h>

#include "platform/read_file.h"
#include "tests/support/json_text.h"
#include "track/json_file.h"

namespace {

TEST(TileName, CutAtTheFirstDot)
{
    EXPECT_EQ(tileName("roadCornerLarge.dae"), "roadCornerLarge");
    // Tells the first dot from the last: a cut at the last one would leave "roadStart.v2".
    EXPECT_EQ(tileName("roadStart.v2.dae"), "roadStart");
    EXPECT_EQ(tileName("rail"), "rail");
    EXPECT_EQ(tileName(".hidden"), "");
    EXPECT_EQ(tileName(""), "");
}

TEST(ReadCatalogue, FolderModelsNamesAndFirstLevel)
{
    Catalogue catalogue;
    std::string error;
    // The comment and the unknown member "other" must not make the reading fail, and of the two
    // levels only the first is kept.
    ASSERT_TRUE(readCatalogue(parsed(R"({
        // the tiles
        "levels": ["level1.json", "level2.json"],
        "folder": "tiles/",
        "models": ["roadStraight.dae", "roadStart.v2.dae", "rail"],
        "other": 5
    })"), catalogue, error)) << error;
    EXPECT_EQ(catalogue.folder, "tiles/");
    EXPECT_EQ(catalogue.files, (std::vector<std::string>{"roadStraight.dae", "roadStart.v2.dae", "rail"}));
    EXPECT_EQ(catalogue.names, (std::vector<std::string>{"roadStraight", "roadStart", "rail"}));
    EXPECT_EQ(catalogue.nameTable, (NameTable{{"roadStraight", 0}, {"roadStart", 1}, {"rail", 2}}));
    EXPECT_EQ(catalogue.levelFile, "level1.json");
}

TEST(ReadCatalogue, LaterDuplicateNameWinsAndBothModelsStay)
{
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(readCatalogue(parsed(R"({"models": ["road.dae", "pits.dae", "road.obj"], "levels": ["a.json"]})"),
                              catalogue, error));
    EXPECT_EQ(catalogue.files.size(), 3u);
    // The models have indices 0, 1 and 2; "road" is first entered as 0, then overwritten by 2.
    // Index 0 stays in files, so the indices of the others do not shift.
    EXPECT_EQ(catalogue.nameTable, (NameTable{{"road", 2}, {"pits", 1}}));
}

TEST(ReadCatalogue, MissingMembersReadAsEmpty)
{
    Catalogue catalogue;
    std::string error;
    // A null reads as an empty name and a boolean as its word, whereas the number 7 is refused in
    // the next test.
    ASSERT_TRUE(readCatalogue(parsed(R"({"models": [null, true, false], "levels": []})"), catalogue, error));
    EXPECT_EQ(catalogue.folder, "");
    EXPECT_EQ(catalogue.names, (std::vector<std::string>{"", "true", "false"}));
    EXPECT_EQ(catalogue.levelFile, "");

    // With no members at all the reading still succeeds.
    Catalogue bare;
    ASSERT_TRUE(readCatalogue(parsed("{}"), bare, error));
    EXPECT_TRUE(bare.files.empty());
    EXPECT_EQ(bare.levelFile, "");
}

TEST(ReadCatalogue, WrongTypesAreRefusedWithTheirPlace)
{
    // Each message names the member at fault, and for an array the element counted from 0: the 7
    // after "a.dae" is models[1].
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"(["roadStraight.dae"])", "the catalogue is not a JSON object"},
        {R"({"models": ["a.dae", 7], "levels": ["l.json"]})", "models[1]: Type is not convertible to string"},
        {R"({"models": ["a.dae", ["b"]]})", "models[1]: Type is not convertible to string"},
        {R"({"models": "a.dae"})", "\"models\" is not an array"},
        {R"({"models": {"a": "b.dae"}})", "\"models\" is not an array"},
        {R"({"folder": 3})", "folder: Type is not convertible to string"},
        {R"({"levels": "level.json"})", "\"levels\" is not an array"},
        {R"({"levels": [{"name": "x"}]})", "levels[0]: Type is not convertible to string"},
    };
    for (const auto& c : cases) {
        Catalogue catalogue;
        std::string error;
        EXPECT_FALSE(readCatalogue(parsed(c.text), catalogue, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ParseJson, ReaderMessagesOnOneLine)
{
    // The doubled comma stands on the second line of the text, which the message must name.
    std::istringstream in("{\n  \"models\": [\"a.dae\",,]\n}");
    Json::Value root;
    std::string error;
    ASSERT_FALSE(parseJson(in, root, error));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the column open.
    EXPECT_EQ(error.rfind("* Line 2, Column ", 0), 0u) << error;
}

TEST(ParseJsonFile, MissingFileIsNamedAsSuch)
{
    Json::Value root;
    std::string error;
    // The message must tell a missing file from one that opens but does not parse.
    EXPECT_FALSE(parseJsonFile("no/such/folder/tracks.json", root, error, levelFileLimit));
    EXPECT_EQ(error, "cannot open the file");
}

} // namespace
