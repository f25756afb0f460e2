// The player's files, every kind by one rule: a missing file is silent and
// the first save makes it (and its folder); a damaged one warns once, is kept
// aside before the first save replaces it, and the copy never goes through a
// link at its name; one that cannot be opened warns once and is never
// replaced, each refused save saying so; every failed write says so. And the
// table of the player's files against what version control ignores and what
// an install leaves out.
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "app/catch_map.h"
#include "app/ghost_file.h"
#include "app/race_records.h"
#include "app/settings.h"
#include "platform/player_file.h"
#include "tests/support/game_dir.h"

namespace {

namespace fs = std::filesystem;

// One kind as its owner reads and writes it, through its own functions.
struct KindRow {
    const PlayerFileKind* kind;
    std::string file;     // under Assets/
    std::string damaged;  // bytes that do not read cleanly
    std::string whatRead; // the damaged warning's words on what did read
    std::function<PlayerFileState(const std::string& path)> load;
    std::function<bool(const std::string& path, PlayerFileState& state)> save;
};

const std::string ghostKey = "loop-0123456789abcdef";

std::vector<KindRow> kindRows()
{
    return {
        {&recordsFileKind, "best_times.json", "{\"tracks\": 4}", "0 records read",
         [](const std::string& path) {
             RaceRecords records;
             return loadRecords(path, records);
         },
         [](const std::string& path, PlayerFileState& state) {
             RaceRecords records;
             records.best["a-1"] = 12.5f;
             return saveRecords(path, records, state);
         }},
        {&settingsFileKind, "settings.json", "{\"volume\": \"loud\"}", "the defaults stand in for what did not read",
         [](const std::string& path) {
             SettingsFile file;
             loadPlayerSettings(path, file);
             return file.state;
         },
         [](const std::string& path, PlayerFileState& state) {
             SettingsFile file;
             file.state = state;
             const bool saved = saveAllSettings(path, PlayerSettings{}, file);
             state = file.state;
             return saved;
         }},
        {&catchesFileKind, "catches.json", "[1, 2]", "0 tracks read",
         [](const std::string& path) {
             CatchMap map;
             return loadCatches(path, map);
         },
         [](const std::string& path, PlayerFileState& state) { return saveCatches(path, CatchMap{}, state); }},
        {&ghostFileKind, "ghosts/" + ghostKey + ".ghost", "VGHOST\r\n", "racing without a ghost",
         [](const std::string& path) {
             vondo::scene::GhostRun run;
             return loadGhost(path, ghostKey, run);
         },
         [](const std::string& path, PlayerFileState& state) {
             vondo::scene::GhostRun run;
             run.samples.push_back({});
             return saveGhost(path, ghostKey, run, state);
         }},
    };
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlayerFiles : public testing::Test {
protected:
    TempGameDir dir;
    std::string pathOf(const KindRow& row) const { return dir.path() + "/Assets/" + row.file; }
};

TEST_F(PlayerFiles, AMissingFileIsSilentAndTheFirstSaveMakesItAndItsFolder)
{
    for (const KindRow& row : kindRows()) {
        SCOPED_TRACE(row.file);
        const std::string path = pathOf(row);
        fs::remove_all(dir.path() + "/Assets/ghosts");
        fs::remove(path);
        testing::internal::CaptureStderr();
        PlayerFileState state = row.load(path);
        EXPECT_EQ(state, PlayerFileState::Missing);
        EXPECT_TRUE(row.save(path, state));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(state, PlayerFileState::Read);
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(row.load(path), PlayerFileState::Read);
    }
}

// The copy kept aside is written like any player file: a link planted at its
// name is replaced, and what it points at is left alone.
TEST_F(PlayerFiles, ADamagedFileWarnsOnceAndIsKeptAsideBeforeTheFirstSaveReplacesIt)
{
    const std::string elsewhere = dir.path() + "/someone_elses.txt";
    for (const KindRow& row : kindRows()) {
        SCOPED_TRACE(row.file);
        const std::string path = pathOf(row);
        const std::string kept = damagedPath(path);
        fs::create_directories(fs::path(path).parent_path());
        dir.write("Assets/" + row.file, row.damaged);
        dir.write("someone_elses.txt", "not the game's");
        fs::remove(kept);
        fs::create_symlink(elsewhere, kept);

        testing::internal::CaptureStderr();
        PlayerFileState state = row.load(path);
        EXPECT_EQ(state, PlayerFileState::Damaged);
        const std::string warning = testing::internal::GetCapturedStderr();
        const std::string expected = "Warning: the " + std::string(row.kind->noun) + " file " + path +
                                     " is damaged (";
        EXPECT_EQ(warning.rfind(expected, 0), 0u) << warning;
        EXPECT_NE(warning.find("): " + row.whatRead + "; it is kept as " + kept + " when " + row.kind->keptWhen +
                               "\n"),
                  std::string::npos)
            << warning;
        EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;

        testing::internal::CaptureStdout();
        EXPECT_TRUE(row.save(path, state));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "The damaged " + std::string(row.kind->noun) + " file is kept as " + kept + "\n");
        EXPECT_EQ(state, PlayerFileState::Read);
        EXPECT_FALSE(fs::is_symlink(kept));
        EXPECT_EQ(readAll(kept), row.damaged);
        EXPECT_EQ(readAll(elsewhere), "not the game's");
        EXPECT_EQ(row.load(path), PlayerFileState::Read);
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
            EXPECT_EQ(entry.path().string().find(".XXXXXX"), std::string::npos);
    }
}

TEST_F(PlayerFiles, AFileThatCannotBeOpenedWarnsOnceAndEveryRefusedSaveSaysSo)
{
    for (const KindRow& row : kindRows()) {
        SCOPED_TRACE(row.file);
        const std::string path = pathOf(row);
        fs::create_directories(path); // a folder where the file should be
        testing::internal::CaptureStderr();
        PlayerFileState state = row.load(path);
        EXPECT_FALSE(row.save(path, state));
        EXPECT_FALSE(row.save(path, state));
        const std::string refused = "Not saving the " + std::string(row.kind->noun) + ": " + path +
                                    " cannot be read and is left as it is\n";
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Warning: the " + std::string(row.kind->noun) + " file " + path +
                      " cannot be read (it is not a regular file): " + row.kind->without +
                      "; it is never replaced\n" + refused + refused);
        EXPECT_EQ(state, PlayerFileState::Unopenable);
        EXPECT_TRUE(fs::is_directory(path));
        fs::remove_all(path);
    }
}

