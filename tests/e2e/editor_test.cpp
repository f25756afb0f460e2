// The editor end to end with the game's own catalogue and default level: the
// scripted driver clicks a tile onto the ground, saves it with L, and the
// saved level reads back as the same track.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "app/game.h"
#include "overlay/hud.h"
#include "scene/camera.h"
#include "scene/car_select_camera.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "track/editor_input.h"
#include "track/picking.h"
#include "track/track.h"

namespace {

constexpr int leftButton = 0, keyL = 76;

// Placements without the tile kinds that have none: what a saved level keeps.
Placements placedTiles(const Placements& placements)
{
    Placements kept;
    for (const auto& [tileIndex, tiles] : placements)
        if (!tiles.empty())
            kept[tileIndex] = tiles;
    return kept;
}

class EditorGame : public testing::Test {
protected:
    void SetUp() override
    {
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        driver = std::make_unique<Driver>();
    }
    void TearDown() override
    {
        driver.reset();
        std::filesystem::current_path(previousDirectory);
    }

    // Where the editor camera's view ray through a cursor position meets the ground.
    TilePlacement cellUnder(double x, double y)
    {
        const vondo::scene::Camera& camera = *objects.overviewCamera;
        TilePlacement cell;
        EXPECT_TRUE(pickGroundCell(objects.overviewCamera->viewProjection(), camera.width, camera.height, x, y, cell.x,
                                   cell.z));
        return cell;
    }

    TempGameDir dir;
    std::filesystem::path previousDirectory;
    std::unique_ptr<Driver> driver;
};

TEST_F(EditorGame, ClickPlacesATileLSavesItAndTheSavedLevelReadsBackTheSame)
{
    Track& track = *objects.track;
    ASSERT_FALSE(track.tileModels.empty());
    const Placements loaded = track.placements;
    const std::string repositoryLevel = sourceDir() + "/Assets/level_new.json";
    const bool repositoryHadLevel = std::filesystem::exists(repositoryLevel);

    const double cursorX = 1050, cursorY = 330; // below the colour sliders
    const TilePlacement target = cellUnder(cursorX, cursorY);
    driver->setCursor(cursorX, cursorY);
    ASSERT_TRUE(driver->frame()); // the preview moves under the cursor
    driver->click(leftButton);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(driver->frame());
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out, "placing: roadStraight @ -30,20, 0R\n");
    EXPECT_EQ(target, (TilePlacement{-30, 0, 20, 0}));
    EXPECT_EQ(track.placements.at(0).back(), target);
    EXPECT_EQ(track.cellAt(-25, 25), Road);
    EXPECT_EQ(track.placements.at(0).size(), loaded.count(0) ? loaded.at(0).size() + 1 : 1u);

    driver->press(keyL);
    ASSERT_TRUE(std::filesystem::exists("Assets/level_new.json"));
    EXPECT_FALSE(std::filesystem::is_symlink("Assets/level_new.json"));
    EXPECT_EQ(std::filesystem::exists(repositoryLevel), repositoryHadLevel);

    // Name the saved level first in a copy of the catalogue and load it as the game would.
    std::ifstream catalogueFile(sourceDir() + "/Assets/tracks.json");
    Json::Value catalogue;
    catalogueFile >> catalogue;
    catalogue["levels"][0] = "level_new.json";
    dir.write("Assets/tracks.json", catalogue.toStyledString());
    Track reread(driver->window, track.camera);
    EXPECT_EQ(reread.placements, placedTiles(track.placements));
}

TEST_F(EditorGame, SavingTheUntouchedDefaultLevelWritesItBackByteForByte)
{
    driver->frame();
    driver->press(keyL);
    const std::string saved = dir.read("Assets/level_new.json");
    std::ifstream catalogueFile(sourceDir() + "/Assets/tracks.json");
    Json::Value catalogue;
    catalogueFile >> catalogue;
    const std::string defaultLevel = dir.read("Assets/" + catalogue["levels"][0].asString());
    ASSERT_FALSE(defaultLevel.empty());
    EXPECT_EQ(saved, defaultLevel);
}

