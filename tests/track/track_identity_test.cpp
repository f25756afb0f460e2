// A track is known by what is built: the same tiles in any order, or with
// their numbers written another way, are one track; a moved, turned, added or
// swapped tile makes another.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/json_text.h"
#include "track/level.h"
#include "track/track_identity.h"

namespace {

// Checks which changes to a level alter its track key and which leave it alone. Most levels go in
// as JSON text through keyOf, which reads them into placements by tile index and hands these to
// trackKey with the list of names; the last test builds the placements by hand to choose the
// indices itself. A position in this list is the tile's index, so the table used for reading and
// the names given to trackKey must agree.
const std::vector<std::string> names = {"roadStraight", "roadCornerSmall", "barrierWall"};

// The key of a level file's text, read the way the game reads its levels.
std::string keyOf(const std::string& level)
{
    // Gives roadStraight 0, roadCornerSmall 1 and barrierWall 2, the same indices by which
    // trackKey looks up the names below.
    NameTable nameTable;
    for (size_t k = 0; k < names.size(); ++k)
        nameTable[names[k]] = static_cast<int32_t>(k);
    Placements placements;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a string. A level that cannot be read still fails the test, so an unequal key cannot hide
    // it.
    EXPECT_TRUE(readLevel(parsed(level), nameTable, placements, error)) << error;
    return trackKey(names, placements);
}

// Four tiles: three roadStraight and one barrierWall. The second number of a position is the
// height and the fourth the quarter turns; the cases below each vary this text.
const std::string base = R"({"objects": [
    {"name": "roadStraight", "positions": [[0, 0, 0, 0], [0, 0, 1, 0], [1, 0, 2, 1]]},
    {"name": "barrierWall", "positions": [[-1, 0, 0, 0]]}]})";

TEST(TrackIdentity, SameTilesAreOneTrackAndAnEditedTrackIsAnother)
{
    struct Case {
        const char* what;
        std::string level;
        // False also covers the narrow cases. A tile doubled on its cell counts twice, making five
        // tiles. Two tiles trading kinds keep the same four positions and the same number of each
        // kind, so the key has to tie each position to its name.
        bool sameTrack;
    } cases[] = {
        {"the objects in another order", R"({"objects": [
            {"name": "barrierWall", "positions": [[-1, 0, 0, 0]]},
            {"name": "roadStraight", "positions": [[0, 0, 0, 0], [0, 0, 1, 0], [1, 0, 2, 1]]}]})",
         true},
        {"the positions in another order", R"({"objects": [
            {"name": "roadStraight", "positions": [[1, 0, 2, 1], [0, 0, 0, 0], [0, 0, 1, 0]]},
            {"name": "barrierWall", "positions": [[-1, 0, 0, 0]]}]})",
         true},
        {"one kind split over two objects", R"({"objects": [
            {"name": "roadStraight", "positions": [[0, 0, 1, 0]]},
            {"name": "barrierWall", "positions": [[-1, 0, 0, 0]]},
            {"name": "roadStraight", "positions": [[1, 0, 2, 1], [0, 0, 0, 0]]}]})",
         true},
        {"whole numbers written as reals, as the editor saves them", R"({"objects": [
            {"name": "roadStraight", "positions": [[0.0, 0.0, 0.0, 0.0], [0.0, 0.0, 1.0, 0.0], [1.0, 0.0, 2.0, 1.0]]},
            {"name": "barrierWall", "positions": [[-1.0, 0.0, 0.0, 0.0]]}]})",
         true},
        {"a missing rotation and a minus zero", R"({"objects": [
            {"name": "roadStraight", "positions": [[0, 0, 0], [-0.0, 0, 1, 0], [1, 0, 2, 1]]},
            {"name": "barrierWall", "positions": [[-1, -0, 0, 0]]}]})",
         true},
        {"a tile moved one cell", R"({"objects": [
            {"name": "roadStraight", "positions": [[0, 0, 0, 0], [0, 0, 1, 0], [1, 0, 3, 1]]},
            {"name": "barrierWall", "positions": [[-1, 0, 0, 0]]}]})",
         false},
        {"a tile raised", R"({"objects": [
            {"name": "roadStraight", "positions": [[0, 0, 0, 0], [0, 0.5, 1, 0], [1, 0, 2, 1]]},
            {"name": "barrierWall", "positions": [[-1, 0, 0, 0]]}]})",
         false},
        {"a tile turned a quarter", R"({"objects": [
            {"name": "roadStraight", "positions": [[0, 0, 0, 0], [0, 0, 1, 0], [1, 0, 2, 2]]},
            {"name": "barrierWall", "positions": [[-1, 0, 0, 0]]}]})",
         false},
        {"a tile swapped for another kind", R"({"objects": [
            {"name": "roadStraight", "positions": [[0, 0, 0, 0], [0, 0, 1, 0]]},
            {"name": "roadCornerSmall", "positions": [[1, 0, 2, 1]]},
            {"name": "barrierWall", "positions": [[-1, 0, 0, 0]]}]})",
         false},
        {"a second tile on the same cell", R"({"objects": [
            {"name": "roadStraight", "positions": [[0, 0, 0, 0], [0, 0, 1, 0], [1, 0, 2, 1], [1, 0, 2, 1]]},
            {"name": "barrierWall", "positions": [[-1, 0, 0, 0]]}]})",
         false},
        {"two tiles trading kinds", R"({"objects": [
            {"name": "roadStraight", "positions": [[-1, 0, 0, 0], [0, 0, 1, 0], [1, 0, 2, 1]]},
            {"name": "barrierWall", "positions": [[0, 0, 0, 0]]}]})",
         false},
    };
    // For the equal cases the key must not depend on the form of a number: 1 and 1.0 agree, a
    // missing rotation counts as 0, and -0.0 equals 0 although its bits differ as a float.
    const std::string baseKey = keyOf(base);
    for (const Case& c : cases) {
        if (c.sameTrack)
            EXPECT_EQ(keyOf(c.level), baseKey) << c.what;
        else
            EXPECT_NE(keyOf(c.level), baseKey) << c.what;
    }
}

