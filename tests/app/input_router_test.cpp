// Who takes a press, a drag, a scroll or a key, as the input router hands
// them out today, through the real game: its named rules, faults included,
// so that a change to one of them shows here.
#include "app/input_router.h"

#include <filesystem>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "overlay/hud.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "tests/track/track_fixture.h"

namespace {

const char* const emptyLevel = "{}";
const char* const savedLevel = "Assets/level_new.json";
const glm::vec3 cartStart(3.25f, 0.1f, 1.75f); // the game's

size_t placedTiles(const Track& track)
{
    size_t count = 0;
    for (const auto& [tileIndex, tiles] : track.placements)
        count += tiles.size();
    return count;
}

class RoutedGame : public testing::Test {
protected:
    TrackGame game{threeTiles, emptyLevel};
    Driver& driver = *game.driver;
    Track& track = *game.track;
    vondo::scene::Car& cart = *objects.car;

    void SetUp() override
    {
        driver.setCursor(640, 400); // over the ground, away from the sliders
        driver.frame();
    }
    void toMode(int32_t mode)
    {
        for (int i = 0; i < 3 && GameMode != mode; ++i)
            driver.press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, mode);
    }
};

// The editor stays active under the car-selection screen: a click, the wheel
// and the editor's keys reach it there as in the editor.
TEST_F(RoutedGame, OnTheCarSelectionScreenTheHiddenEditorStillTakesClicksWheelAndKeys)
{
    toMode(CarSelection);
    driver.click(GLFW_MOUSE_BUTTON_LEFT);
    driver.frame();
    EXPECT_EQ(placedTiles(track), 1u);
    driver.scroll(1.0);
    driver.frame();
    EXPECT_EQ(track.selectedTile, 1);
    driver.press(GLFW_KEY_L);
    EXPECT_TRUE(std::filesystem::exists(savedLevel));
    driver.press(GLFW_KEY_DELETE);
    EXPECT_EQ(placedTiles(track), 0u);
}

// During a race the editor does not step: its clicks wait in the queue and
// its keys are not read, so both act in the first frame back in the editor.
TEST_F(RoutedGame, ARaceKeepsTheEditorsClicksAndKeysForItsReturn)
{
    const TilePlacement cell = track.cursorCell;
    toMode(Race);
    driver.click(GLFW_MOUSE_BUTTON_LEFT);
    driver.hold(GLFW_KEY_L);
    driver.frames(3);
    EXPECT_EQ(placedTiles(track), 0u);
    EXPECT_FALSE(std::filesystem::exists(savedLevel));

    driver.press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Editor);
    EXPECT_EQ(track.placements.at(0), std::vector<TilePlacement>{cell});
    EXPECT_NE(game.dir.read(savedLevel).find("\"roadStraight\""), std::string::npos);
}

// W A S D drive the cart only in a race; in the editor they move its camera.
// The arrow keys drive it from its first race on, in every mode.
TEST_F(RoutedGame, TheArrowKeysDriveTheCartOutsideARaceOnceARaceHasBegun)
{
    const glm::vec3 camera = objects.overviewCamera->position_;
    for (int key : {GLFW_KEY_UP, GLFW_KEY_W}) {
        driver.hold(key);
        driver.frames(3);
        driver.release(key);
    }
    EXPECT_EQ(cart.position, cartStart) << "before the first race";
    EXPECT_GT(objects.overviewCamera->position_.z, camera.z) << "W flies the editor's camera";

    toMode(Race);
    toMode(Editor);
    ASSERT_EQ(cart.position, cartStart);
    driver.hold(GLFW_KEY_W);
    driver.frames(3);
    driver.release(GLFW_KEY_W);
    EXPECT_EQ(cart.position, cartStart) << "W in the editor after a race";
    driver.hold(GLFW_KEY_UP);
    driver.frames(3);
    driver.release(GLFW_KEY_UP);
    EXPECT_GT(cart.position.z, cartStart.z) << "Up in the editor after a race";

    toMode(CarSelection);
    const bool row = objects.carSelectCamera->cartRowSelected;
    const float coasting = cart.speed;
    driver.hold(GLFW_KEY_UP);
    driver.frames(3);
    driver.release(GLFW_KEY_UP);
    EXPECT_GT(cart.speed, coasting) << "Up on the car-selection screen after a race";
    EXPECT_NE(objects.carSelectCamera->cartRowSelected, row) << "and the row changed once";
}

// The sliders follow a held left button in every mode, the race included,
// where they are not drawn.
TEST_F(RoutedGame, TheHiddenSlidersFollowADragInARace)
{
    toMode(Race);
    const Slider& red = *objects.hud->redSlider;
    ASSERT_EQ(red.value, 1.0f);
    const double y = objects.hud->height - (red.y + red.height * 0.5);
    const double rest = red.handleX;
    driver.setCursor(rest, y);
    driver.holdButton(GLFW_MOUSE_BUTTON_LEFT);
    for (double x = rest - 15.0; x > rest - 50.0; x -= 15.0) { // within the handle's grab zone each frame
        driver.frame();
        driver.setCursor(x, y);
    }
    driver.frame();
    driver.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_LT(red.value, 1.0f);
}

// Escape ends the loop after the frame; I held runs the frame at 0.3 of its time.
TEST_F(RoutedGame, EscapeQuitsAndIHeldSlowsTheFrame)
{
    driver.hold(GLFW_KEY_I);
    EXPECT_FALSE(routeInput(driver.window).quit);
    EXPECT_TRUE(routeInput(driver.window).slowMotion);

    const float before = objects.overviewCamera->position_.z;
    driver.hold(GLFW_KEY_W);
    driver.frame();
    EXPECT_NEAR(objects.overviewCamera->position_.z - before, 40.0f * 0.3f * driver.frameTime, 1e-4f); // 40 m/s
    driver.release(GLFW_KEY_I);
    driver.release(GLFW_KEY_W);

    driver.hold(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(routeInput(driver.window).quit);
    EXPECT_FALSE(driver.frame());
}

} // namespace
