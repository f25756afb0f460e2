// Bad catalogue and level files, run through the real game: one line on
// standard error naming the file and the cause, exit status 1, no crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "tests/support/game_dir.h"

namespace {

// Starts the real executable in a temporary game folder whose catalogue or level is broken, then
// compares exit status and standard error with what is expected. Faults that are plain text sit in
// a table run by one parameterised test; those that need a folder, a FIFO, a link or a huge file
// are made on disk by the two tests after it. The catalogue names the level to load, so a case
// aimed at the level has to come with a catalogue that loads.
struct BadFiles {
    const char* what;
    const char* catalogue; // Assets/tracks.json; null: removed
    const char* level;     // Assets/level.json; null: left out
    // Written without the line end, which the test adds before comparing.
    const char* message;
};

// Loads without error and names level.json, so the fault reported is the level's. It lists no
// models, which the last row relies on; the rows with a wrong type still expect their own message,
// so type errors come before the lack of tile models.
const char* const goodCatalogue = R"({"folder": "", "models": [], "levels": ["level.json"]})";

// A thousand arrays inside the document's own object: deeper than the JSON reader goes.
const std::string nestedArrays = std::string(1000, '[') + std::string(1000, ']');
// The brackets balance, so depth is the fault: the object and its 1000 arrays make 1001 levels.
// The table keeps pointers into this string and the next, so both must be defined above it and
// stay unchanged.
const std::string deepCatalogue = R"({"levels": ["level.json"], "models": )" + nestedArrays + "}";
const std::string deepLevel = R"({"objects": )" + nestedArrays + "}";

const BadFiles badFiles[] = {
    {"missing catalogue", nullptr, nullptr, "Failed to load tile catalogue Assets/tracks.json: cannot open the file"},
    {"catalogue not JSON", "{\"folder\": \"tiles/\",\n \"models\": [\"a.dae\" \"b.dae\"]}", nullptr,
     "Failed to load tile catalogue Assets/tracks.json: * Line 2, Column 21 Missing ',' or ']' in array declaration"},
    {"empty catalogue file", "", nullptr,
     "Failed to load tile catalogue Assets/tracks.json: * Line 1, Column 1 Syntax error: value, object or array expected."},
    {"model name a number", R"({"models": ["roadStraight.dae", 3], "levels": ["level.json"]})", nullptr,
     "Failed to load tile catalogue Assets/tracks.json: models[1]: Type is not convertible to string"},
    {"catalogue an array", R"(["roadStraight.dae"])", nullptr,
     "Failed to load tile catalogue Assets/tracks.json: the catalogue is not a JSON object"},
    {"missing level", R"({"models": [], "levels": ["nowhere.json"]})", nullptr,
     "Failed to load level Assets/nowhere.json: cannot open the file"},
    {"no levels listed", R"({"models": []})", nullptr,
     "Failed to load level Assets/: it is not a regular file"},
    {"level not JSON", goodCatalogue, "{\"objects\": [\n\n{\"name\": }]}",
     "Failed to load level Assets/level.json: * Line 3, Column 10 Syntax error: value, object or array expected."},
    {"position not an array", goodCatalogue, R"({"objects": [{"name": "x", "positions": [[1, 0, 1], 5]}]})",
     "Failed to load level Assets/level.json: objects[0].positions[1] is not an array"},
    {"coordinate a string", goodCatalogue, R"({"objects": [{"name": "x", "positions": [[1, "0", 1]]}]})",
     "Failed to load level Assets/level.json: objects[0].positions[0][1]: Type is not convertible to float"},
    {"name an object", goodCatalogue, R"({"objects": [{"name": {}, "positions": []}]})",
     "Failed to load level Assets/level.json: objects[0].name: Type is not convertible to string"},
    {"catalogue nested too deeply", deepCatalogue.c_str(), nullptr,
     "Failed to load tile catalogue Assets/tracks.json: Exceeded stackLimit in readValue()."},
    {"level nested too deeply", goodCatalogue, deepLevel.c_str(),
     "Failed to load level Assets/level.json: Exceeded stackLimit in readValue()."},
    {"tiles but no tile models", goodCatalogue, R"({"objects": [{"name": "x", "positions": [[1, 0, 1]]}]})",
     "Failed to load level Assets/level.json: it places tiles but the catalogue lists no tile models"},
};

// GoogleTest finds this through the namespace of its argument, so it must stay beside BadFiles;
// without it a failing row is shown as raw bytes.
void PrintTo(const BadFiles& c, std::ostream* out) { *out << c.what; }

class TrackFiles : public testing::TestWithParam<BadFiles> {};

TEST_P(TrackFiles, EndStartUpWithOneLineAndStatusOne)
{
    const BadFiles& c = GetParam();
    TempGameDir dir;
    if (c.catalogue)
        dir.write("Assets/tracks.json", c.catalogue);
    else
        dir.remove("Assets/tracks.json");
    // Rows with a null level fail in the catalogue or at another path, so level.json plays no part
    // in them.
    if (c.level)
        dir.write("Assets/level.json", c.level);
    const RunResult run = runExecutable({}, dir.path());
    EXPECT_EQ(run.status, 1) << c.what;
    // Compares the whole of standard error, so a second line or a stray warning fails as well.
    EXPECT_EQ(run.err, std::string(c.message) + "\n") << c.what;
    EXPECT_EQ(run.out.find("placing: "), std::string::npos) << c.what;
}

// Without this the TEST_P above would not run. The prefix puts its tests in the suite
// BadFiles/TrackFiles, apart from the plain tests of TrackFiles below.
INSTANTIATE_TEST_SUITE_P(BadFiles, TrackFiles, testing::ValuesIn(badFiles));

TEST(TrackFiles, UnreadableCatalogueIsNamed)
{
    TempGameDir dir;
    dir.remove("Assets/tracks.json");
    // Writing a file inside tracks.json turns that name into a folder; the plain file has to go
    // first, as the two cannot share a name.
    dir.write("Assets/tracks.json/inside", "a folder where the catalogue should be");
    const RunResult run = runExecutable({}, dir.path());
    EXPECT_EQ(run.status, 1);
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix
    // and leaves the cause open.
    EXPECT_EQ(run.err.rfind("Failed to load tile catalogue Assets/tracks.json: ", 0), 0u) << run.err;
    // The first line end must be the last character, which means one line. Empty output would pass
    // here, since both sides wrap to npos, but not the prefix check above.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

// Files that are no regular files, or too large, as the catalogue or the
// level: start-up ends at once with one line (a FIFO with no writer must not
// hang it, a link to /dev/zero must not be read without end).
TEST(TrackFiles, SpecialAndHugeFilesEndStartUpWithOneLine)
{
    struct Case {
        const char* what;
        const char* file;
        // Gets the full path and puts the special file there. An ASSERT inside it leaves just the
        // lambda, so the run below still takes place after a failure.
        std::function<void(const std::string&)> make;
        const char* message;
    } cases[] = {
        {"a FIFO as the level", "Assets/level.json", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "Failed to load level Assets/level.json: it is not a regular file"},
        {"a link to /dev/zero as the level", "Assets/level.json",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "Failed to load level Assets/level.json: it is not a regular file"},
        {"a FIFO as the catalogue", "Assets/tracks.json", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "Failed to load tile catalogue Assets/tracks.json: it is not a regular file"},
        {"a level of 65 MB", "Assets/level.json",
         [](const std::string& p) { std::filesystem::resize_file(p, 65u << 20); },
         "Failed to load level Assets/level.json: it is larger than 67108864 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempGameDir dir;
        if (std::string(c.file) != "Assets/tracks.json")
            dir.write("Assets/tracks.json", goodCatalogue);
        // Writing first gives remove a file to delete; the name must then be free, because mkfifo
        // and create_symlink fail on an existing path.
        dir.write(c.file, "");
        dir.remove(c.file);
        // resize_file needs a file that exists. It grows this one to 65 << 20 = 68157440 bytes,
        // above the limit of 67108864 (64 << 20).
        if (std::string(c.what) == "a level of 65 MB")
            dir.write(c.file, "{}"); // grown sparse below: no 65 MB written
        c.make(dir.path() + "/" + c.file);
        const RunResult run = runExecutable({}, dir.path(), 30.0);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string(c.message) + "\n");
    }
}

} // namespace
