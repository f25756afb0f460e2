// Where the game finds its data and keeps the player's files.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/assets.h"
#include "platform/data_folders.h"

namespace fs = std::filesystem;

namespace {

// One row of the table: the facts go in and the two folder names must come out. The facts are
// listed in order as Assets/ in the working folder, Assets/ writable, the executable's folder,
// XDG_DATA_HOME and the home folder; an empty string means unknown or unset.
struct FolderCase {
    const char* what;
    FolderFacts facts;
    const char* assets;
    const char* player;
};

TEST(DataFolders, TheRuleAsATable)
{
    // The player's folder is Assets/ only when that folder is both present and writable, even with
    // XDG_DATA_HOME set. Otherwise an absolute XDG_DATA_HOME comes before the home folder, and
    // with neither the asset folder serves for both. A trailing slash on the input must not
    // double: /x/data and /x/data/ both give /x/data/vondo/.
    const std::vector<FolderCase> cases = {
        {"checkout, writable", {true, true, "/opt/game/bin", "/x/data", "/home/p"}, "Assets/", "Assets/"},
        {"checkout, read-only, XDG set", {true, false, "/opt/game/bin", "/x/data", "/home/p"}, "Assets/",
         "/x/data/vondo/"},
        {"checkout, read-only, XDG unset", {true, false, "/opt/game/bin", "", "/home/p"}, "Assets/",
         "/home/p/.local/share/vondo/"},
        {"installed, XDG set", {false, false, "/usr/bin", "/x/data/", "/home/p"}, "/usr/bin/../share/vondo/",
         "/x/data/vondo/"},
        {"installed, XDG unset", {false, false, "/usr/bin", "", "/home/p/"}, "/usr/bin/../share/vondo/",
         "/home/p/.local/share/vondo/"},
        // The installed data is never the player's, even where the player could write it.
        {"installed, data writable", {false, true, "/tmp/prefix/bin", "", "/root"}, "/tmp/prefix/bin/../share/vondo/",
         "/root/.local/share/vondo/"},
        // A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
        {"XDG relative", {false, false, "/usr/bin", "data", "/home/p"}, "/usr/bin/../share/vondo/",
         "/home/p/.local/share/vondo/"},
        {"no home at all", {false, false, "/usr/bin", "", ""}, "/usr/bin/../share/vondo/", "/usr/bin/../share/vondo/"},
        {"executable unknown", {false, false, "", "", "/home/p"}, "Assets/", "/home/p/.local/share/vondo/"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const GameFolders folders = gameFoldersFor(c.facts);
        EXPECT_EQ(folders.assets, c.assets);
        EXPECT_EQ(folders.player, c.player);
    }
}

// Owns a fresh folder for one test and deletes it with everything inside when the test's scope
// ends, also after a failed ASSERT.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp writes the final name over the six X's, so it needs a mutable buffer rather than
        // a literal.
        std::string pattern = (fs::temp_directory_path() / "vondo-folders-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string path;
};

TEST(DataFolders, MissingFoldersAreMadeAndFilesInTheWayAreNamed)
{
    TempFolder temp;
    std::string cause;
    const std::string deep = temp.path + "/share/vondo/tracks/";
    ASSERT_TRUE(makeFolders(deep, cause)) << cause;
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(makeFolders(deep, cause)) << "made again: nothing to do";
    EXPECT_TRUE(folderWritable(deep));

    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // next call runs into it.
    std::ofstream(temp.path + "/file") << "x";
    EXPECT_FALSE(makeFolders(temp.path + "/file/tracks/", cause));
    EXPECT_NE(cause.find(temp.path + "/file"), std::string::npos) << cause;
    EXPECT_FALSE(folderWritable(temp.path + "/missing/"));
    EXPECT_FALSE(folderWritable(temp.path + "/file"));
}

// The facts as the machine gives them, from a folder without Assets/ and from one with it.
TEST(DataFolders, FactsComeFromTheWorkingFolderAndTheEnvironment)
{
    TempFolder temp;
    const fs::path before = fs::current_path();
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards oldXdg only
    // tells whether the variable was set.
    const std::string kept = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", (temp.path + "/xdg").c_str(), 1);
    fs::current_path(temp.path);

    FolderFacts facts = gatherFolderFacts();
    EXPECT_FALSE(facts.assetsInWorkingFolder);
    EXPECT_EQ(facts.xdgDataHome, temp.path + "/xdg");
    EXPECT_FALSE(facts.executableFolder.empty());
    fs::create_directory("Assets");
    facts = gatherFolderFacts();
    EXPECT_TRUE(facts.assetsInWorkingFolder);
    EXPECT_TRUE(facts.assetsWritable);

    // Without Assets/ here the player's folder is made under XDG_DATA_HOME, tracks and all.
    fs::remove("Assets");
    // Assets had to go first, or the working folder would count as a checkout again.
    locateGameFolders();
    EXPECT_EQ(playerDataFolder(), temp.path + "/xdg/vondo/");
    EXPECT_TRUE(fs::is_directory(temp.path + "/xdg/vondo/tracks"));
    EXPECT_NE(assetRoot, "Assets/");

    // These settings, the working folder and the environment outlive the test, so they are put
    // back for later tests. Leaving the temporary folder also comes before its destructor deletes
    // it.
    useAssetRoot("Assets/");
    usePlayerDataFolder("Assets/");
    fs::current_path(before);
    if (oldXdg)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
