// The settings screen through the real game: F10 opens it in every mode, a
// race stands exactly still under it, no key, click or scroll reaches the
// mode beneath, its rows change the game and the settings file, and Quit
// asks first when the track has unsaved edits. VONDO_SCREENSHOTS names a
// folder to keep a frame of the screen in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <GLFW/glfw3.h>

#include "app/frame_plan.h"
#include "app/game_sound.h"
#include "app/player_settings.h"
#include "app/keys.h"
#include "app/race_session.h"
#include "app/settings_screen.h"
#include "overlay/hud.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "tests/track/track_fixture.h"
#include "track/editor_status.h"

namespace {

// A game of its own folder: what the screen saves lands there.
class SettingsGame : public testing::Test {
protected:
    TempGameDir dir;
    InsideFolder inside{dir.path()};
    Driver driver{640, 384}; // a small window: the same game, a quarter of the pixels to draw

    void toRace()
    {
        driver.press(GLFW_KEY_SPACE);
        driver.press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, Race);
    }
};

// Down (or Up) to the row, one press each.
void selectRow(Driver& driver, const SettingsRow& wanted)
{
    const std::vector<SettingsRow> rows = settingsRows();
    const auto at = std::find(rows.begin(), rows.end(), wanted);
    ASSERT_NE(at, rows.end());
    const int target = static_cast<int>(at - rows.begin());
    while (settingsScreen.selected != target)
        driver.press(settingsScreen.selected < target ? GLFW_KEY_DOWN : GLFW_KEY_UP);
}

struct Still {
    vondo::scene::RaceState race;
    glm::vec3 position;
    glm::vec3 direction;
    float speed;
    float bar;
};

Still stillOf()
{
    const vondo::scene::Car& car = *objects.car;
    return {raceSession.race, car.position, car.direction, car.speed, objects.hud->struggleBar->value};
}

void expectStill(const Still& before)
{
    const Still now = stillOf();
    EXPECT_TRUE(now.race == before.race) << "clock " << vondo::scene::score(now.race) << " was "
                                         << vondo::scene::score(before.race);
    EXPECT_EQ(now.position, before.position);
    EXPECT_EQ(now.direction, before.direction);
    EXPECT_EQ(now.speed, before.speed);
    EXPECT_EQ(now.bar, before.bar);
}

// Open during the countdown and during the chase: the race clock, the chase,
// the grab, the cart and the countdown stand exactly where they were while
// the keys that drive and fight are held and tapped, and go on from there.
TEST_F(SettingsGame, APauseStopsTheRaceClockTheChaseTheCartAndTheCountdownExactly)
{
    driver.readBack = false;
    toRace();
    driver.frames(5);
    ASSERT_GT(raceSession.race.countdown, 0.0f);
    for (const char* when : {"in the countdown", "in the chase"}) {
        SCOPED_TRACE(when);
        driver.hold(GLFW_KEY_UP);
        driver.frames(20);
        const Still before = stillOf();
        driver.press(GLFW_KEY_F10);
        ASSERT_TRUE(settingsScreen.open);
        driver.hold(GLFW_KEY_LEFT);
        for (int i = 0; i < 40; ++i) {
            driver.tap(GLFW_KEY_P, 3);
            driver.frame();
        }
        driver.release(GLFW_KEY_LEFT);
        expectStill(before);
        driver.frameTime = 0.25f; // long frames change nothing either
        driver.frames(8);
        driver.frameTime = 1.0f / 60.0f;
        expectStill(before);

        driver.hold(GLFW_KEY_ESCAPE);
        EXPECT_TRUE(driver.frame()) << "Escape closes the screen, it does not quit";
        driver.release(GLFW_KEY_ESCAPE);
        EXPECT_FALSE(settingsScreen.open);
        const float clock = vondo::scene::score(raceSession.race);
        const float countdown = raceSession.race.countdown;
        EXPECT_TRUE(driver.frame());
        if (countdown > 0.0f) {
            EXPECT_NEAR(raceSession.race.countdown, countdown - driver.frameTime, 1e-5f);
        } else {
            EXPECT_NEAR(vondo::scene::score(raceSession.race), clock + driver.frameTime, 1e-5f);
        }
        driver.throughCountdown();
    }
    driver.release(GLFW_KEY_UP);
    EXPECT_GT(vondo::scene::score(raceSession.race), 0.0f);
}

