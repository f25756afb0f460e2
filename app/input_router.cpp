#include "app/input_router.h"

#include <GLFW/glfw3.h>

#include "app/game.h"
#include "app/race_session.h"
#include "app/test_drive.h"
#include "overlay/hud.h"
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

// Where a click or the wheel is queued for the editor: in every mode. Under
// the car-selection screen the editor is hidden but still steps, so it places,
// turns or changes the tile at once; a race keeps the queue until the editor
// comes back.
static constexpr ModeSet editorQueuesPointerIn = anyMode;

// Where the colour sliders follow a held left button: in every mode, the race
// included, where they are not drawn but still tint the picture.
static constexpr ModeSet slidersDragIn = anyMode;

// A left press on a slider's handle is the slider's: the editor's queued
// place is dropped. Only the handle's grab zone counts, so a press on the
// rest of a slider's track still places a tile under it; and not during a
// race, where the sliders are hidden, so a press queued there can still be
// dropped in the first editor frame if the cursor rests on a handle.
static bool sliderHandleTakesPress() { return GameMode != Race && objects.hud->sliderUnderCursor(); }

// Car selection's arrows: on that screen, from the frame in which Space has
// just entered it.
static bool carSelectionTakesArrows() { return GameMode == CarSelection; }

// The editor's keys (L, Delete or Backspace, Ctrl+Z, Ctrl+Y) reach it
// whenever its step runs: in the editor, and under the car-selection screen,
// where it is hidden. During a race they are not read at all, so a key held
// through the race acts when the editor comes back.
static bool editorTakesKeys() { return objects.track->editorActive; }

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
        keyLatches.modeArmed = !actionDown(window, Action::NextMode);
        endRace(window);
        return;
    }
    const bool trigger = actionDown(window, Action::NextMode);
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

static void routeShellKeys(GLFWwindow* window)
{
    stepMode(window);
    if (input::pressedOnce(actionDown(window, Action::TestDrive), keyLatches.testDrive) && testDriveTakesT())
        startTestDrive(window);
    if (input::pressedOnce(actionDown(window, Action::RestartRace), keyLatches.restart) && raceTakesR())
        restartRace();
    for (int i = 0; i < functionKeyCount; ++i)
        if (input::pressedOnce(actionDown(window, functionKeys[i].action), keyLatches.functionKeys[i]))
            functionKeys[i].press();
}

static void routeToSliders()
{
    Hud& hud = *objects.hud;
    const bool drag = slidersDragIn.has(GameMode);
    for (Slider* slider : {hud.redSlider.get(), hud.greenSlider.get(), hud.blueSlider.get()})
        slider->takesDrag = drag;
    if (editorInput.placeRequested && sliderHandleTakesPress())
        editorInput.placeRequested = false;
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
}

FrameKeys routeInput(GLFWwindow* window)
{
    routeShellKeys(window);
    routeToSliders();
    if (carSelectionTakesArrows())
        objects.carSelectCamera->handleSelectionKeys(window);
    routeEditorKeys(window);
    routeCartKeys();
    return {actionDown(window, Action::Quit), actionDown(window, Action::SlowMotion)};
}

void onMouseButton(GLFWwindow*, int button, int action, int)
{
    if (action != GLFW_PRESS || !editorQueuesPointerIn.has(GameMode))
        return;
    if (isButtonFor(Action::PlaceTile, button))
        editorInput.placeRequested = true;
    else if (isButtonFor(Action::RotateTile, button))
        editorInput.rotateRequested = true;
}

void onScroll(GLFWwindow*, double, double yOffset)
{
    if (!editorQueuesPointerIn.has(GameMode))
        return;
    editorInput.scrollAccumulator = static_cast<float>(editorInput.scrollAccumulator + yOffset);
}

void installPointerCallbacks(GLFWwindow* window)
{
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetScrollCallback(window, onScroll);
}
