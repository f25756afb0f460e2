// The track library end to end with the game's catalogue: save as, the
// window's title, the browser with its pictures and records, opening with
// unsaved edits, new and deleted tracks, and a track saved under a name
// opened again after a restart.
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <IL/il.h>

#include "app/game.h"
#include "app/race_records.h"
#include "app/track_browser.h"
#include "app/thumbnails.h"
#include "overlay/hud.h"
#include "platform/data_folders.h"
#include "scene/camera.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "track/editor_input.h"
#include "track/track.h"
#include "track/track_identity.h"
#include "track/track_names.h"

namespace fs = std::filesystem;

namespace {

constexpr int leftButton = 0;

size_t tileCount(const Track& track)
{
    size_t count = 0;
    for (const auto& [tileIndex, tiles] : track.placements)
        count += tiles.size();
    return count;
}

class LibraryGame : public testing::Test {
protected:
    void SetUp() override
    {
        // The player's folders are the temporary game's own, never the repository's.
        for (const char* entry : {"Assets/tracks", "Assets/thumbnails", "Assets/level_default.png",
                                  "Assets/best_times.json", "Assets/level_new.json"})
            dir.remove(entry);
        fs::create_directory(dir.path() + "/Assets/tracks");
        previousDirectory = fs::current_path();
        fs::current_path(dir.path());
        start();
    }
    void TearDown() override
    {
        driver.reset();
        startupLevelPath.clear();
        fs::current_path(previousDirectory);
    }
    void start() { driver = std::make_unique<Driver>(); }
    void restart()
    {
        driver.reset();
        start();
    }

    void type(const std::string& text)
    {
        for (unsigned char c : text)
            onCharacterTyped(driver->window, c);
    }
    void saveAs(const std::string& name)
    {
        driver->hold(GLFW_KEY_LEFT_CONTROL);
        driver->press(GLFW_KEY_S);
        driver->release(GLFW_KEY_LEFT_CONTROL);
        ASSERT_EQ(trackLibrary.screen, LibraryScreen::SaveAs);
        trackLibrary.typed.clear();
        type(name);
        driver->press(GLFW_KEY_ENTER);
    }
    void placeTileAt(double x, double y)
    {
        driver->setCursor(x, y);
        driver->frame();
        driver->click(leftButton);
        driver->frame();
    }
    // Browses until every picture has been looked after.
    void browse()
    {
        driver->press(GLFW_KEY_O);
        ASSERT_TRUE(trackLibrary.browsing);
        for (size_t i = 0; i <= trackLibrary.entries.size(); ++i)
            driver->frame();
    }
    int entryIndex(const std::string& name) const
    {
        for (size_t i = 0; i < trackLibrary.entries.size(); ++i)
            if (trackLibrary.entries[i].name == name)
                return static_cast<int>(i);
        return -1;
    }
    std::string windowTitleNow() const { return windowTitle(*objects.track); }

