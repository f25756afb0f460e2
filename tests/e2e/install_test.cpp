// The installed game: `cmake --install` into a temporary prefix, started from
// a folder without Assets/, finds its data beside its executable, keeps the
// player's files under the XDG data folder and never writes into its data.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/game_dir.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> filesUnder(const fs::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.insert(entry.path().string());
    return files;
}

TEST(Install, TheInstalledGameStartsFromAnotherFolderAndFindsItsData)
{
    std::string pattern = (fs::temp_directory_path() / "vondo-install-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    const fs::path prefix = root / "prefix", elsewhere = root / "elsewhere", home = root / "home";
    fs::create_directories(elsewhere);
    fs::create_directories(home);
    const fs::path buildDir = fs::path(VONDO_EXECUTABLE).parent_path();
    const std::string install =
        "cmake --install '" + buildDir.string() + "' --prefix '" + prefix.string() + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);

    for (const char* file : {"bin/vondo", "share/vondo/tracks.json", "share/vondo/level_default.json",
                             "share/vondo/Shader/text.frag", "share/vondo/Models/cart1.dae", "share/vondo/helsinki.ttf",
                             "share/applications/vondo.desktop", "share/icons/hicolor/256x256/apps/vondo.png"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    // The player's files of a checkout never ship.
    for (const char* file : {"share/vondo/tracks", "share/vondo/best_times.json", "share/vondo/level_new.json",
                             "share/vondo/settings.json", "share/vondo/level_default.png"})
        EXPECT_FALSE(fs::exists(prefix / file)) << file;
    const std::set<std::string> installed = filesUnder(prefix / "share/vondo");

    RunningGame game({"--browse"}, elsewhere.string(), {{"HOME", home.string()}, {"XDG_DATA_HOME", ""}},
                     (prefix / "bin/vondo").string());
    // The browser draws the picture among its first frames; the game is
    // another process, so the wait is on the wall clock, with room for a busy
    // machine's start-up and software rendering.
    const fs::path picture = home / ".local/share/vondo/thumbnails/level_default.png";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(picture) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(game.pid, SIGTERM);
    const RunResult result = game.wait(60.0);

    const std::string cart = "Successfully opened model " + (prefix / "bin").string() + "/../share/vondo/Models/cart1.dae";
    EXPECT_NE(result.out.find(cart), std::string::npos) << result.out.substr(0, 400) << result.err;
    EXPECT_TRUE(fs::is_directory(home / ".local/share/vondo/tracks"));
    EXPECT_TRUE(fs::is_regular_file(picture)) << "the browser drew the shipped track's picture in the player's folder";
    EXPECT_EQ(filesUnder(prefix / "share/vondo"), installed) << "nothing written into the installed data";
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing written into the working folder";
    fs::remove_all(root);
}

} // namespace