// A folder that cannot be made (a file stands in its way): every save fails
// with one line, and nothing is left behind.
TEST_F(PlayerFiles, EveryFailedWriteSaysSoInOneLine)
{
    dir.write("blocked", "a file, not a folder");
    for (const KindRow& row : kindRows()) {
        SCOPED_TRACE(row.file);
        const std::string path = dir.path() + "/blocked/" + row.file;
        PlayerFileState state = PlayerFileState::Missing;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(row.save(path, state));
        EXPECT_FALSE(row.save(path, state));
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string line = "Failed to save the " + std::string(row.kind->noun) + " " + path + ": ";
        EXPECT_EQ(err.rfind(line, 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
        EXPECT_NE(err.find("\n" + line), std::string::npos) << err;
        EXPECT_EQ(state, PlayerFileState::Missing);
    }
}

TEST(PlayerFileNames, DamagedCopiesKeepTheirExtension)
{
    const struct {
        const char* path;
        const char* damaged;
    } cases[] = {
        {"Assets/best_times.json", "Assets/best_times.damaged.json"},
        {"Assets/ghosts/my.track-1f.ghost", "Assets/ghosts/my.track-1f.damaged.ghost"},
        {"a.b/settings", "a.b/settings.damaged"},
        {"catches", "catches.damaged"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(damagedPath(c.path), c.damaged) << c.path;
}

// The names a kind stands for, with a track's name for "*", and the names of
// its kept-aside copies.
std::vector<std::string> namesOf(const PlayerFileKind& kind)
{
    std::string name = kind.name;
    const size_t star = name.find('*');
    if (star != std::string::npos)
        name.replace(star, 1, "my circuit");
    std::vector<std::string> names{name};
    if (kind.keptWhen)
        names.push_back(damagedPath(name));
    return names;
}

std::string sourceFile(const std::string& name) { return readAll(sourceDir() + "/" + name); }

// Whether .gitignore's rules (anchored names, folders ending in "/", globs) ignore Assets/<name>.
bool ignoredByGit(const std::string& gitignore, const std::string& name)
{
    const std::string path = "/Assets/" + name;
    std::istringstream lines(gitignore);
    for (std::string rule; std::getline(lines, rule);) {
        if (rule.empty() || rule[0] == '#')
            continue;
        if (rule.back() == '/') {
            if (path.rfind(rule, 0) == 0)
                return true;
        } else if (fnmatch(rule.c_str(), path.c_str(), FNM_PATHNAME) == 0) {
            return true;
        }
    }
    return false;
}

// Whether one of the install rule's EXCLUDE expressions matches Assets/<name> or a folder it lies in.
bool leftOutOfInstall(const std::string& cmake, const std::string& name)
{
    const std::regex excluded(R"re(REGEX "([^"]+)" EXCLUDE)re");
    std::vector<std::string> paths{"/Assets/" + name};
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
        paths.push_back("/Assets/" + name.substr(0, slash));
    for (auto it = std::sregex_iterator(cmake.begin(), cmake.end(), excluded); it != std::sregex_iterator(); ++it) {
        std::string expression = (*it)[1].str();
        for (size_t at = expression.find("\\\\"); at != std::string::npos; at = expression.find("\\\\", at + 1))
            expression.erase(at, 1); // CMake's "\\." is the expression's "\."
        for (const std::string& path : paths)
            if (std::regex_search(path, std::regex(expression)))
                return true;
    }
    return false;
}

TEST(PlayerFileTable, EveryPlayerFileIsIgnoredByVersionControlAndNeverInstalled)
{
    const std::string gitignore = sourceFile(".gitignore");
    const std::string cmake = sourceFile("CMakeLists.txt");
    ASSERT_FALSE(gitignore.empty());
    ASSERT_NE(cmake.find("install(DIRECTORY Assets/"), std::string::npos);
    for (const PlayerFileKind* kind : playerFileKinds())
        for (const std::string& name : namesOf(*kind)) {
            EXPECT_TRUE(ignoredByGit(gitignore, name)) << name;
            EXPECT_TRUE(leftOutOfInstall(cmake, name)) << name;
        }
    // What the game ships is neither.
    for (const char* shipped : {"tracks.json", "level_default.json", "tile_exits.json", "Models/cart1.dae"}) {
        EXPECT_FALSE(ignoredByGit(gitignore, shipped)) << shipped;
        EXPECT_FALSE(leftOutOfInstall(cmake, shipped)) << shipped;
    }
}

} // namespace