    TempGameDir dir;
    fs::path previousDirectory;
    std::unique_ptr<Driver> driver;
};

TEST_F(LibraryGame, SaveAsNamesTheTrackAndARestartOpensItAgain)
{
    EXPECT_EQ(windowTitleNow(), "Vondo - level_default");
    placeTileAt(700, 400);
    EXPECT_EQ(windowTitleNow(), "Vondo - level_default *");

    // While Ctrl is held the camera stays where it is: Ctrl+S is not a move back.
    const glm::vec3 before = objects.overviewCamera->position();
    driver->hold(GLFW_KEY_LEFT_CONTROL);
    driver->hold(GLFW_KEY_S);
    driver->frames(5);
    EXPECT_EQ(objects.overviewCamera->position(), before);
    EXPECT_EQ(trackLibrary.screen, LibraryScreen::SaveAs);
    driver->release(GLFW_KEY_S);
    driver->release(GLFW_KEY_LEFT_CONTROL);
    driver->frame();

    // The track's own name is offered; the first character typed replaces it.
    EXPECT_EQ(trackLibrary.typed, "level_default");
    EXPECT_TRUE(trackLibrary.suggested);
    // Refused characters and a name past 40 are not taken; the prompt says why.
    type("my/");
    EXPECT_EQ(trackLibrary.typed, "my");
    EXPECT_EQ(trackLibrary.problem, "only letters, digits, space, - and _");
    type(" circuit");
    EXPECT_EQ(trackLibrary.problem, "");
    type(std::string(40, 'x'));
    EXPECT_EQ(trackLibrary.typed.size(), 40u);
    EXPECT_EQ(trackLibrary.problem, "at most 40 characters");
    for (int i = 0; i < 30; ++i)
        driver->tap(GLFW_KEY_BACKSPACE);
    driver->frame();
    EXPECT_EQ(trackLibrary.typed, "my circuit");
    driver->press(GLFW_KEY_ENTER);
    EXPECT_EQ(trackLibrary.screen, LibraryScreen::None);
    const std::string saved = "Assets/tracks/my circuit.json";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(objects.track->levelPath, saved);
    EXPECT_FALSE(objects.track->history.unsaved());
    EXPECT_EQ(objects.track->notice.text, "saved as my circuit");
    EXPECT_EQ(windowTitleNow(), "Vondo - my circuit");
    driver->frame();
    const Placements placed = objects.track->placements;
    const std::string key = trackKey(*objects.track);

    // L keeps saving where it always has.
    driver->press(GLFW_KEY_L);
    EXPECT_TRUE(fs::exists("Assets/level_new.json"));
    EXPECT_EQ(objects.track->levelPath, saved);

    // A restart with the track asked for on the command line: the same track, by name.
    startupLevelPath = saved;
    restart();
    EXPECT_EQ(trackKey(*objects.track), key);
    EXPECT_EQ(objects.track->placements, placed);
    EXPECT_EQ(windowTitleNow(), "Vondo - my circuit");
}

TEST_F(LibraryGame, SaveAsRefusesBadNamesAndAsksBeforeReplacing)
{
    Track& track = *objects.track;
    std::string problem;
    EXPECT_EQ(saveTrackAs(track, "Assets/tracks/", std::string(41, 'x'), false, problem), SaveAsResult::BadName);
    EXPECT_EQ(problem, "at most 40 characters");
    EXPECT_EQ(saveTrackAs(track, "Assets/tracks/", "../up", false, problem), SaveAsResult::BadName);
    EXPECT_EQ(saveTrackAs(track, "Assets/tracks/", "  ", false, problem), SaveAsResult::BadName);
    EXPECT_EQ(problem, "type a name");
    EXPECT_TRUE(fs::is_empty("Assets/tracks"));

    // An existing name asks; Escape goes back to the name, Enter replaces.
    std::ofstream("Assets/tracks/taken.json") << R"({"objects": []})";
    saveAs("taken");
    EXPECT_EQ(trackLibrary.screen, LibraryScreen::AskReplace);
    EXPECT_EQ(fs::file_size("Assets/tracks/taken.json"), 15u);
    driver->press(GLFW_KEY_ESCAPE);
    EXPECT_EQ(trackLibrary.screen, LibraryScreen::SaveAs) << "Escape answers the question, it does not quit";
    driver->press(GLFW_KEY_ENTER);
    EXPECT_EQ(trackLibrary.screen, LibraryScreen::AskReplace);
    driver->press(GLFW_KEY_ENTER);
    EXPECT_EQ(trackLibrary.screen, LibraryScreen::None);
    EXPECT_GT(fs::file_size("Assets/tracks/taken.json"), 1000u);

    // A folder the game cannot write: the save fails, says why, and the track stays unnamed by it.
    const std::string before = track.levelPath;
    EXPECT_EQ(saveTrackAs(track, "/proc/vondo-tracks/", "nowhere", false, problem), SaveAsResult::Failed);
    EXPECT_EQ(problem.rfind("could not save nowhere: ", 0), 0u) << problem;
    EXPECT_EQ(track.levelPath, before);
    std::ofstream("Assets/blocked") << "a file in the folder's way";
    EXPECT_EQ(saveTrackAs(track, "Assets/blocked/tracks/", "nowhere", false, problem), SaveAsResult::Failed);
    if (geteuid() != 0) { // the superuser writes into read-only folders
        fs::create_directory("Assets/readonly");
        fs::permissions("Assets/readonly", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(saveTrackAs(track, "Assets/readonly/", "nowhere", false, problem), SaveAsResult::Failed);
        fs::permissions("Assets/readonly", fs::perms::owner_all);
    }
}

TEST_F(LibraryGame, TheBrowserListsPicturesAndRecordsAndTakesEveryPress)
{
    saveAs("my circuit");
    placeTileAt(600, 300);
    saveAs("second loop");
    const std::string secondKey = trackKey(*objects.track);
    {
        RaceRecords records;
        records.best[secondKey] = 48.7f;
        std::ofstream("Assets/best_times.json") << recordsText(records);
    }
    browse();
    ASSERT_EQ(trackLibrary.entries.size(), 3u);
    EXPECT_EQ(trackLibrary.entries[0].name, "level_default");
    EXPECT_EQ(trackLibrary.entries[1].name, "my circuit");
    EXPECT_EQ(trackLibrary.entries[2].name, "second loop");
    EXPECT_EQ(trackLibrary.chosen, 2) << "the track on screen is chosen first";
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(trackLibrary.entries[i].name);
        EXPECT_NE(trackLibrary.pictures[i], 0u);
        EXPECT_TRUE(thumbnailFresh(thumbnailFile(trackLibrary.entries[i]), trackLibrary.entries[i].path));
    }
    EXPECT_TRUE(fs::exists("Assets/tracks/my circuit.png"));
    EXPECT_TRUE(fs::exists("Assets/level_default.png"));
    // Kept in the build folder: the README's picture of the browser is this one.
    driver->savePng((fs::path(VONDO_EXECUTABLE).parent_path() / "track_browser.png").string());

    // Presses belong to the browser: no tile placed, no mode changed, Escape only closes it.
    const size_t tiles = tileCount(*objects.track);
    driver->setCursor(1000, 600);
    driver->click(leftButton);
    driver->press(GLFW_KEY_SPACE);
    driver->press(GLFW_KEY_T);
    EXPECT_EQ(tileCount(*objects.track), tiles);
    EXPECT_EQ(GameMode, Editor);
    driver->press(GLFW_KEY_LEFT);
    EXPECT_EQ(trackLibrary.chosen, 1);
    EXPECT_TRUE(driver->frame());
    driver->press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(libraryShown());
    EXPECT_TRUE(driver->frame()) << "the Escape that closed the browser does not quit";

    // A changed track gets a new picture.
    const fs::file_time_type edited = fs::last_write_time("Assets/tracks/my circuit.json");
    fs::last_write_time("Assets/tracks/my circuit.png", edited - std::chrono::seconds(5));
    EXPECT_FALSE(thumbnailFresh("Assets/tracks/my circuit.png", "Assets/tracks/my circuit.json"));
    browse();
    EXPECT_TRUE(thumbnailFresh("Assets/tracks/my circuit.png", "Assets/tracks/my circuit.json"));
}

TEST_F(LibraryGame, OpeningWithUnsavedEditsAsksFirst)
{
    saveAs("mine");
    placeTileAt(600, 300);
    ASSERT_TRUE(objects.track->history.unsaved());
    const size_t edited = tileCount(*objects.track);
    browse();
    trackLibrary.chosen = entryIndex("level_default");
    driver->press(GLFW_KEY_ENTER);
    ASSERT_EQ(trackLibrary.screen, LibraryScreen::AskUnsaved);

    // Cancel: back to the browser, nothing lost.
    driver->press(GLFW_KEY_ESCAPE);
    EXPECT_EQ(trackLibrary.screen, LibraryScreen::Browser);
    EXPECT_EQ(tileCount(*objects.track), edited);

    // Save: the name is asked, the edits are saved, then the other track opens.
    driver->press(GLFW_KEY_ENTER);
    driver->press(GLFW_KEY_S);
    ASSERT_EQ(trackLibrary.screen, LibraryScreen::SaveAs);
    trackLibrary.typed.clear();
    type("mine edited");
    driver->press(GLFW_KEY_ENTER);
    EXPECT_FALSE(libraryShown());
    EXPECT_EQ(objects.track->levelPath, "Assets/level_default.json");
    EXPECT_EQ(tileCount(*objects.track), 66u);
    EXPECT_TRUE(fs::exists("Assets/tracks/mine edited.json"));

    // Discard: the edits go, the chosen track opens.
    placeTileAt(600, 300);
    browse();
    trackLibrary.chosen = entryIndex("mine");
    driver->press(GLFW_KEY_ENTER);
    ASSERT_EQ(trackLibrary.screen, LibraryScreen::AskUnsaved);
    driver->press(GLFW_KEY_D);
    EXPECT_FALSE(libraryShown());
    EXPECT_EQ(objects.track->levelPath, "Assets/tracks/mine.json");
    EXPECT_EQ(tileCount(*objects.track), 66u);
    EXPECT_EQ(windowTitleNow(), "Vondo - mine");
}

TEST_F(LibraryGame, NewTracksAndTheTrash)
{
    // N: a new, unnamed track with its start line.
    browse();
    driver->press(GLFW_KEY_N);
    EXPECT_FALSE(libraryShown());
    EXPECT_EQ(tileCount(*objects.track), 1u);
    ASSERT_EQ(objects.track->placements.size(), 1u);
    EXPECT_EQ(objects.track->tileModels[objects.track->placements.begin()->first].name, "roadStart");
    EXPECT_EQ(windowTitleNow(), "Vondo - new track");
    saveAs("short");

    // The shipped track cannot be deleted; a player's track goes to the trash after a yes.
    browse();
    trackLibrary.chosen = entryIndex("level_default");
    driver->press(GLFW_KEY_DELETE);
    EXPECT_EQ(trackLibrary.screen, LibraryScreen::Browser);
    EXPECT_EQ(trackLibrary.problem, "tracks that come with the game cannot be deleted");
    EXPECT_TRUE(fs::exists("Assets/level_default.json"));
    trackLibrary.chosen = entryIndex("short");
    driver->press(GLFW_KEY_DELETE);
    ASSERT_EQ(trackLibrary.screen, LibraryScreen::AskDelete);
    driver->press(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(fs::exists("Assets/tracks/short.json"));
    driver->press(GLFW_KEY_DELETE);
    driver->press(GLFW_KEY_ENTER);
    EXPECT_FALSE(fs::exists("Assets/tracks/short.json"));
    EXPECT_TRUE(fs::exists("Assets/tracks/trash/short.json"));
    EXPECT_EQ(entryIndex("short"), -1);
    EXPECT_NE(entryIndex("level_default"), -1);

    // A damaged file is listed but does not open: the footer says why, the track stays.
    std::ofstream("Assets/tracks/broken.json") << R"({"objects": [)";
    driver->press(GLFW_KEY_ESCAPE);
    browse();
    trackLibrary.chosen = entryIndex("broken");
    ASSERT_NE(trackLibrary.chosen, -1);
    const std::string before = objects.track->levelPath;
    driver->press(GLFW_KEY_ENTER);
    EXPECT_EQ(trackLibrary.screen, LibraryScreen::Browser);
    EXPECT_EQ(trackLibrary.problem.rfind("broken cannot be opened: * Line 1, Column", 0), 0u) << trackLibrary.problem;
    EXPECT_EQ(objects.track->levelPath, before);
}

// A level given on the command line that does not read ends start-up with one line naming it.
TEST(LibraryStartUp, ABadTrackOnTheCommandLineEndsStartUp)
{
    const RunResult result = runExecutable({"--track", "/nonexistent/x.json"}, sourceDir(), 120.0);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Failed to load level /nonexistent/x.json: cannot open the file\n"), std::string::npos)
        << result.err;
}

} // namespace
