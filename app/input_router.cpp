#include "app/input_router.h"

#include <array>
#include <cstdint>

#include <GLFW/glfw3.h>

#include "app/catch_log.h"
#include "app/game_sound.h"
#include "app/ghosts.h"
#include "app/keys.h"
#include "app/modes.h"
#include "app/race_session.h"
#include "app/settings_screen.h"
#include "app/shell.h"
#include "app/test_drive.h"
#include "app/track_browser.h"
#include "overlay/hud.h"
#include "platform/input.h"
#include "platform/key_table.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "scene/race.h"
#include "track/editor_input.h"
#include "track/track.h"

// ---- Who takes what: today's rules, each named. ----

static bool always() { return true; }

// A race is lost once the chopsticks have carried the sushi away for longer
// than the carry lasts; that ends the race as Space would.
static bool raceLost() { return GameMode == Race && vondo::scene::raceLost(raceSession.race); }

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

// Car selection's arrows (and the d-pad): on that screen, from the frame in
// which Space has just entered it.
static bool carSelectionTakesArrows() { return GameMode == CarSelection; }

// G shows or hides the ghost only in a race, H the catch heat only in the
// editor: each press once, however many fall in a frame.
static bool raceTakesG() { return GameMode == Race; }
static bool editorTakesH() { return GameMode == Editor; }

// The editor's keys (L, Delete or Backspace, Ctrl+Z, Ctrl+Y) reach it only
// in the editor: under the car-selection screen and during a race they are
// not read at all, so a key held through either acts when the editor comes
// back. Ctrl+S and O open the library's screens from the editor.
static bool editorTakesKeys() { return GameMode == Editor; }

// The cart's keys: the letters W A S D drive it only in a race (in the editor
// they move its camera); the arrow keys from its first race on, in every
// mode, since nothing turns its controls off again: after a race they also
// drive the cart in the editor and on the car-selection screen, where Up and
// Down change the row as well.
static bool cartTakesLetters() { return GameMode == Race; }
static bool cartTakesArrowsFromNowOn() { return GameMode == Race; }

// The screens over the game (the settings, the track library's) take every
// key while they are shown.
static bool screenShown() { return gamePaused() || libraryShown(); }

// ---- The one-shot keys. ----

// How a one-shot key's latch goes on in a frame whose rule keeps its press
// from its handler.
enum class Unread : uint8_t {
    Follows, // the latch follows the key: a key held into the mode where it acts waits for its release
    Waits,   // the key is not read: one held through other modes acts when its own comes back
};

// A key that acts once a press: on the first frame its action is down and
// not again until it has been seen up (a tap shorter than a frame is down
// for one frame: sticky keys). Under a screen every latch follows its key,
// so a key held through a screen acts neither under it nor when it closes.
struct OneShotKey {
    Action action;
    bool (*takes)(); // the rule that hands its press to press() this frame
    Unread unread;
    void (*press)(GLFWwindow* window);
    // The latch it shares, that of an earlier row: a press of either acts
    // only when the keys of both have come up. Action::Count: its own.
    Action latchOf = Action::Count;
    // The game presses it itself when this holds, latch or not.
    bool (*pressedByTheGame)() = nullptr;
};

static void stepMode(GLFWwindow* window)
{
    switch (GameMode) {
    case Editor: enterCarSelection(); break;
    case CarSelection: startRace(window); break;
    case Race: endRace(window); break;
    default: break;
    }
}

static bool quitPressed = false; // this frame's press of Escape, for the frame loop