size_t placedTiles(const Track& track)
{
    size_t count = 0;
    for (const auto& [tileIndex, tiles] : track.placements)
        count += tiles.size();
    return count;
}

// While the screen is open, the editor's keys, clicks and wheel, the mode
// keys, the render switches, the sound's keys and car selection's arrows act
// on nothing beneath it, then or when it closes.
TEST(SettingsScreenInput, NoKeyClickOrScrollReachesTheModeBeneath)
{
    TrackGame game{threeTiles, "{}"};
    Driver& driver = *game.driver;
    Track& track = *game.track;
    driver.readBack = false;
    driver.setCursor(640, 400);
    driver.frame();

    driver.press(GLFW_KEY_F10);
    ASSERT_TRUE(settingsScreen.open);
    const glm::vec3 camera = objects.overviewCamera->position_;
    const int tile = track.selectedTile;
    const uint32_t switches = RenderSettings;
    const SoundSetting sound = soundSetting;
    driver.setCursor(640, 60); // over the screen's title, no row
    driver.click(GLFW_MOUSE_BUTTON_LEFT);
    driver.click(GLFW_MOUSE_BUTTON_RIGHT);
    driver.scroll(1.0);
    driver.frame();
    for (int key : {GLFW_KEY_SPACE, GLFW_KEY_L, GLFW_KEY_DELETE, GLFW_KEY_T, GLFW_KEY_F1, GLFW_KEY_F3, GLFW_KEY_M,
                    GLFW_KEY_MINUS, GLFW_KEY_R, GLFW_KEY_P})
        driver.press(key);
    driver.hold(GLFW_KEY_LEFT_CONTROL);
    driver.press(GLFW_KEY_Z);
    driver.release(GLFW_KEY_LEFT_CONTROL);
    driver.hold(GLFW_KEY_W); // the editor's camera key, held through the close
    driver.hold(GLFW_KEY_SPACE);
    driver.frames(10);

    EXPECT_EQ(GameMode, Editor);
    EXPECT_EQ(placedTiles(track), 0u);
    EXPECT_EQ(track.selectedTile, tile);
    EXPECT_EQ(objects.overviewCamera->position_, camera);
    EXPECT_EQ(RenderSettings, switches);
    EXPECT_EQ(soundSetting, sound);
    EXPECT_FALSE(std::filesystem::exists("Assets/level_new.json"));

    driver.press(GLFW_KEY_F10);
    EXPECT_FALSE(settingsScreen.open);
    driver.frames(2);
    EXPECT_EQ(GameMode, Editor) << "Space held through the screen does not step the mode when it closes";
    EXPECT_NE(objects.overviewCamera->position_, camera) << "W moves the camera again";
    driver.release(GLFW_KEY_W);
    driver.release(GLFW_KEY_SPACE);
    driver.frame();

    // Car selection: the arrows choose the screen's rows, not the cart.
    driver.press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, CarSelection);
    const vondo::scene::CarSelectCamera& select = *objects.carSelectCamera;
    const auto choice = std::tuple(select.cartIndex, select.sushiIndex, select.cartRowSelected);
    driver.press(GLFW_KEY_F10);
    for (int key : {GLFW_KEY_DOWN, GLFW_KEY_RIGHT, GLFW_KEY_UP, GLFW_KEY_LEFT, GLFW_KEY_UP})
        driver.press(key);
    driver.press(GLFW_KEY_ESCAPE);
    driver.frame();
    EXPECT_EQ(std::tuple(select.cartIndex, select.sushiIndex, select.cartRowSelected), choice);
    EXPECT_EQ(GameMode, CarSelection);

    // Closed, a click edits the track again; Escape quits as ever.
    driver.press(GLFW_KEY_SPACE);
    driver.press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Editor);
    driver.setCursor(640, 400);
    driver.click(GLFW_MOUSE_BUTTON_LEFT);
    driver.frame();
    EXPECT_EQ(placedTiles(track), 1u);
    driver.hold(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(driver.frame());
    driver.release(GLFW_KEY_ESCAPE);
}

