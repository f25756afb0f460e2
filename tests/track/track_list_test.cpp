// The track browser's list, read from a folder of our own: every file that
// is not a level is listed as unreadable, none stops the list.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/read_file.h"
#include "track/catalogue.h"
#include "track/json_file.h"
#include "track/level.h"
#include "track/tile_exits.h"
#include "track/track_list.h"

namespace fs = std::filesystem;

namespace {

// Runs the track list, the level reader and the move to the trash on files written into a
// temporary folder. Before each test the fixture makes that folder and loads the game's own
// catalogue and tile exits, whose names and exits the tests pass on to the functions they call.
// Those assets are opened by relative path, so the tests must run from the folder that holds
// Assets. Tests write their files first and then list, describe or move them; the folder is
// deleted afterwards.
class TrackFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so it needs a writable buffer of our own. The slash
        // added to the result lets the tests append file names directly.
        std::string pattern = (fs::temp_directory_path() / "vondo-tracks-XXXXXX").string();
        folder = std::string(mkdtemp(pattern.data())) + "/";
        Json::Value root;
        std::string error;
        // A failure here skips the test body, but TearDown still runs and removes the folder made
        // above.
        ASSERT_TRUE(parseJsonFile("Assets/tracks.json", root, error, levelFileLimit)) << error;
        Catalogue catalogue;
        ASSERT_TRUE(readCatalogue(root, catalogue, error)) << error;
        // Catalogue order is kept, as a name's position serves as its tile index.
        names = catalogue.names;
        exits = loadTileExits("Assets/tile_exits.json", names, std::cerr);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read on the next line. An existing file is replaced. Folders are not created: one named
    // in the path must exist beforehand.
    void write(const std::string& name, const std::string& content) const
    {
        std::ofstream(folder + name, std::ios::binary) << content;
    }
    // The result points into entries, which must outlive it and must not be empty: for an unknown
    // name the test is marked as failed and the first entry stands in.
    const TrackEntry& entryNamed(const std::vector<TrackEntry>& entries, const std::string& name) const
    {
        for (const TrackEntry& entry : entries)
            if (entry.name == name)
                return entry;
        ADD_FAILURE() << "no entry " << name;
        return entries.front();
    }

    std::string folder;
    std::vector<std::string> names;
    TileExitTable exits;
};

TEST_F(TrackFolder, UnreadableFilesAreListedWithTheirReasonsInNameOrder)
{
    write("Zigzag.json", R"({"objects": [{"name": "roadStart", "positions": [[0, 0, 0, 0]]},
                                          {"name": "roadStraight", "positions": [[0, 0, 1], [0, 0, 2]]}]})");
    // Cut off after 54 characters, so the parser misses the bracket at column 55, as expected
    // below.
    write("damaged.json", R"({"objects": [{"name": "roadStart", "positions": [[0, 0)");
    write("empty.json", "");
    // Sound JSON, but without "objects", which is what makes it no level file.
    write("records.json", R"({"tracks": {"3f0c9a81d2e4b657-66": 48.7}})");
    write("wrong types.json", R"({"objects": [{"name": "roadStart", "positions": [["a", 0, 0]]}]})");
    // Neither this file, the hidden one nor the one inside trash may show up in the list. The
    // folder named folder.json does, because its name ends like a level's, and it is reported as
    // unreadable.
    write("notes.txt", "not a track");
    write(".hidden.json", "{}");
    fs::create_directory(folder + "folder.json");
    fs::create_directory(folder + "trash");
    write("trash/old.json", R"({"objects": []})");
    // Larger than a level may be, without taking the disk: a sparse file.
    {
        // Creates the file; the block closes it before truncate sets its size.
        std::ofstream huge(folder + "huge.json");
    }
    // One byte over the limit, the smallest size that has to be refused.
    ASSERT_EQ(truncate((folder + "huge.json").c_str(), static_cast<off_t>(levelFileLimit) + 1), 0);

    std::vector<std::string> files = levelFilesIn(folder);
    const std::vector<TrackEntry> entries =
        listTracks({"Assets/level_default.json"}, files, names, exits);

    std::vector<std::string> order;
    for (const TrackEntry& entry : entries)
        order.push_back(entry.name);
    // Sorted without regard to case: by byte value "Zigzag" would come first, as Z precedes d. The
    // shipped level is sorted in among the others and not put on top.
    EXPECT_EQ(order, (std::vector<std::string>{"damaged", "empty", "folder", "huge", "level_default", "records",
                                               "wrong types", "Zigzag"}));

    const TrackEntry& shipped = entryNamed(entries, "level_default");
    EXPECT_TRUE(shipped.shipped);
    EXPECT_TRUE(shipped.readable);
    // This count, the lap length and the key's ending follow from Assets/level_default.json; a
    // change to that level has to be repeated here.
    EXPECT_EQ(shipped.tiles, 66u);
    EXPECT_TRUE(shipped.closed);
    EXPECT_EQ(shipped.checkText, "circuit closed, lap 550 m");
    // 16 digits plus the three characters of "-66" make 19.
    EXPECT_EQ(shipped.key.size(), 16u + 3u) << shipped.key; // "<16 hex digits>-66"

    const TrackEntry& own = entryNamed(entries, "Zigzag");
    EXPECT_FALSE(own.shipped);
    EXPECT_TRUE(own.readable);
    EXPECT_EQ(own.tiles, 3u);
    EXPECT_FALSE(own.closed);
    // Only the beginning is compared, leaving the place of the open end free.
    EXPECT_EQ(own.checkText.rfind("open end at ", 0), 0u) << own.checkText;

    // Fragments to be found somewhere in the entry's problem, so the wording around them may
    // change.
    const std::vector<std::pair<std::string, std::string>> unreadable = {
        {"damaged", "Line 1, Column 55 Missing ',' or ']' in array declaration"},
        {"empty", "Syntax error"},
        {"folder", "it is not a regular file"},
        {"huge", "it is larger than"},
        {"records", "it is not a level file"},
        {"wrong types", "Type is not convertible to float"},
    };
    for (const auto& [name, reason] : unreadable) {
        SCOPED_TRACE(name);
        const TrackEntry& entry = entryNamed(entries, name);
        EXPECT_FALSE(entry.readable);
        EXPECT_FALSE(entry.shipped);
        EXPECT_NE(entry.problem.find(reason), std::string::npos) << entry.problem;
    }
}