// In the order they are handed out: a press may change the mode (or open a
// screen) that the rows after it answer to.
static const OneShotKey oneShotKeys[] = {
    {Action::SaveTrackAs, editorTakesKeys, Unread::Follows, [](GLFWwindow*) { openSaveAs(); }},
    {Action::BrowseTracks, editorTakesKeys, Unread::Follows, [](GLFWwindow*) { openTrackBrowser(); }},
    // A lost race ends at once, whatever Space does: held through the whole
    // race it must not keep GAME OVER up. Still held, it waits for its
    // release before it acts again.
    {Action::NextMode, always, Unread::Follows, stepMode, Action::Count, raceLost},
    {Action::TestDrive, testDriveTakesT, Unread::Follows, [](GLFWwindow* window) { startTestDrive(window); }},
    {Action::RestartRace, raceTakesR, Unread::Follows, [](GLFWwindow*) { restartRace(); }},
    {Action::ToggleHelp, always, Unread::Follows, [](GLFWwindow*) { flipRenderSwitch(RenderSwitch::showHelp); }},
    {Action::ToggleStatistics, always, Unread::Follows, [](GLFWwindow*) { flipRenderSwitch(RenderSwitch::showFps); }},
    {Action::ToggleWireframe, always, Unread::Follows, [](GLFWwindow*) { toggleWireframe(); }},
    {Action::ToggleNearestSampling, always, Unread::Follows,
     [](GLFWwindow*) { flipRenderSwitch(RenderSwitch::nearestSampling); }},
    {Action::NextMipmapMode, always, Unread::Follows, [](GLFWwindow*) { stepSamplerMipmaps(); }},
    {Action::ToggleEdges, always, Unread::Follows, [](GLFWwindow*) { flipRenderSwitch(RenderSwitch::skipEdge); }},
    {Action::ToggleBloom, always, Unread::Follows, [](GLFWwindow*) { flipRenderSwitch(RenderSwitch::skipBloom); }},
    {Action::ToggleFrustumCulling, always, Unread::Follows,
     [](GLFWwindow*) { flipRenderSwitch(RenderSwitch::frustumCulling); }},
    {Action::ToggleBlending, always, Unread::Follows, [](GLFWwindow*) { flipRenderSwitch(RenderSwitch::blendingOff); }},
    // The row and the choice share one latch: after either acts, all four
    // arrows (and the d-pad) come up before the next.
    {Action::ChangeRow, carSelectionTakesArrows, Unread::Waits,
     [](GLFWwindow*) { objects.carSelectCamera->changeRow(); }},
    {Action::SwitchChoice, carSelectionTakesArrows, Unread::Waits,
     [](GLFWwindow*) { objects.carSelectCamera->switchChoice(); }, Action::ChangeRow},
    // Each press becomes a request that the editor's step carries out, in its
    // own order, in this frame's update.
    {Action::SaveLevel, editorTakesKeys, Unread::Waits, [](GLFWwindow*) { editorInput.saveRequested = true; }},
    {Action::RemoveTile, editorTakesKeys, Unread::Waits, [](GLFWwindow*) { editorInput.removeRequested = true; }},
    {Action::Undo, editorTakesKeys, Unread::Waits, [](GLFWwindow*) { editorInput.undoRequested = true; }},
    {Action::Redo, editorTakesKeys, Unread::Waits, [](GLFWwindow*) { editorInput.redoRequested = true; }},
    {Action::Quit, always, Unread::Follows, [](GLFWwindow*) { quitPressed = true; }},
};

// By action: its key was down when last read (or, for a shared latch, one of its keys).
static std::array<bool, actionCount> keyLatches{};

void resetInputRouter() { keyLatches = {}; }

static size_t latchIndex(const OneShotKey& key)
{
    return static_cast<size_t>(key.latchOf == Action::Count ? key.action : key.latchOf);
}

// Hands each one-shot key's press out by its rule, in the table's order; a
// screen shown, or opened by an earlier row, takes the rest: they only follow.
static void routeOneShotKeys(GLFWwindow* window, bool underAScreen)
{
    std::array<bool, actionCount> read{}, held{};
    for (const OneShotKey& key : oneShotKeys) {
        const bool covered = underAScreen || screenShown();
        const bool taken = !covered && key.takes();
        if (!taken && !covered && key.unread == Unread::Waits)
            continue;
        const size_t latch = latchIndex(key);
        const bool down = actionDown(window, key.action);
        read[latch] = true;
        held[latch] = held[latch] || down;
        if (!taken)
            continue;
        if ((down && !keyLatches[latch]) || (key.pressedByTheGame && key.pressedByTheGame())) {
            keyLatches[latch] = keyLatches[latch] || down;
            key.press(window);
        }
    }
    for (size_t i = 0; i < actionCount; ++i)
        if (read[i])
            keyLatches[i] = held[i];
}

// ---- The hand-out. ----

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

static void routeTogglePresses()
{
    for (int i = raceTakesG() ? actionPresses(Action::ToggleGhost) : 0; i > 0; --i)
        toggleGhost();
    for (int i = editorTakesH() ? actionPresses(Action::ToggleHeat) : 0; i > 0; --i)
        toggleHeat();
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
    raceSession.struggleTaps = GameMode == Race ? actionPresses(Action::Struggle) : 0;
}

// While a screen over the game (the settings, the track library's) takes the
// frame, the one-shot keys only follow their keys: one held through the
// screen acts neither under it nor when it closes (Escape that closed it does
// not quit), and no tap reaches the race.
static void followKeysUnderAScreen(GLFWwindow* window)
{
    routeOneShotKeys(window, true);
    raceSession.struggleTaps = 0;
    editorInput = {};
}

FrameKeys routeInput(GLFWwindow* window)
{
    // The settings screen first: open, it takes the whole frame.
    if (routeSettingsInput(window)) {
        followKeysUnderAScreen(window);
        return {takeQuitRequest(), false};
    }
    // The track library's screens cover what is under them as the settings
    // screen does: while one is shown every key is its own.
    if (libraryShown()) {
        routeLibraryKeys(window);
        followKeysUnderAScreen(window);
        return {false, actionDown(window, Action::SlowMotion)};
    }
    quitPressed = false;
    routeOneShotKeys(window, false);
    if (libraryShown()) { // opened by Ctrl+S or O
        followKeysUnderAScreen(window);
        return {false, actionDown(window, Action::SlowMotion)};
    }
    routeSoundKeys();
    routeTogglePresses();
    routeCartKeys();
    return {quitPressed, actionDown(window, Action::SlowMotion)};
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
