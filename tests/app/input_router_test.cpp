// Who takes a press, a drag, a scroll or a key, as the input router hands
// them out, through the real game: its named rules, so that a change to one
// of them shows here.
#include "app/input_router.h"

#include <filesystem>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/race_session.h"
#include "overlay/hud.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "scene/race.h"
#include "tests/track/track_fixture.h"
#include "track/editor_status.h"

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

// A press belongs to the screen the player sees: on the car-selection
// screen and in a race, clicks, the wheel and the editor's keys never edit
// the hidden track, then or on the return to the editor.
TEST_F(RoutedGame, OnTheCarSelectionScreenAndInARaceNothingEditsTheTrack)
{
    driver.click(GLFW_MOUSE_BUTTON_LEFT); // one tile, saved: no unsaved changes
    driver.frame();
    driver.press(GLFW_KEY_L);
    ASSERT_EQ(placedTiles(track), 1u);
    const std::string saved = game.dir.read(savedLevel);
    std::filesystem::remove(savedLevel);

    for (int32_t mode : {CarSelection, Race}) {
        SCOPED_TRACE(mode == Race ? "in a race" : "on the car-selection screen");
        toMode(mode);
        const std::string status = editorStatusText(track, 0.0);
        const int tile = track.selectedTile;
        driver.setCursor(300, 500); // over the ground, away from the sliders
        driver.click(GLFW_MOUSE_BUTTON_LEFT);
        driver.click(GLFW_MOUSE_BUTTON_RIGHT);
        driver.scroll(1.0);
        driver.frame();
        driver.holdButton(GLFW_MOUSE_BUTTON_LEFT); // a drag across the screen
        for (int x = 300; x < 1000; x += 100) {
            driver.setCursor(x, 500);
            driver.frame();
        }
        driver.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        for (int key : {GLFW_KEY_L, GLFW_KEY_DELETE, GLFW_KEY_BACKSPACE})
            driver.press(key);
        driver.hold(GLFW_KEY_LEFT_CONTROL);
        driver.press(GLFW_KEY_Z);
        driver.release(GLFW_KEY_LEFT_CONTROL);

        EXPECT_EQ(placedTiles(track), 1u);
        EXPECT_EQ(track.selectedTile, tile);
        EXPECT_EQ(editorStatusText(track, 0.0), status);
        EXPECT_FALSE(std::filesystem::exists(savedLevel));
        driver.setCursor(640, 400); // where it was in the editor
        toMode(Editor);
        EXPECT_EQ(placedTiles(track), 1u) << "nothing was kept for the editor's return";
        EXPECT_EQ(editorStatusText(track, 0.0), status);
    }
    EXPECT_EQ(editorStatusText(track, 0.0).find("unsaved"), std::string::npos);
    driver.hold(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(driver.frame());
    EXPECT_FALSE(std::filesystem::exists("Assets/level_autosave.json")) << "nothing to write on quitting";
    EXPECT_FALSE(saved.empty());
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

// A click in the very frame that leaves the editor is dropped with it: it
// does not wait under the car-selection screen to place a tile on the return.
TEST_F(RoutedGame, AClickInTheFrameThatLeavesTheEditorIsNotKeptForItsReturn)
{
    driver.click(GLFW_MOUSE_BUTTON_LEFT);
    driver.scroll(1.0);
    driver.press(GLFW_KEY_SPACE); // the click and Space in one frame
    ASSERT_EQ(GameMode, CarSelection);
    toMode(Editor);
    driver.frame();
    EXPECT_EQ(placedTiles(track), 0u);
    EXPECT_EQ(track.selectedTile, 0);
}

// A left press on a slider, on its handle or anywhere on its track, is the
// slider's in the editor and on the car-selection screen: no tile is placed
// under it, and the drag follows the cursor however fast it moves, until the
// button is released.
TEST_F(RoutedGame, APressOnASliderIsTheSlidersAndItsDragFollowsAFastCursor)
{
    const Slider& red = *objects.hud->redSlider;
    const Hud& hud = *objects.hud;
    for (int32_t mode : {Editor, CarSelection}) {
        SCOPED_TRACE(mode == Editor ? "in the editor" : "on the car-selection screen");
        toMode(mode);
        const double y = hud.height - (red.y + red.height * 0.5);
        const double trackLeft = red.x + 30.0; // on the track, well left of the handle
        ASSERT_GT(red.handleX - 20.0, trackLeft + 40.0);
        driver.setCursor(trackLeft, y);
        driver.holdButton(GLFW_MOUSE_BUTTON_LEFT);
        driver.frame();
        EXPECT_EQ(red.handleX, static_cast<float>(trackLeft)) << "the handle jumps to the press";
        // 100 pixels a frame, back and forth, off the slider's height too.
        for (double x : {trackLeft + 100.0, trackLeft + 200.0}) {
            driver.setCursor(x, y + 80.0);
            driver.frame();
            EXPECT_EQ(red.handleX, static_cast<float>(x));
        }
        driver.setCursor(red.x - 100.0, y);
        driver.frame();
        EXPECT_EQ(red.value, 0.0f) << "past the left end";
        driver.setCursor(trackLeft + 110.0, y);
        driver.frame();
        const float value = red.value;
        EXPECT_NEAR(value, (110.0f + 10.0f) / (red.width - 40.0f), 1e-5f) << "the drag ends at the cursor";
        driver.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        driver.setCursor(640, 400);
        driver.frame();
        EXPECT_EQ(red.value, value) << "released: the value stays";
        EXPECT_EQ(placedTiles(track), 0u) << "no tile under the slider";
    }
    EXPECT_NE(objects.car->paint, glm::vec4(0.9f, 0.7f, 0.1f, 1.0f)) << "the drag painted the cart";
}

// In a race the sliders are not drawn: a press there is nobody's, and a drag
// under way when the race begins ends.
TEST_F(RoutedGame, ARaceEndsADragAndItsPressesReachNoSlider)
{
    const Slider& red = *objects.hud->redSlider;
    const double y = objects.hud->height - (red.y + red.height * 0.5);
    toMode(CarSelection);
    driver.setCursor(red.handleX, y);
    driver.holdButton(GLFW_MOUSE_BUTTON_LEFT);
    driver.frame();
    ASSERT_TRUE(red.dragging);
    driver.press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Race);
    EXPECT_FALSE(red.dragging);
    driver.releaseButton(GLFW_MOUSE_BUTTON_LEFT);

    const float value = red.value;
    driver.setCursor(red.x + 30.0, y);
    driver.holdButton(GLFW_MOUSE_BUTTON_LEFT);
    driver.setCursor(red.x + 90.0, y);
    driver.frames(2);
    driver.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_FALSE(red.dragging);
    EXPECT_EQ(red.value, value);
}

// Every press of P among a frame's key events counts, however many fall in
// one frame: three taps in one frame of 0.2 s fill the bar by three taps.
TEST_F(RoutedGame, EveryPressOfPInAFrameCounts)
{
    toMode(Race);
    driver.frameTime = 0.2f;
    for (int i = 0; i < 60 && !raceSession.race.grab.holding; ++i)
        driver.frame();
    ASSERT_TRUE(raceSession.race.grab.holding);
    const StruggleBar& bar = *objects.hud->struggleBar;
    struct Case {
        int taps;
    } cases[] = {{0}, {1}, {3}, {2}};
    for (const Case& c : cases) {
        const float before = bar.value;
        driver.tap(GLFW_KEY_P, c.taps);
        driver.frame();
        // A standing cart drains 0.38 a second; each tap adds 0.05.
        EXPECT_NEAR(bar.value, before - 0.2f * 0.38f + 0.05f * c.taps, 1e-4f) << c.taps << " taps";
    }
}

// A one-shot key acts once a press. One the shell reads in every mode (R)
// follows its key where its rule keeps it from acting: held into a race it
// waits for its release. One that only its mode reads (the editor's L) is
// not read elsewhere: held through the other modes, it acts when the editor
// comes back.
TEST_F(RoutedGame, AKeyHeldIntoItsModeWaitsOrActsAsItsRowSays)
{
    toMode(CarSelection);
    driver.hold(GLFW_KEY_R);
    driver.hold(GLFW_KEY_L);
    driver.frames(2);
    driver.press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Race);
    driver.frames(3);
    EXPECT_EQ(raceSession.race.countdownLength, vondo::scene::startCountdown) << "R held into the race";
    driver.release(GLFW_KEY_R);
    driver.frame();
    driver.press(GLFW_KEY_R);
    EXPECT_EQ(raceSession.race.countdownLength, vondo::scene::restartCountdown) << "a new press of R restarts";

    EXPECT_FALSE(std::filesystem::exists(savedLevel));
    driver.press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Editor);
    EXPECT_TRUE(std::filesystem::exists(savedLevel)) << "L held through car selection and the race saves on the return";
    std::filesystem::remove(savedLevel);
    driver.frames(3);
    EXPECT_FALSE(std::filesystem::exists(savedLevel)) << "once";
    driver.release(GLFW_KEY_L);
}

// Escape ends the loop after the frame of its press; I held runs the frame at 0.3 of its time.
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

    // A press of Escape asks once; held, it does not ask again.
    driver.hold(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(routeInput(driver.window).quit);
    EXPECT_FALSE(routeInput(driver.window).quit);
    driver.release(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(routeInput(driver.window).quit);
    driver.hold(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(driver.frame());
}

} // namespace
