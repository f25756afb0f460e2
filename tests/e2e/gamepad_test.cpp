// Gamepads through the input seam: the stick's dead zone and the triggers'
// pull, the stick steering by its tilt, a tap of A as a tap of P, the pad
// plugged in and pulled out while the game runs, a whole race driven from
// the pad alone, and the settings screen from the pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

#include <GLFW/glfw3.h>

#include "app/game.h"
#include "app/game_sound.h"
#include "app/input_router.h"
#include "app/player_settings.h"
#include "app/race_session.h"
#include "app/settings_screen.h"
#include "platform/gamepad.h"
#include "platform/key_table.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"

namespace {

input::PadState connectedPad()
{
    input::PadState pad;
    pad.connected = true;
    pad.name = "Test Pad";
    return pad;
}

constexpr size_t leftX = GLFW_GAMEPAD_AXIS_LEFT_X;
constexpr size_t leftTrigger = GLFW_GAMEPAD_AXIS_LEFT_TRIGGER;
constexpr size_t rightTrigger = GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER;

void pressButton(input::PadState& pad, PadButton button, bool down)
{
    pad.buttons[static_cast<size_t>(button)] = down;
}

// Down for a frame, then the frame after with it up, as a thumb presses it.
void pressPad(Driver& driver, PadButton button)
{
    pressButton(driver.pad, button, true);
    driver.frame();
    pressButton(driver.pad, button, false);
    driver.frame();
}

class PadGame : public testing::Test {
protected:
    Driver driver{640, 384};
    void SetUp() override
    {
        driver.readBack = false;
        driver.pad = connectedPad();
        driver.frame();
    }
    void pressPad(PadButton button) { ::pressPad(driver, button); }
    void toRace()
    {
        pressPad(PadButton::Start);
        pressPad(PadButton::Start);
        ASSERT_EQ(GameMode, Race);
        driver.throughCountdown();
    }
};

// Inside the dead zone a tilt or pull is none; past it, it counts as it is.
TEST_F(PadGame, TheStickHasADeadZoneAndTheTriggersReadTheirPull)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float stick, left, right; // raw axes: triggers -1 released to 1 full
        float steering, brake, throttle;
    } cases[] = {
        {0.0f, -1.0f, -1.0f, 0.0f, 0.0f, 0.0f},
        {0.14f, -0.75f, -0.72f, 0.0f, 0.0f, 0.0f},   // pulls of 0.125 and 0.14
        {-0.149f, -1.0f, -1.0f, 0.0f, 0.0f, 0.0f},
        {0.15f, -0.7f, -0.7f, 0.15f, 0.15f, 0.15f},
        {0.5f, 0.0f, 1.0f, 0.5f, 0.5f, 1.0f},
        {-0.5f, 1.0f, 0.0f, -0.5f, 1.0f, 0.5f},
        {-1.0f, -1.0f, 1.0f, -1.0f, 0.0f, 1.0f},
        {nan, nan, 1.0f, 0.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stick);
        driver.pad.axes[leftX] = c.stick;
        driver.pad.axes[leftTrigger] = c.left;
        driver.pad.axes[rightTrigger] = c.right;
        driver.frame();
        EXPECT_NEAR(padSteering(), c.steering, 1e-6f);
        EXPECT_NEAR(padBrake(), c.brake, 1e-6f);
        EXPECT_NEAR(padThrottle(), c.throttle, 1e-6f);
    }
    driver.pad.connected = false;
    driver.frame();
    EXPECT_EQ(padThrottle(), 0.0f) << "a pad pulled out with its trigger held drives no more";
    EXPECT_EQ(padSteering(), 0.0f);
}