// One reader of a level file serves the open, the browser's card and its
// picture: what one refuses the others refuse, "{}" included.
TEST_F(TrackFolder, OneReaderDecidesWhatALevelFileIs)
{
    const struct {
        const char* content;
        const char* problem; // null: a level
        // Compared only when the file reads as a level. A level with an empty "objects" list is
        // valid and has 0 tiles.
        size_t tiles;
    } cases[] = {
        {R"({"objects": [{"name": "roadStart", "positions": [[0, 0, 0, 0]]}]})", nullptr, 1},
        {R"({"objects": []})", nullptr, 0},
        {"{}", "it is not a level file", 0},
        {"[]", "it is not a level file", 0},
        {R"({"objects": {}})", "it is not a level file", 0},
        {R"({"objects": [{"name": "roadStart", "positions": [[0, 0, "x"]]}]})", "Type is not convertible to float", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        write("level.json", c.content);
        Placements placements;
        std::string problem;
        // Both this call and describeTrack below read the same file, rewritten for each case, and
        // must agree on the verdict and on the exact text of the problem.
        const bool read = readLevelFile(folder + "level.json", names, placements, problem);
        EXPECT_EQ(read, c.problem == nullptr);
        const TrackEntry card = describeTrack(folder + "level.json", false, names, exits);
        EXPECT_EQ(card.readable, read);
        EXPECT_EQ(card.problem, problem);
        if (c.problem) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        } else {
            EXPECT_EQ(card.tiles, c.tiles);
        }
    }
    // Tiles placed when the catalogue lists no tile models: refused, not drawn with tiles that are not there.
    write("level.json", R"({"objects": [{"name": "roadStart", "positions": [[0, 0, 0, 0]]}]})");
    Placements placements;
    std::string problem;
    // The same text as the first case, which reads well with the catalogue's names; here the empty
    // list of names is what makes it fail.
    EXPECT_FALSE(readLevelFile(folder + "level.json", {}, placements, problem));
    EXPECT_EQ(problem, "it places tiles but the catalogue lists no tile models");
}

TEST_F(TrackFolder, AMissingFolderListsNothingAndAFileListedTwiceIsShipped)
{
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(levelFilesIn(folder + "missing/").empty());
    const std::vector<TrackEntry> entries =
        listTracks({"Assets/level_default.json"}, {"Assets/level_default.json"}, names, exits);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].shipped);
}

TEST_F(TrackFolder, DeletingMovesAPlayersTrackToTheTrashAndNeverAShippedOne)
{
    write("loop.json", R"({"objects": []})");
    write("loop.png", "picture");
    const std::string trash = folder + "trash/";
    TrackEntry entry = describeTrack(folder + "loop.json", false, names, exits);
    std::string cause;
    // The trash folder does not exist yet, so the move has to create it. The picture goes along
    // with the track.
    ASSERT_TRUE(moveToTrash(entry, trash, folder + "loop.png", cause)) << cause;
    EXPECT_FALSE(fs::exists(folder + "loop.json"));
    EXPECT_TRUE(fs::exists(trash + "loop.json"));
    EXPECT_TRUE(fs::exists(trash + "loop.png"));

    // A second track of the same name keeps the first in the trash.
    write("loop.json", R"({"objects": [], "second": true})");
    // The entry from before is used again, since the new file lies at the same path. As loop.json
    // is taken in the trash, this one becomes "loop 2.json", with the number before the extension.
    ASSERT_TRUE(moveToTrash(entry, trash, folder + "loop.png", cause)) << cause;
    EXPECT_TRUE(fs::exists(trash + "loop 2.json"));
    EXPECT_TRUE(fs::exists(trash + "loop.json"));

    write("kept.json", R"({"objects": []})");
    // Marked as shipped by the argument alone, although it lies in the player's folder: the
    // refusal goes by the entry's mark, not by the place.
    TrackEntry shipped = describeTrack(folder + "kept.json", true, names, exits);
    EXPECT_FALSE(moveToTrash(shipped, trash, "", cause));
    EXPECT_EQ(cause, "tracks that come with the game cannot be deleted");
    EXPECT_TRUE(fs::exists(folder + "kept.json"));

    // A trash that cannot be made leaves the track where it is.
    write("stays.json", R"({"objects": []})");
    // A plain file holds the name, so no folder can be made at blocked/ and the move has to fail
    // before it touches the track.
    write("blocked", "a file where the trash folder would be");
    TrackEntry stays = describeTrack(folder + "stays.json", false, names, exits);
    EXPECT_FALSE(moveToTrash(stays, folder + "blocked/", "", cause));
    EXPECT_TRUE(fs::exists(folder + "stays.json"));
}

} // namespace
