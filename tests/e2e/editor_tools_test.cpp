// The editor's tools end to end with the game's own catalogue and default
// level, through the real keys and mouse: remove, undo and redo, save with the
// status line, the warning preview, test drives, and the autosave on quitting.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <GLFW/glfw3.h>

#include "app/autosave.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/race_session.h"
#include "overlay/hud.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "track/editor_status.h"
#include "track/track.h"

namespace {

constexpr int leftButton = 0, rightButton = 1;

std::string captured(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

// The game in a folder of its own (saves land there), in a small window.
class ToolsGame {
public:
    ToolsGame() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir.path());
        driver = std::make_unique<Driver>(640, 384);
    }
    ~ToolsGame()
    {
        driver.reset();
        std::filesystem::current_path(previous);
    }

    Track& track() { return *objects.track; }
    vondo::scene::Car& car() { return *objects.car; }
    std::string status() { return editorStatusText(track(), driver->time()); }

    // The editor camera straight above and behind (x, 0, z), which it then sees at the window's centre.
    void lookAt(float x, float z)
    {
        objects.overviewCamera->position_ = glm::vec3(x, 30.0f, z - 30.0f / 0.7f * 0.5f);
    }

    // The window pixel (origin top-left) where a world point appears in the editor.
    glm::ivec2 screenOf(const glm::vec3& world)
    {
        const glm::vec4 clip = objects.overviewCamera->viewProjection() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {int((ndc.x * 0.5f + 0.5f) * windowWidth), int((0.5f - ndc.y * 0.5f) * windowHeight)};
    }

    // The mouse over the ground at (x, z), and one frame to pick that cell.
    void hover(float x, float z)
    {
        const glm::ivec2 p = screenOf(glm::vec3(x, 0.0f, z));
        ASSERT_TRUE(p.x >= 0 && p.x < windowWidth && p.y >= 0 && p.y < windowHeight) << x << ", " << z;
        driver->setCursor(p.x, p.y);
        driver->frame();
        ASSERT_EQ(track().cursorCell.x, std::floor(x / 10.0f) * 10.0f);
        ASSERT_EQ(track().cursorCell.z, std::floor(z / 10.0f) * 10.0f);
    }

    void pressWithControl(int key, bool shift = false)
    {
        driver->hold(GLFW_KEY_LEFT_CONTROL);
        if (shift)
            driver->hold(GLFW_KEY_RIGHT_SHIFT);
        driver->press(key);
        driver->release(GLFW_KEY_LEFT_CONTROL);
        driver->release(GLFW_KEY_RIGHT_SHIFT);
    }

    size_t tileCount()
    {
        size_t count = 0;
        for (const auto& [tileIndex, tiles] : track().placements)
            count += tiles.size();
        return count;
    }

    // The RGBA bytes of a window rectangle, origin top-left.
    std::vector<uint32_t> region(int x0, int y0, int x1, int y1)
    {
        std::vector<uint32_t> pixels;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                pixels.push_back(driver->pixel(x, y));
        return pixels;
    }

    void screenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("VONDO_SCREENSHOTS"))
            driver->savePng(std::string(folder) + "/" + name);
    }

    TempGameDir dir;
    std::filesystem::path previous;
    std::unique_ptr<Driver> driver;
};

// A point in a free cell in the default camera's view, left of the colour
// sliders (a press on a slider's handle drags it instead of placing a tile).
constexpr float freeX = 25.0f, freeZ = 25.0f;