TEST_F(EditorGame, PreviewTileFollowsTheCursor)
{
    Track& track = *objects.track;
    const double cursorX = 1050, cursorY = 180;
    driver->setCursor(cursorX, cursorY);
    driver->frames(2);
    const uint32_t withPreview = driver->pixel(int(cursorX), int(cursorY));
    if (const char* folder = std::getenv("VONDO_SCREENSHOTS"))
        driver->savePng(std::string(folder) + "/editor_preview.png");

    track.editorActive = false; // as during a race: no preview
    driver->frame();
    const uint32_t withoutPreview = driver->pixel(int(cursorX), int(cursorY));
    EXPECT_NE(withPreview, withoutPreview);
    const TilePlacement cell = track.cursorCell;
    EXPECT_EQ(cell, cellUnder(cursorX, cursorY));
}

// A click in a race is nobody's: the editor does not keep it for its return.
TEST_F(EditorGame, AClickDuringARaceIsNotPlacedWhenTheEditorReturns)
{
    constexpr int keySpace = 32;
    Track& track = *objects.track;
    driver->setCursor(1050, 330);
    ASSERT_TRUE(driver->frame());
    const TilePlacement kept = track.cursorCell;
    const size_t before = track.placements.count(0) ? track.placements.at(0).size() : 0;

    driver->press(keySpace); // car selection
    driver->press(keySpace); // race
    ASSERT_EQ(GameMode, Race);
    EXPECT_FALSE(track.editorActive);
    driver->setCursor(200, 600);
    driver->click(leftButton);
    ASSERT_TRUE(driver->frames(3));
    EXPECT_EQ(track.cursorCell, kept);

    driver->hold(keySpace); // back to the editor
    ASSERT_TRUE(driver->frame());
    ASSERT_EQ(GameMode, Editor);
    EXPECT_TRUE(track.editorActive);
    EXPECT_EQ(track.placements.count(0) ? track.placements.at(0).size() : 0, before);
    EXPECT_NE(track.cursorCell, kept); // picked under the moved cursor
}

} // namespace

namespace {

// A window resized during a race (or on the car-selection screen) gives every
// camera the new size: back in the editor the view is not stretched, and a
// click at the window's centre places the tile under the cursor.
TEST_F(EditorGame, ResizeInARaceOrCarSelectionKeepsEditorClicksUnderTheCursor)
{
    for (int spacesBeforeResize : {2, 1}) {
        SCOPED_TRACE(spacesBeforeResize == 2 ? "resized in a race" : "resized on the car-selection screen");
        for (int i = 0; i < spacesBeforeResize; ++i)
            driver->press(GLFW_KEY_SPACE);
        const int width = spacesBeforeResize == 2 ? 800 : 960, height = 600;
        driver->resize(width, height);
        while (GameMode != Editor)
            driver->press(GLFW_KEY_SPACE);

        const vondo::scene::Camera& camera = *objects.overviewCamera;
        EXPECT_EQ(camera.width, width);
        EXPECT_EQ(camera.height, height);
        EXPECT_EQ(objects.carCamera->width, width);
        EXPECT_EQ(objects.carSelectCamera->width, width);

        const double cursorX = width / 2.0, cursorY = height / 2.0;
        const TilePlacement target = cellUnder(cursorX, cursorY);
        driver->setCursor(cursorX, cursorY);
        driver->frame();
        EXPECT_EQ(objects.track->cursorCell.x, target.x);
        EXPECT_EQ(objects.track->cursorCell.z, target.z);
        driver->click(leftButton);
        driver->frame();
        EXPECT_EQ(objects.track->placements.at(0).back().x, target.x);
        EXPECT_EQ(objects.track->placements.at(0).back().z, target.z);
    }
}

} // namespace

namespace {

// The colour sliders sit over the editor's view: a press on a handle drags the
// slider and places nothing; a press beside the sliders places a tile as ever.
TEST_F(EditorGame, PressOnASliderHandleDragsItWithoutPlacingATile)
{
    const Slider& green = *objects.hud->greenSlider;
    const size_t before = objects.track->placements.at(0).size();
    const double handleY = objects.hud->height - (green.y + green.height * 0.5);
    struct Case {
        double x;
        bool places;
    } cases[] = {{green.handleX, false}, {green.handleX + 35.0, false}, {green.x - 60.0, true}};
    size_t expected = before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        driver->setCursor(c.x, handleY);
        driver->frame();
        driver->click(leftButton);
        driver->frame();
        expected += c.places ? 1 : 0;
        EXPECT_EQ(objects.track->placements.at(0).size(), expected);
    }
}

} // namespace
