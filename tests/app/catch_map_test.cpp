// Where the chopsticks win, counted per track and cell: what one catch or
// loss adds, what an edited track starts from, the caps that keep the file
// small, and the file's text read back or refused in part.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/catch_map.h"
#include "track/json_file.h"

namespace {

const std::string a = "aaaaaaaaaaaaaaaa-5", b = "bbbbbbbbbbbbbbbb-6";

// The point in the middle of cell (x, z), metres.
glm::vec3 in(int x, int z) { return glm::vec3((x + 0.5f) * 10.0f, 0.1f, (z + 0.5f) * 10.0f); }

TEST(CatchMap, EachCatchAndLossCountsOnItsCell)
{
    CatchMap map;
    EXPECT_TRUE(recordCatch(map, a, "", in(0, 0), CatchKind::Caught));
    EXPECT_TRUE(recordCatch(map, a, "", in(0, 0), CatchKind::Lost));
    EXPECT_TRUE(recordCatch(map, a, "", glm::vec3(-0.01f, 5.0f, 19.99f), CatchKind::Caught)); // cell (-1, 1)
    EXPECT_TRUE(recordCatch(map, a, "", in(0, 0), CatchKind::Caught));
    EXPECT_TRUE(recordCatch(map, b, "", in(-50, 49), CatchKind::Lost));
    for (const glm::vec3& off : {glm::vec3(500.0f, 0, 0), glm::vec3(0, 0, -500.01f), glm::vec3(NAN, 0, 0)})
        EXPECT_FALSE(recordCatch(map, a, "", off, CatchKind::Caught)) << "off the grid";

    const CatchMap want{{
        {a, {{0, 0, 2, 1}, {-1, 1, 1, 0}}},
        {b, {{-50, 49, 0, 1}}},
    }};
    EXPECT_EQ(map, want);
    EXPECT_EQ(catchesText(map), "{\n\t\"tracks\" : \n\t[\n"
                                "\t\t{ \"key\" : \"aaaaaaaaaaaaaaaa-5\", \"cells\" : [ [0, 0, 2, 1], [-1, 1, 1, 0] ] },\n"
                                "\t\t{ \"key\" : \"bbbbbbbbbbbbbbbb-6\", \"cells\" : [ [-50, 49, 0, 1] ] }\n"
                                "\t]\n}\n");
    EXPECT_EQ(catchesText(CatchMap{}), "{\n\t\"tracks\" : []\n}\n");
}

// A track edited from another starts from its counts: the history of the
// cells follows the edit, and the track it came from keeps its own.
TEST(CatchMap, AnEditedTrackStartsFromTheCountsOfTheTrackItCameFrom)
{
    CatchMap map;
    recordCatch(map, a, "", in(2, 3), CatchKind::Lost);
    recordCatch(map, b, a, in(4, 4), CatchKind::Caught);
    recordCatch(map, b, a, in(2, 3), CatchKind::Lost); // b has counts now: not copied again
    ASSERT_NE(map.of(b), nullptr);
    EXPECT_EQ(map.of(b)->cells, (std::vector<CellCatches>{{2, 3, 0, 2}, {4, 4, 1, 0}}));
    EXPECT_EQ(map.of(a)->cells, (std::vector<CellCatches>{{2, 3, 0, 1}}));
    EXPECT_EQ(map.tracks.back().key, b) << "the most recently raced last";

    recordCatch(map, a, "unknown-1", in(2, 3), CatchKind::Lost);
    EXPECT_EQ(map.tracks.back().key, a);
    EXPECT_EQ(map.of(a)->cells, (std::vector<CellCatches>{{2, 3, 0, 2}}));
}

TEST(CatchMap, TheCapsKeepTheFileSmall)
{
    CatchMap map;
    // A cell past the cap takes the place of the one with the fewest counts, the earliest of equals.
    for (int i = 0; i < static_cast<int>(maxCatchCells); ++i)
        recordCatch(map, a, "", in(i % 100 - 50, i / 100), CatchKind::Caught);
    recordCatch(map, a, "", in(-50, 0), CatchKind::Lost); // the first cell: 2 now
    recordCatch(map, a, "", in(0, 40), CatchKind::Lost);
    const TrackCatches& track = *map.of(a);
    ASSERT_EQ(track.cells.size(), maxCatchCells);
    EXPECT_NE(track.at(-50, 0), nullptr);
    EXPECT_EQ(track.at(-49, 0), nullptr) << "the earliest cell with a single count made way";
    EXPECT_EQ(track.cells.back(), (CellCatches{0, 40, 0, 1}));

    // A track past the cap drops the least recently raced.
    for (size_t t = 0; t < maxCatchTracks; ++t)
        recordCatch(map, "track-" + std::to_string(t), "", in(0, 0), CatchKind::Caught);
    ASSERT_EQ(map.tracks.size(), maxCatchTracks);
    EXPECT_EQ(map.of(a), nullptr);
    EXPECT_EQ(map.tracks.front().key, "track-0");

    // A count stays at the most it can hold.
    CatchMap full{{{a, {{0, 0, maxCatchCount, 0}}}}};
    recordCatch(full, a, "", in(0, 0), CatchKind::Caught);
    EXPECT_EQ(full.of(a)->cells[0].caught, maxCatchCount);
}

bool parse(const std::string& text, CatchMap& map, std::string& cause)
{
    Json::Value root;
    std::istringstream in(text);
    if (!parseJson(in, root, cause))
        return false;
    return readCatches(root, map, cause);
}

TEST(CatchMap, TheFileReadsBackAsWritten)
{
    CatchMap map;
    recordCatch(map, a, "", in(0, 0), CatchKind::Caught);
    recordCatch(map, a, "", in(-3, 7), CatchKind::Lost);
    recordCatch(map, b, a, in(49, -50), CatchKind::Lost);
    CatchMap back;
    std::string cause;
    ASSERT_TRUE(parse(catchesText(map), back, cause)) << cause;
    EXPECT_EQ(back, map);
}

// What cannot be read is skipped, the rest kept, and the first fault named.
TEST(CatchMap, AFileReadsInPartWithItsFirstFaultNamed)
{
    const std::string goodTrack = "{ \"key\" : \"k-1\", \"cells\" : [ [1, 2, 3, 4] ] }";
    const struct {
        const char* name;
        std::string text;
        size_t tracks; // read
        const char* cause;
    } cases[] = {
        {"not an object", "[1, 2]", 0, "\"tracks\" is not an array"},
        {"tracks not an array", "{ \"tracks\" : {} }", 0, "\"tracks\" is not an array"},
        {"a track without cells", "{ \"tracks\" : [ { \"key\" : \"x-1\" }, " + goodTrack + " ] }", 1,
         "tracks[0] is not a track's key and cells"},
        {"a key met twice", "{ \"tracks\" : [ " + goodTrack + ", " + goodTrack + " ] }", 1,
         "tracks[1].key is not a track key met once"},
        {"an empty key", "{ \"tracks\" : [ { \"key\" : \"\", \"cells\" : [] } ] }", 0,
         "tracks[0].key is not a track key met once"},
        {"a cell off the grid", "{ \"tracks\" : [ { \"key\" : \"x-1\", \"cells\" : [ [50, 0, 1, 1], [0, 0, 1, 1] ] } ] }", 1,
         "tracks[0].cells[0] is not four whole numbers of a new cell"},
        {"a negative count", "{ \"tracks\" : [ { \"key\" : \"x-1\", \"cells\" : [ [0, 0, -1, 1] ] } ] }", 1,
         "tracks[0].cells[0] is not four whole numbers of a new cell"},
        {"a fraction", "{ \"tracks\" : [ { \"key\" : \"x-1\", \"cells\" : [ [0, 0.5, 1, 1] ] } ] }", 1,
         "tracks[0].cells[0] is not four whole numbers of a new cell"},
        {"a count past the cap", "{ \"tracks\" : [ { \"key\" : \"x-1\", \"cells\" : [ [0, 0, 1000001, 1] ] } ] }", 1,
         "tracks[0].cells[0] is not four whole numbers of a new cell"},
        {"a huge number", "{ \"tracks\" : [ { \"key\" : \"x-1\", \"cells\" : [ [0, 0, 18446744073709551615, 1] ] } ] }", 1,
         "tracks[0].cells[0] is not four whole numbers of a new cell"},
        {"three numbers", "{ \"tracks\" : [ { \"key\" : \"x-1\", \"cells\" : [ [0, 0, 1] ] } ] }", 1,
         "tracks[0].cells[0] is not four whole numbers of a new cell"},
        {"a cell met twice", "{ \"tracks\" : [ { \"key\" : \"x-1\", \"cells\" : [ [0, 0, 1, 1], [0, 0, 2, 2] ] } ] }", 1,
         "tracks[0].cells[1] is not four whole numbers of a new cell"},
    };
    for (const auto& c : cases) {
        CatchMap map;
        std::string cause;
        EXPECT_FALSE(parse(c.text, map, cause)) << c.name;
        EXPECT_EQ(cause, c.cause) << c.name;
        EXPECT_EQ(map.tracks.size(), c.tracks) << c.name;
    }
    // What did read is kept: the good cell of a track with a bad one.
    CatchMap map;
    std::string cause;
    parse("{ \"tracks\" : [ { \"key\" : \"x-1\", \"cells\" : [ [50, 0, 1, 1], [0, 0, 3, 1] ] } ] }", map, cause);
    EXPECT_EQ(map, (CatchMap{{{"x-1", {{0, 0, 3, 1}}}}}));
}

} // namespace