TEST(EditorTools, RemoveUndoRedoAndSaveWithTheStatusLine)
{
    ToolsGame game;
    Track& track = game.track();
    game.hover(freeX, freeZ);
    ASSERT_FALSE(track.previewOverlaps());
    const size_t loaded = game.tileCount();
    // The default circuit stays closed: a tile placed beside it leads nowhere, but the lap does not pass it.
    const std::string checked = " | circuit closed, lap 550 m";
    EXPECT_EQ(game.status(), "roadStraight @ 20,20, 0R | " + std::to_string(loaded) + " tiles" + checked);

    const std::string placing = "placing: roadStraight @ 20,20, 0R\n";
    const std::string removing = "removing: roadStraight @ 20,20, 0R\n";
    const struct Step {
        const char* what;
        std::function<void()> act;
        std::string out;
        bool tileThere;
    } steps[] = {
        {"click", [&] { game.driver->click(leftButton); game.driver->frame(); }, placing, true},
        {"Delete", [&] { game.driver->press(GLFW_KEY_DELETE); }, removing, false},
        {"Ctrl+Z", [&] { game.pressWithControl(GLFW_KEY_Z); }, placing, true},
        {"Backspace", [&] { game.driver->press(GLFW_KEY_BACKSPACE); }, removing, false},
        {"Ctrl+Z", [&] { game.pressWithControl(GLFW_KEY_Z); }, placing, true},
        {"Ctrl+Z held for three frames acts once",
         [&] {
             game.driver->hold(GLFW_KEY_LEFT_CONTROL);
             game.driver->hold(GLFW_KEY_Z);
             game.driver->frames(3);
             game.driver->release(GLFW_KEY_Z);
             game.driver->release(GLFW_KEY_LEFT_CONTROL);
             game.driver->frame();
         },
         removing, false},
        {"Ctrl+Shift+Z", [&] { game.pressWithControl(GLFW_KEY_Z, true); }, placing, true},
        {"Ctrl+Y", [&] { game.pressWithControl(GLFW_KEY_Y); }, removing, false},
        {"Ctrl+Y with nothing left to redo", [&] { game.pressWithControl(GLFW_KEY_Y); }, "", false},
        {"Z alone", [&] { game.driver->press(GLFW_KEY_Z); }, "", false},
        {"Ctrl+Z", [&] { game.pressWithControl(GLFW_KEY_Z); }, placing, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(captured(step.act), step.out);
        EXPECT_EQ(game.tileCount(), loaded + (step.tileThere ? 1 : 0));
        EXPECT_EQ(track.cellAt(freeX, freeZ), step.tileThere ? Road : Empty);
        EXPECT_EQ(track.previewOverlaps(), step.tileThere);
    }

    const std::string unsaved = "roadStraight @ 20,20, 0R | " + std::to_string(loaded + 1) + " tiles" + checked;
    EXPECT_EQ(game.status(), unsaved + " | unsaved changes");
    // The status line is the bottom rows at the left edge.
    const int h = windowHeight;
    const std::vector<uint32_t> before = game.region(0, h - 30, 400, h);
    game.driver->press(GLFW_KEY_L);
    EXPECT_EQ(game.status(), unsaved + " | saved to level_new.json");
    EXPECT_NE(game.region(0, h - 30, 400, h), before);
    EXPECT_NE(game.dir.read("Assets/level_new.json").find("[ 2.0, 0.0, 2.0, 0.0 ]"), std::string::npos);
    game.screenshot("editor_status_line.png");

    game.driver->frameTime = 1.0f; // three seconds on, the notice is gone and the level is clean
    game.driver->frames(3);
    EXPECT_EQ(game.status(), unsaved);
}

TEST(EditorTools, ASaveThatFailsSaysSoAndTheEditsStayUnsaved)
{
    ToolsGame game;
    // A folder where the saved level belongs: the new file cannot be renamed onto it.
    game.dir.write("Assets/level_new.json/keep", "");
    game.hover(freeX, freeZ);
    game.driver->click(leftButton);
    game.driver->frame();
    testing::internal::CaptureStderr();
    game.driver->press(GLFW_KEY_L);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Failed to save level Assets/level_new.json: ", 0), 0u) << err;
    const std::string tiles = std::to_string(game.tileCount()) + " tiles | circuit closed, lap 550 m";
    EXPECT_EQ(game.status(), "roadStraight @ 20,20, 0R | " + tiles + " | could not save level_new.json");
    game.driver->frameTime = 1.0f;
    game.driver->frames(3);
    EXPECT_EQ(game.status(), "roadStraight @ 20,20, 0R | " + tiles + " | unsaved changes");
    EXPECT_TRUE(std::filesystem::is_directory("Assets/level_new.json"));
}

TEST(EditorTools, PreviewOverAPlacedTileIsReddenedUntilTheTileGoes)
{
    ToolsGame game;
    const float x = freeX, z = freeZ;
    game.hover(x, z);
    ASSERT_FALSE(game.track().previewOverlaps());
    game.driver->click(leftButton);
    game.driver->frames(2);
    ASSERT_TRUE(game.track().previewOverlaps());
    const glm::ivec2 centre = game.screenOf(glm::vec3(x, 0.1f, z));
    ASSERT_LT(centre.x, windowWidth - 400) << "under the sliders";
    const uint32_t warned = game.driver->pixel(centre.x, centre.y);
    game.screenshot("editor_preview_warning.png");

    game.driver->press(GLFW_KEY_DELETE);
    ASSERT_FALSE(game.track().previewOverlaps());
    const uint32_t plain = game.driver->pixel(centre.x, centre.y);
    game.screenshot("editor_preview_plain.png");
    auto redness = [](uint32_t rgba) {
        const int r = int(rgba >> 24), g = int((rgba >> 16) & 0xFF), b = int((rgba >> 8) & 0xFF);
        return r - (g + b) / 2;
    };
    EXPECT_GT(redness(warned), redness(plain) + 60) << std::hex << warned << " " << plain;
}

// Which race a start leaves behind: the same for T as for Space from car selection.
struct RaceStart {
    int32_t mode;
    vondo::scene::Camera* camera;
    bool carCameraActive, editorActive, chopsticksActive, controlsEnabled;
    int cursorMode;
    glm::vec3 sliders;

    bool operator==(const RaceStart&) const = default;
};

RaceStart raceStart(GLFWwindow* window)
{
    const Hud& hud = *objects.hud;
    return {GameMode,
            currentCamera,
            objects.carCamera->active,
            objects.track->editorActive,
            raceSession.race.active,
            objects.car->controlsEnabled,
            glfwGetInputMode(window, GLFW_CURSOR),
            {hud.redSlider->value, hud.greenSlider->value, hud.blueSlider->value}};
}

TEST(EditorTools, TestDriveFromAStraightCellReturnsToTheEditorAsItWas)
{
    ToolsGame game;
    Driver& driver = *game.driver;
    const glm::vec3 start(3.25f, 0.1f, 1.75f); // the cart's own start
    game.lookAt(75.0f, 65.0f);
    game.hover(75.0f, 65.0f);
    ASSERT_EQ(game.track().cellAt(75.0f, 65.0f), Road);
    driver.click(rightButton); // a quarter turn: the cart will face +x
    driver.frame();
    const TilePlacement cursor = game.track().cursorCell;
    ASSERT_EQ(cursor, (TilePlacement{70, 0, 60, 1}));
    const glm::vec3 cameraPosition = objects.overviewCamera->position_;
    const glm::vec3 cameraDirection = objects.overviewCamera->direction;

    const struct Ending {
        const char* what;
        std::function<void()> end;
    } endings[] = {
        {"Space", [&] { driver.press(GLFW_KEY_SPACE); }},
        {"a lost race",
         [&] {
             raceSession.race.grab.carryTimer = vondo::scene::carryDuration + 0.1f;
             driver.frame();
             driver.frame(); // Space re-arms only in a frame without a trigger
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        driver.press(GLFW_KEY_T);
        ASSERT_EQ(GameMode, Race);
        const RaceStart testDrive = raceStart(driver.window);
        EXPECT_EQ(game.car().position, glm::vec3(75.0f, 0.1f, 65.0f));
        EXPECT_EQ(game.car().direction, glm::vec3(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(game.car().speed, 0.0f);
        EXPECT_EQ(game.car().startPosition, start);
        driver.frames(3);
        EXPECT_GT(raceSession.race.clock.fraction, 0.0f); // the race clock runs

        // R starts the test drive over where it began, not at the cart's own start.
        driver.hold(GLFW_KEY_UP);
        driver.frames(5);
        driver.release(GLFW_KEY_UP);
        ASSERT_NE(game.car().position, glm::vec3(75.0f, 0.1f, 65.0f));
        driver.press(GLFW_KEY_R);
        EXPECT_EQ(game.car().position, glm::vec3(75.0f, 0.1f, 65.0f));
        EXPECT_EQ(game.car().direction, glm::vec3(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(game.car().speed, 0.0f);

        ending.end();
        ASSERT_EQ(GameMode, Editor);
        EXPECT_EQ(game.track().cursorCell, cursor);
        EXPECT_EQ(objects.overviewCamera->position_, cameraPosition);
        EXPECT_EQ(objects.overviewCamera->direction, cameraDirection);
        EXPECT_EQ(currentCamera, objects.overviewCamera.get());
        EXPECT_EQ(game.car().position, start);
        EXPECT_EQ(game.car().startPosition, start);
        EXPECT_EQ(vondo::scene::score(raceSession.race), 0.0f);

        // A race from car selection starts as it always did, in the same state as the test drive.
        driver.press(GLFW_KEY_SPACE);
        driver.press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, Race);
        EXPECT_EQ(raceStart(driver.window), testDrive);
        EXPECT_EQ(game.car().position, start);
        driver.hold(GLFW_KEY_UP);
        driver.frames(5);
        driver.release(GLFW_KEY_UP);
        driver.press(GLFW_KEY_R);
        EXPECT_EQ(game.car().position, start) << "R in a race from car selection";
        driver.press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, Editor);
        EXPECT_EQ(game.track().cursorCell, cursor);
    }
}

TEST(EditorTools, TestDriveNeedsACellTheCartCanStandOn)
{
    ToolsGame game;
    Driver& driver = *game.driver;
    game.hover(-5.0f, 5.0f); // the grandstand beside the start
    ASSERT_EQ(game.track().cellAt(-5.0f, 5.0f), Blocked);
    const glm::vec3 position = game.car().position;
    driver.press(GLFW_KEY_T);
    EXPECT_EQ(GameMode, Editor);
    EXPECT_EQ(game.car().position, position);
    EXPECT_NE(game.status().find("| cannot test drive from a blocked cell"), std::string::npos) << game.status();

    // Off the grid: the cursor cell as a pick beyond the edge leaves it (T acts before the frame's pick).
    game.track().cursorCell = {600, 0, 0, 0};
    driver.hold(GLFW_KEY_T);
    driver.frame();
    EXPECT_EQ(GameMode, Editor);
    EXPECT_NE(game.status().find("| cannot test drive off the grid"), std::string::npos) << game.status();
    driver.release(GLFW_KEY_T);
    driver.frame();
}

TEST(EditorTools, TestDriveOnABridgeDeckStartsOnTheDeck)
{
    ToolsGame game;
    game.lookAt(5.0f, 65.0f);
    game.hover(5.0f, 65.0f);
    ASSERT_EQ(game.track().cellAt(5.0f, 65.0f), BridgeDeck);
    game.driver->press(GLFW_KEY_T);
    game.driver->frames(2);
    ASSERT_EQ(GameMode, Race);
    EXPECT_EQ(game.car().position, glm::vec3(5.0f, 5.0f, 65.0f));
    game.screenshot("test_drive_bridge.png");
}

// Escape with unsaved edits writes them beside the saved level; otherwise nothing.
TEST(EditorTools, EscapeWritesUnsavedEditsToTheAutosaveLevel)
{
    const struct Case {
        const char* what;
        std::function<void(ToolsGame&)> edit;
        bool written;
    } cases[] = {
        {"no edit", [](ToolsGame&) {}, false},
        {"a tile placed",
         [](ToolsGame& game) {
             game.hover(freeX, freeZ);
             game.driver->click(leftButton);
             game.driver->frame();
         },
         true},
        {"a tile removed",
         [](ToolsGame& game) {
             game.hover(-5.0f, 5.0f);
             game.driver->press(GLFW_KEY_DELETE);
         },
         true},
        {"a tile placed and undone",
         [](ToolsGame& game) {
             game.hover(freeX, freeZ);
             game.driver->click(leftButton);
             game.driver->frame();
             game.pressWithControl(GLFW_KEY_Z);
         },
         false},
        {"a tile placed and saved with L",
         [](ToolsGame& game) {
             game.hover(freeX, freeZ);
             game.driver->click(leftButton);
             game.driver->frame();
             game.driver->press(GLFW_KEY_L);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolsGame game;
        testing::internal::CaptureStdout();
        c.edit(game);
        testing::internal::GetCapturedStdout();
        game.driver->hold(GLFW_KEY_ESCAPE);
        bool going = true;
        const std::string out = captured([&] { going = game.driver->frame(); });
        EXPECT_FALSE(going);
        EXPECT_EQ(out, c.written ? "unsaved changes saved to Assets/level_autosave.json\n" : "");
        ASSERT_EQ(std::filesystem::exists("Assets/level_autosave.json"), c.written);
        if (!c.written)
            continue;

        // Named first in a copy of the catalogue, it loads as the same track.
        std::ifstream catalogueFile(sourceDir() + "/Assets/tracks.json");
        Json::Value catalogue;
        catalogueFile >> catalogue;
        catalogue["levels"][0] = "level_autosave.json";
        game.dir.write("Assets/tracks.json", catalogue.toStyledString());
        Placements placed;
        for (const auto& [tileIndex, tiles] : game.track().placements)
            if (!tiles.empty())
                placed[tileIndex] = tiles;
        testing::internal::CaptureStdout();
        const Track reread(game.driver->window, game.track().camera);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(reread.placements, placed);
    }
}

// When the autosave cannot be written the game does not quit on the edits:
// it stays open and says so on the status line, in any mode; asking again
// quits without them. Escape and the window's close button alike.
TEST(EditorTools, AFailedAutosaveKeepsTheGameOpenUntilAskedAgain)
{
    const struct Case {
        const char* what;
        int32_t mode; // where the player asks to quit
        bool closeWindow;
    } cases[] = {
        {"Escape in the editor", Editor, false},
        {"Escape in a race", Race, false},
        {"the window closed in the editor", Editor, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolsGame game;
        std::filesystem::create_directory("Assets/level_autosave.json"); // in the way of the autosave
        testing::internal::CaptureStdout();
        game.hover(freeX, freeZ);
        game.driver->click(leftButton);
        game.driver->frame();
        for (int i = 0; i < 3 && GameMode != c.mode; ++i)
            game.driver->press(GLFW_KEY_SPACE);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(GameMode, c.mode);

        auto askToQuit = [&] {
            if (c.closeWindow) {
                glfwSetWindowShouldClose(game.driver->window, GLFW_TRUE);
                return game.driver->frame();
            }
            game.driver->hold(GLFW_KEY_ESCAPE);
            const bool going = game.driver->frame();
            game.driver->release(GLFW_KEY_ESCAPE);
            return going;
        };
        testing::internal::CaptureStderr();
        EXPECT_TRUE(askToQuit()) << "the game stays open";
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("Failed to save level Assets/level_autosave.json: ", 0), 0u) << err;
        EXPECT_TRUE(game.driver->frames(3)) << "and goes on";
        const std::string status = game.status();
        EXPECT_NE(status.find(" | Could not save your edits: "), std::string::npos) << status;
        const std::string ask = "; press Escape again to quit without them";
        EXPECT_TRUE(status.size() > ask.size() && status.compare(status.size() - ask.size(), ask.size(), ask) == 0)
            << status;
        EXPECT_TRUE(game.track().history.unsaved());
        EXPECT_TRUE(quitWarningShown()) << "the status line is drawn in every mode while it asks";

        testing::internal::CaptureStdout();
        EXPECT_FALSE(askToQuit()) << "asked again, it quits";
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(std::filesystem::is_directory("Assets/level_autosave.json"));
    }
}

// A new autosave keeps the one before it; SIGTERM, SIGINT and SIGHUP write
// the autosave before the game ends.
TEST(EditorTools, TheAutosaveKeepsThePreviousOneAndIsWrittenOnASignal)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        ToolsGame game;
        game.dir.write("Assets/level_autosave.json", "the autosave of an earlier run");
        testing::internal::CaptureStdout();
        game.hover(freeX, freeZ);
        game.driver->click(leftButton);
        game.driver->frame();
        catchTerminationSignals();
        std::raise(signal);
        EXPECT_FALSE(game.driver->frame()) << "the loop ends at its next pass";
        EXPECT_EQ(keepEditsAfterSignal(), signal);
        releaseTerminationSignals();
        EXPECT_EQ(testing::internal::GetCapturedStdout().find("unsaved changes saved to Assets/level_autosave.json\n") !=
                      std::string::npos,
                  true);
        EXPECT_EQ(game.dir.read("Assets/level_autosave.previous.json"), "the autosave of an earlier run");
        EXPECT_NE(game.dir.read("Assets/level_autosave.json").find("\"objects\""), std::string::npos);
    }
}

} // namespace