// Each setting row changes the game at once and lands in the settings file,
// read again at the next start.
TEST(SettingsScreenRows, TheRowsChangeTheGameAndTheFileReadAgainAtTheNextStart)
{
    TempGameDir dir;
    InsideFolder inside(dir.path());
    auto file = [&] { return dir.read("Assets/settings.json"); };
    {
    Driver driver(640, 384);
    driver.readBack = false;
    auto select = [&](const SettingsRow& row) { selectRow(driver, row); };
    driver.press(GLFW_KEY_F10);
    select({SettingsRowKind::Quality});
    driver.press(GLFW_KEY_RIGHT);
    EXPECT_EQ(graphicsQuality, Quality::Medium);
    driver.press(GLFW_KEY_RIGHT);
    EXPECT_EQ(graphicsQuality, Quality::Low);
    driver.press(GLFW_KEY_RIGHT);
    driver.press(GLFW_KEY_LEFT);
    EXPECT_EQ(graphicsQuality, Quality::Low) << "High, then back to Low";
    select({SettingsRowKind::Volume});
    driver.press(GLFW_KEY_LEFT);
    driver.press(GLFW_KEY_LEFT);
    select({SettingsRowKind::Sound});
    driver.press(GLFW_KEY_ENTER);
    EXPECT_EQ(soundSetting, (SoundSetting{60, true}));
    EXPECT_EQ(file(), "{\n\t\"muted\" : true,\n\t\"quality\" : \"low\",\n\t\"volume\" : 60\n}\n");

    // A key: Enter, then the new key; a key bound elsewhere swaps.
    select({SettingsRowKind::Key, Action::Struggle, 0});
    driver.press(GLFW_KEY_ENTER);
    EXPECT_TRUE(settingsScreen.waitingForKey);
    driver.press(GLFW_KEY_O);
    EXPECT_EQ(settingsScreen.message, "Pull the sushi back (tap) is now on O");
    select({SettingsRowKind::Key, Action::RestartRace, 0});
    driver.press(GLFW_KEY_ENTER);
    driver.press(GLFW_KEY_O);
    EXPECT_EQ(settingsScreen.message, "Restart race is now on O; Pull the sushi back (tap) swapped to R");
    driver.press(GLFW_KEY_ENTER);
    driver.press(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(settingsScreen.open) << "Escape while waiting for a key keeps the key";
    EXPECT_EQ(settingsScreen.message, "Restart race keeps O");
    EXPECT_EQ(keysFor(Action::RestartRace)[0].code, GLFW_KEY_O);
    EXPECT_NE(file().find("\"restart_race\" : \n\t\t[\n\t\t\t\"O\"\n\t\t],\n\t\t\"struggle\" : \n\t\t[\n\t\t\t\"R\""),
              std::string::npos)
        << file();

    driver.press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(settingsScreen.open);
    }
    // Read back at the next start, then reset.
    {
        Driver again(640, 384);
        again.readBack = false;
        EXPECT_EQ(keysFor(Action::Struggle)[0].code, GLFW_KEY_R);
        EXPECT_EQ(graphicsQuality, Quality::Low);
        again.press(GLFW_KEY_F10);
        const std::vector<SettingsRow> rows = settingsRows();
        settingsScreen.selected = static_cast<int>(
            std::find(rows.begin(), rows.end(), SettingsRow{SettingsRowKind::ResetKeys}) - rows.begin());
        again.press(GLFW_KEY_ENTER);
        EXPECT_EQ(settingsScreen.message, "Every key is back to its default");
        EXPECT_TRUE(keyBindingsAtDefault());
    }
    EXPECT_EQ(file().find("keys"), std::string::npos) << file();
}

// Quit asks first when the track has unsaved edits: Escape stays, Enter
// quits (the edits go to the autosave, as Escape's quit writes them).
TEST(SettingsScreenQuit, QuitAsksFirstWhenTheTrackHasUnsavedEdits)
{
    TrackGame game{threeTiles, "{}"};
    Driver& driver = *game.driver;
    driver.readBack = false;
    driver.setCursor(640, 400);
    driver.click(GLFW_MOUSE_BUTTON_LEFT);
    driver.frame();
    ASSERT_TRUE(game.track->history.unsaved());
    driver.press(GLFW_KEY_F10);
    const std::vector<SettingsRow> rows = settingsRows();
    const int quit = static_cast<int>(rows.size()) - 1;
    ASSERT_EQ(rows[static_cast<size_t>(quit)].kind, SettingsRowKind::Quit);
    settingsScreen.selected = quit;
    driver.press(GLFW_KEY_ENTER);
    EXPECT_TRUE(settingsScreen.confirmingQuit);
    EXPECT_EQ(settingsScreen.message,
              "The track has unsaved changes (they go to the autosave): Enter quits, Escape stays");
    driver.press(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(settingsScreen.open);
    EXPECT_FALSE(settingsScreen.confirmingQuit);
    driver.press(GLFW_KEY_ENTER);
    driver.hold(GLFW_KEY_ENTER);
    EXPECT_FALSE(driver.frame()) << "confirmed: the game ends after this frame";
    driver.release(GLFW_KEY_ENTER);
    EXPECT_TRUE(std::filesystem::exists("Assets/level_autosave.json"));
}

// A frame of the screen over a paused race, as the player sees it.
TEST(SettingsScreenLook, TheScreenOverAPausedRace)
{
    TempGameDir dir;
    InsideFolder inside(dir.path());
    Driver driver(1280, 768);
    driver.readBack = false;
    auto select = [&](const SettingsRow& row) { selectRow(driver, row); };
    driver.press(GLFW_KEY_SPACE);
    driver.press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Race);
    driver.throughCountdown();
    driver.hold(GLFW_KEY_UP);
    driver.frames(40);
    driver.release(GLFW_KEY_UP);
    driver.press(GLFW_KEY_F10);
    select({SettingsRowKind::Volume});
    driver.press(GLFW_KEY_LEFT);
    select({SettingsRowKind::Key, Action::Struggle, 0});
    driver.press(GLFW_KEY_ENTER);
    driver.press(GLFW_KEY_O);
    driver.press(GLFW_KEY_UP);
    driver.readBack = true;
    driver.frame();
    if (const char* folder = std::getenv("VONDO_SCREENSHOTS"))
        driver.savePng(std::string(folder) + "/settings.png");
    // The panel is dark over the frame; the lit row shows in its amber.
    const SettingsLayout layout = layoutSettings(settingsView(1280, 768));
    const SettingsRect& panel = layout.rects[1];
    const uint32_t dark = driver.pixel(static_cast<int>(panel.x + 5), 768 - static_cast<int>(panel.y + 5));
    EXPECT_LT((dark >> 24) & 0xFF, 60u) << std::hex << dark;
    bool lit = false;
    for (size_t i = 0; i < layout.shownRows.size(); ++i)
        if (layout.shownRows[i] == settingsScreen.selected) {
            const SettingsRect& row = layout.rowAreas[i];
            const uint32_t p = driver.pixel(static_cast<int>(row.x + 4), 768 - static_cast<int>(row.y + 4));
            lit = ((p >> 24) & 0xFF) > ((p >> 8) & 0xFF) + 30; // more red than blue
        }
    EXPECT_TRUE(lit);
}

} // namespace