TEST(TrackIdentity, KeyIsAHexHashAndTheNumberOfTiles)
{
    // Sixteen lower-case hex digits, a dash and the tile count, which the group captures;
    // regex_match accepts no text before or after.
    const std::regex shape("[0-9a-f]{16}-([0-9]+)");
    struct Case {
        std::string level;
        // Kept as text to compare with the captured group, so a padded count such as "04" would
        // fail. The base level has 3 + 1 tiles and its key ends in "-4".
        const char* tiles;
    } cases[] = {
        {base, "4"},
        {R"({"objects": []})", "0"},
        {R"({"objects": [{"name": "roadCornerSmall", "positions": [[3, 0, -2, 1]]}]})", "1"},
    };
    for (const Case& c : cases) {
        const std::string key = keyOf(c.level);
        std::smatch match;
        // Must stop the test on a mismatch, since the group read next would then hold nothing.
        ASSERT_TRUE(std::regex_match(key, match, shape)) << key;
        EXPECT_EQ(match[1].str(), c.tiles) << key;
    }
    // A kind listed without tiles adds nothing.
    EXPECT_EQ(keyOf(R"({"objects": []})"), keyOf(R"({"objects": [{"name": "roadStraight", "positions": []}]})"));
}

// The catalogue's order is not part of the track: a track keeps its record
// when the catalogue lists its tiles in another order.
TEST(TrackIdentity, TileIndicesDoNotMatterOnlyTheirNames)
{
    // Keyed by tile index. Both describe a roadStraight at the origin and a turned barrierWall at
    // 10, but with the indices 0 and 1 exchanged.
    Placements first, second;
    first[0] = {{0, 0, 0, 0}};
    first[1] = {{10, 0, 0, 1}};
    second[1] = {{0, 0, 0, 0}};
    second[0] = {{10, 0, 0, 1}};
    // In the second call the names are exchanged along with the indices: index 1 is roadStraight
    // there, and second[1] is the tile at the origin.
    EXPECT_EQ(trackKey({"roadStraight", "barrierWall"}, first), trackKey({"barrierWall", "roadStraight"}, second));
    // With the names left in place, second puts the barrierWall at the origin, which is another
    // track. This shows the key does not ignore the names.
    EXPECT_NE(trackKey({"roadStraight", "barrierWall"}, first), trackKey({"roadStraight", "barrierWall"}, second));
}

} // namespace
