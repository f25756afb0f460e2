#include "app/input_router.h"

#include <GLFW/glfw3.h>

#include "app/catch_log.h"
#include "app/game_sound.h"
#include "app/ghosts.h"
#include "app/modes.h"
#include "app/race_session.h"
#include "app/settings_screen.h"
#include "app/shell.h"
#include "app/test_drive.h"
#include "app/track_browser.h"
#include "overlay/hud.h"
#include "platform/gamepad.h"
#include "platform/input.h"
#include "platform/key_table.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "scene/race.h"
#include "track/editor_input.h"
#include "track/track.h"

KeyLatches keyLatches;

void resetInputRouter() { keyLatches = KeyLatches{}; }

// ---- Who takes what: today's rules, each named. ----

// A race is lost once the chopsticks have carried the sushi away for longer
// than the carry lasts; that ends the race as Space would.
static bool raceLost() { return vondo::scene::raceLost(raceSession.race); }

// T starts a test drive only in the editor, R restarts only a race; their
// latches follow the keys in every mode.
static bool testDriveTakesT() { return GameMode == Editor; }
static bool raceTakesR() { return GameMode == Race; }

// A press belongs to what the player sees under it. The colour sliders are
// drawn outside a race: a left press on one of them (its handle or its track)
// is the slider's, and its drag follows the cursor until the button is up.
// Any other press, and the wheel, reach the track only in the editor: the
// car-selection screen and the race never edit the hidden track.
static bool slidersTakePresses() { return GameMode != Race; }
static bool editorTakesPointer() { return GameMode == Editor; }

// Car selection's arrows: on that screen, from the frame in which Space has
// just entered it.
static bool carSelectionTakesArrows() { return GameMode == CarSelection; }

// G shows or hides the ghost only in a race, H the catch heat only in the
// editor: each press once, however many fall in a frame.
static bool raceTakesG() { return GameMode == Race; }
static bool editorTakesH() { return GameMode == Editor; }

// The editor's keys (L, Delete or Backspace, Ctrl+Z, Ctrl+Y) reach it only
// in the editor: under the car-selection screen and during a race they are
// not read at all, so a key held through either acts when the editor comes back.
static bool editorTakesKeys() { return GameMode == Editor; }

// The cart's keys: the letters W A S D drive it only in a race (in the editor
// they move its camera); the arrow keys from its first race on, in every
// mode, since nothing turns its controls off again: after a race they also
// drive the cart in the editor and on the car-selection screen, where Up and
// Down change the row as well.
static bool cartTakesLetters() { return GameMode == Race; }
static bool cartTakesArrowsFromNowOn() { return GameMode == Race; }

// ---- The hand-out. ----

static void stepMode(GLFWwindow* window)
{
    // A lost race ends at once, whatever Space does: held through the whole
    // race it must not keep GAME OVER up. Still held, it waits for its release
    // before it acts again.
    if (GameMode == Race && raceLost()) {
        keyLatches.modeArmed = !actionDown(window, Action::NextMode) && !padDown(PadButton::Start);
        endRace(window);
        return;
    }
    const bool trigger = actionDown(window, Action::NextMode) || padDown(PadButton::Start);
    if (!trigger) {
        keyLatches.modeArmed = true;
        return;
    }
    if (!keyLatches.modeArmed)
        return;
    keyLatches.modeArmed = false;
    switch (GameMode) {
    case Editor: enterCarSelection(); break;
    case CarSelection: startRace(window); break;
    case Race: endRace(window); break;
    default: break;
    }
}

// The sound's keys act in every mode, each press once, however many fall in a frame.
static void routeSoundKeys()
{
    for (int i = actionPresses(Action::ToggleSound); i > 0; --i)
        toggleSound();
    const int up = actionPresses(Action::VolumeUp);
    const int down = actionPresses(Action::VolumeDown);
    if (up + down > 0)
        changeVolume(up - down);
}

static void routeShellKeys(GLFWwindow* window)
{
    stepMode(window);
    if (input::pressedOnce(actionDown(window, Action::TestDrive), keyLatches.testDrive) && testDriveTakesT())
        startTestDrive(window);
    if (input::pressedOnce(actionDown(window, Action::RestartRace) || padDown(PadButton::X), keyLatches.restart) &&
        raceTakesR())
        restartRace();
    for (int i = 0; i < functionKeyCount; ++i)
        if (input::pressedOnce(actionDown(window, functionKeys[i].action), keyLatches.functionKeys[i]))
            functionKeys[i].press();
    routeSoundKeys();
    for (int i = raceTakesG() ? actionPresses(Action::ToggleGhost) : 0; i > 0; --i)
        toggleGhost();
    for (int i = editorTakesH() ? actionPresses(Action::ToggleHeat) : 0; i > 0; --i)
        toggleHeat();
}

// Each press becomes a request that the editor's step carries out, in its
// own order, in this frame's update.
static void routeEditorKeys(GLFWwindow* window)
{
    if (!editorTakesKeys())
        return;
    if (input::pressedOnce(actionDown(window, Action::SaveLevel), keyLatches.save))
        editorInput.saveRequested = true;
    if (input::pressedOnce(actionDown(window, Action::RemoveTile), keyLatches.remove))
        editorInput.removeRequested = true;
    if (input::pressedOnce(actionDown(window, Action::Undo), keyLatches.undo))
        editorInput.undoRequested = true;
    if (input::pressedOnce(actionDown(window, Action::Redo), keyLatches.redo))
        editorInput.redoRequested = true;
}