// The race's cart through the pad: the right trigger accelerates by its
// pull, the left brakes and reverses, and half a tilt turns half as far.
TEST_F(PadGame, TheStickSteersByItsTiltAndTheTriggersDriveByTheirPull)
{
    toRace();
    vondo::scene::Car& car = *objects.car;
    const glm::vec3 start = car.position;
    driver.pad.axes[rightTrigger] = 1.0f;
    driver.frames(30);
    EXPECT_NEAR(car.speed, 12.0f * 0.5f, 0.05f) << "full pull: 12 m/s² for half a second";
    driver.pad.axes[rightTrigger] = 0.0f; // half pulled
    driver.frames(30);
    EXPECT_NEAR(car.speed, 9.0f, 0.05f) << "half pull: half the acceleration";
    driver.pad.axes[rightTrigger] = -1.0f;
    driver.pad.axes[leftTrigger] = 1.0f;
    driver.frames(30);
    EXPECT_NEAR(car.speed, 3.0f, 0.05f) << "the left trigger brakes";
    driver.pad.axes[leftTrigger] = -1.0f;
    EXPECT_GT(glm::length(car.position - start), 3.0f);

    // The turn of one frame at a fixed speed, by tilt.
    car.acceleration = 0.0f; // no coasting: the speed stays
    auto turnOf = [&](float tilt) {
        car.speed = 10.0f;
        car.direction = glm::vec3(0.0f, 0.0f, 1.0f);
        driver.pad.axes[leftX] = tilt;
        driver.frame();
        return std::atan2(car.direction.x, car.direction.z);
    };
    const float full = turnOf(-1.0f);
    EXPECT_GT(full, 0.0f) << "left turns towards +x";
    EXPECT_NEAR(turnOf(-0.5f), full * 0.5f, std::abs(full) * 1e-3f);
    EXPECT_NEAR(turnOf(1.0f), -full, std::abs(full) * 1e-3f);
    EXPECT_EQ(turnOf(0.1f), 0.0f) << "inside the dead zone";
    driver.pad.axes[leftX] = 0.0f;
}

// A press of A is a tap of P: one per press, however long it is held, and
// counted with the keyboard's taps of the same frame.
TEST_F(PadGame, ATapOfACountsAsATapOfP)
{
    toRace();
    const struct {
        bool a;
        int pTaps;
        int taps;
    } frames[] = {
        {true, 0, 1}, {true, 0, 0}, {false, 0, 0}, {true, 2, 3}, {false, 1, 1}, {true, 0, 1},
    };
    for (const auto& f : frames) {
        pressButton(driver.pad, PadButton::A, f.a);
        driver.tap(GLFW_KEY_P, f.pTaps);
        input::pollEvents(driver.window);
        routeInput(driver.window);
        EXPECT_EQ(raceSession.struggleTaps, f.taps);
    }
}

// The pad's buttons are read as the table's chords of their actions: down
// while held, and a press counted once, on the frame it went down.
TEST_F(PadGame, AButtonIsDownWhileHeldAndPressedOnce)
{
    const struct {
        bool start;
        bool down;
        int presses;
    } frames[] = {{true, true, 1}, {true, true, 0}, {false, false, 0}, {true, true, 1}};
    for (const auto& f : frames) {
        pressButton(driver.pad, PadButton::Start, f.start);
        input::pollEvents(driver.window);
        EXPECT_EQ(actionDown(driver.window, Action::NextMode), f.down);
        EXPECT_EQ(actionPresses(Action::NextMode), f.presses);
        EXPECT_FALSE(actionDown(driver.window, Action::RestartRace)) << "Start is no other action's";
    }
    pressButton(driver.pad, PadButton::Start, false);
    driver.pad.axes[rightTrigger] = 1.0f;
    input::pollEvents(driver.window);
    EXPECT_FALSE(actionDown(driver.window, Action::Accelerate)) << "a trigger is read by its pull, never as down";
    EXPECT_EQ(padThrottle(), 1.0f);
}

// A pad plugged in or pulled out while the game runs: one console line each.
TEST_F(PadGame, APadPluggedInOrPulledOutSaysSoOnce)
{
    const struct {
        bool connected;
        const char* name;
        const char* line;
    } steps[] = {
        {true, "Test Pad", ""},
        {false, "", "Gamepad disconnected: Test Pad\n"},
        {false, "", ""},
        {true, "Other Pad", "Gamepad connected: Other Pad\n"},
        {true, "Second Pad", "Gamepad disconnected: Other Pad\nGamepad connected: Second Pad\n"},
    };
    for (const auto& step : steps) {
        driver.pad.connected = step.connected;
        driver.pad.name = step.name;
        testing::internal::CaptureStdout();
        driver.frames(3);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), step.line) << step.name;
    }
}

// Start steps the modes as Space does, the d-pad chooses on the
// car-selection screen, X restarts, B opens and closes the settings (the
// race waits), A fights for the sushi: a race from the pad alone.
TEST_F(PadGame, ARaceDrivenFromThePad)
{
    pressPad(PadButton::Start);
    ASSERT_EQ(GameMode, CarSelection);
    const vondo::scene::CarSelectCamera& select = *objects.carSelectCamera;
    const int sushi = select.sushiIndex;
    pressPad(PadButton::DpadRight);
    EXPECT_NE(select.sushiIndex, sushi) << "the sushi row is chosen first";
    pressPad(PadButton::DpadDown);
    EXPECT_TRUE(select.cartRowSelected);
    pressPad(PadButton::Start);
    ASSERT_EQ(GameMode, Race);
    driver.throughCountdown();

    vondo::scene::Car& car = *objects.car;
    const glm::vec3 start = car.position;
    driver.pad.axes[rightTrigger] = 1.0f;
    driver.pad.axes[leftX] = -0.6f;
    driver.frames(89);
    driver.readBack = true;
    driver.frame();
    driver.readBack = false;
    EXPECT_GT(glm::length(car.position - start), 5.0f);
    EXPECT_GT(car.direction.x, 0.1f) << "steered left, towards +x";
    if (const char* folder = std::getenv("VONDO_SCREENSHOTS"))
        driver.savePng(std::string(folder) + "/gamepad_race.png");

    pressPad(PadButton::B);
    EXPECT_TRUE(settingsScreen.open);
    const float clock = vondo::scene::score(raceSession.race);
    driver.frames(30);
    EXPECT_EQ(vondo::scene::score(raceSession.race), clock) << "the race waits under the screen";
    pressPad(PadButton::B);
    EXPECT_FALSE(settingsScreen.open);
    EXPECT_GT(vondo::scene::score(raceSession.race), clock);

    pressButton(driver.pad, PadButton::X, true);
    driver.frames(3);
    EXPECT_EQ(car.position, start) << "X restarts at the start";
    const float countdown = raceSession.race.countdown;
    driver.frames(3);
    EXPECT_LT(raceSession.race.countdown, countdown) << "held, X restarts once";
    pressButton(driver.pad, PadButton::X, false);
    driver.frame();
    EXPECT_GT(raceSession.race.countdown, 0.0f);
    driver.pad.axes[rightTrigger] = -1.0f;
    driver.pad.axes[leftX] = 0.0f;
    pressPad(PadButton::Start);
    EXPECT_EQ(GameMode, Editor);
}