// The cart reads its keys in its own driving step: the letters while the chase
// camera is active, the arrows while its controls are on.
static void routeCartKeys()
{
    objects.carCamera->active = cartTakesLetters();
    if (cartTakesArrowsFromNowOn())
        objects.car->controlsEnabled = true;
    // Every press of P in the frame's events counts, however many fall in one
    // frame; a press of the gamepad's A counts as one.
    raceSession.struggleTaps = GameMode == Race ? actionPresses(Action::Struggle) + padPressed(PadButton::A) : 0;
}

// While a screen over the game (the settings, the track library's) takes the
// frame, the one-shot keys only follow their keys: one held through the
// screen acts neither under it nor when it closes (Escape that closed it does
// not quit), and no tap reaches the race.
static void followKeysUnderAScreen(GLFWwindow* window)
{
    if (actionDown(window, Action::NextMode) || padDown(PadButton::Start))
        keyLatches.modeArmed = false;
    keyLatches.testDrive = actionDown(window, Action::TestDrive);
    keyLatches.restart = actionDown(window, Action::RestartRace) || padDown(PadButton::X);
    for (int i = 0; i < functionKeyCount; ++i)
        keyLatches.functionKeys[i] = actionDown(window, functionKeys[i].action);
    keyLatches.quit = actionDown(window, Action::Quit);
    keyLatches.save = actionDown(window, Action::SaveLevel);
    keyLatches.remove = actionDown(window, Action::RemoveTile);
    keyLatches.undo = actionDown(window, Action::Undo);
    keyLatches.redo = actionDown(window, Action::Redo);
    keyLatches.saveAs = actionDown(window, Action::SaveTrackAs);
    keyLatches.browse = actionDown(window, Action::BrowseTracks);
    objects.carSelectCamera->keyLatch = objects.carSelectCamera->keyLatch ||
                                        actionDown(window, Action::ChangeRow) ||
                                        actionDown(window, Action::SwitchChoice);
    raceSession.struggleTaps = 0;
    editorInput = {};
}

// The track library's screens cover what is under them as the settings
// screen does: while one is shown every key is its own.
static bool libraryTakesKeys() { return libraryShown(); }

// Ctrl+S and O open the library's screens from the editor.
static void routeLibraryOpeners(GLFWwindow* window)
{
    if (input::pressedOnce(actionDown(window, Action::SaveTrackAs), keyLatches.saveAs) && editorTakesKeys())
        openSaveAs();
    if (input::pressedOnce(actionDown(window, Action::BrowseTracks), keyLatches.browse) && editorTakesKeys())
        openTrackBrowser();
}

FrameKeys routeInput(GLFWwindow* window)
{
    // The settings screen first: open, it takes the whole frame.
    if (routeSettingsInput(window)) {
        followKeysUnderAScreen(window);
        return {takeQuitRequest(), false};
    }
    if (libraryTakesKeys()) {
        routeLibraryKeys(window);
        followKeysUnderAScreen(window);
        return {false, actionDown(window, Action::SlowMotion)};
    }
    routeLibraryOpeners(window);
    if (libraryTakesKeys()) {
        followKeysUnderAScreen(window);
        return {false, actionDown(window, Action::SlowMotion)};
    }
    routeShellKeys(window);
    if (carSelectionTakesArrows())
        objects.carSelectCamera->handleSelectionKeys(window);
    routeEditorKeys(window);
    routeCartKeys();
    return {input::pressedOnce(actionDown(window, Action::Quit), keyLatches.quit),
            actionDown(window, Action::SlowMotion)};
}

void onMouseButton(GLFWwindow* window, int button, int action, int)
{
    if (action != GLFW_PRESS)
        return;
    if (gamePaused()) {
        settingsMouseButton(window, button);
        return;
    }
    if (libraryShown()) {
        double x = 0.0, y = 0.0;
        input::cursorPosition(window, x, y);
        libraryPress(button, x, y);
        return;
    }
    if (beginsDrag(Action::DragSlider, button) && slidersTakePresses() && objects.hud->pressSliders())
        return;
    if (!editorTakesPointer())
        return;
    if (isButtonFor(Action::PlaceTile, button))
        editorInput.placeRequested = true;
    else if (isButtonFor(Action::RotateTile, button))
        editorInput.rotateRequested = true;
}

void onScroll(GLFWwindow*, double, double yOffset)
{
    if (gamePaused()) {
        settingsScroll(yOffset);
        return;
    }
    if (libraryShown()) {
        libraryScroll(yOffset);
        return;
    }
    if (!editorTakesPointer())
        return;
    editorInput.scrollAccumulator = static_cast<float>(editorInput.scrollAccumulator + yOffset);
}

void installInputCallbacks(GLFWwindow* window)
{
    input::installKeyCallback(window);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetScrollCallback(window, onScroll);
    glfwSetCharCallback(window, [](GLFWwindow* w, unsigned codepoint) { onCharacterTyped(w, codepoint); });
}