// The d-pad and the arrow keys share car selection's latch: after either
// acts, all of them come up before the next; a d-pad held through the
// settings screen acts neither under it nor when it closes.
TEST_F(PadGame, TheDpadAndTheArrowsOnCarSelectionActOnceUntilAllAreUp)
{
    pressPad(PadButton::Start);
    ASSERT_EQ(GameMode, CarSelection);
    const vondo::scene::CarSelectCamera& select = *objects.carSelectCamera;
    auto choice = [&] { return std::tuple(select.cartRowSelected, select.cartIndex, select.sushiIndex); };
    const auto start = choice();
    const auto [row, cart, sushi] = start;

    driver.hold(GLFW_KEY_UP);
    pressButton(driver.pad, PadButton::DpadRight, true);
    driver.frame();
    EXPECT_EQ(choice(), std::tuple(!row, cart, sushi)) << "Up with the d-pad's right: the row only";
    driver.release(GLFW_KEY_UP);
    driver.frames(2);
    EXPECT_EQ(choice(), std::tuple(!row, cart, sushi)) << "the d-pad still held";
    driver.hold(GLFW_KEY_LEFT);
    pressButton(driver.pad, PadButton::DpadRight, false);
    driver.frames(2);
    EXPECT_EQ(choice(), std::tuple(!row, cart, sushi)) << "Left held since before all came up";
    driver.release(GLFW_KEY_LEFT);
    driver.frame();
    pressPad(PadButton::DpadLeft);
    EXPECT_EQ(choice(), std::tuple(!row, 1 - cart, sushi));

    pressPad(PadButton::B);
    ASSERT_TRUE(settingsScreen.open);
    pressButton(driver.pad, PadButton::DpadDown, true);
    driver.frames(3);
    EXPECT_EQ(settingsScreen.selected, 1) << "held, the d-pad moves the screen's choice once";
    pressPad(PadButton::B);
    EXPECT_FALSE(settingsScreen.open);
    driver.frames(3);
    EXPECT_EQ(choice(), std::tuple(!row, 1 - cart, sushi)) << "the d-pad held through the screen";
    pressButton(driver.pad, PadButton::DpadDown, false);
    driver.frame();
    pressPad(PadButton::DpadDown);
    EXPECT_EQ(choice(), std::tuple(row, 1 - cart, sushi));
}

// The settings screen from the pad alone, in a game of its own folder (what
// the screen saves lands there): Back or B opens it, the d-pad chooses and
// changes a row, A acts on it, B keeps a key row's key and closes the screen.
TEST(PadSettings, TheSettingsScreenFromThePad)
{
    TempGameDir dir;
    InsideFolder inside(dir.path());
    Driver driver(640, 384);
    driver.readBack = false;
    driver.pad = connectedPad();
    driver.frame();

    pressPad(driver, PadButton::Back);
    ASSERT_TRUE(settingsScreen.open);
    const std::vector<SettingsRow> rows = settingsRows();
    auto select = [&](const SettingsRow& wanted) {
        const int target = static_cast<int>(std::find(rows.begin(), rows.end(), wanted) - rows.begin());
        ASSERT_LT(target, static_cast<int>(rows.size()));
        while (settingsScreen.selected != target)
            pressPad(driver, settingsScreen.selected < target ? PadButton::DpadDown : PadButton::DpadUp);
    };
    const SoundSetting sound = soundSetting;
    select({SettingsRowKind::Volume});
    pressPad(driver, PadButton::DpadLeft);
    EXPECT_EQ(soundSetting.volume, sound.volume - 10);
    pressPad(driver, PadButton::DpadRight);
    select({SettingsRowKind::Sound});
    pressPad(driver, PadButton::A);
    EXPECT_EQ(soundSetting, (SoundSetting{sound.volume, !sound.muted}));

    select({SettingsRowKind::Key, Action::Struggle, 0});
    pressPad(driver, PadButton::A);
    EXPECT_TRUE(settingsScreen.waitingForKey);
    pressPad(driver, PadButton::B);
    EXPECT_FALSE(settingsScreen.waitingForKey);
    EXPECT_TRUE(settingsScreen.open) << "B while waiting for a key keeps the key";
    EXPECT_EQ(settingsScreen.message, "Pull the sushi back (tap) keeps P");
    EXPECT_TRUE(keyBindingsAtDefault());

    pressPad(driver, PadButton::B);
    EXPECT_FALSE(settingsScreen.open);
    pressPad(driver, PadButton::B);
    EXPECT_TRUE(settingsScreen.open);
    pressPad(driver, PadButton::Back);
    EXPECT_FALSE(settingsScreen.open);
}

} // namespace
