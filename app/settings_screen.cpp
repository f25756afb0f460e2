/*
 * Runs the in-game settings list on one shared state, settingsScreen, which the input handlers
 * change and the drawing side turns into a SettingsView. routeSettingsInput takes the frame's
 * presses and opens or closes the screen, answers a waiting key row or the quit question, or moves
 * the selection and acts on it through actOn. Mouse clicks join the same actOn path, finding their
 * row through the layout that drawing uses. The row list is rebuilt whenever it is needed, so a
 * stored index is clamped before keyboard input uses it. Quitting is only flagged here until
 * takeQuitRequest collects it.
 */
#include "app/settings_screen.h"

#include <algorithm>
#include <cmath>

#include <GLFW/glfw3.h>

#include "app/frame_plan.h"
#include "app/game_sound.h"
#include "app/player_settings.h"
#include "app/shell.h"
#include "overlay/hud.h"
#include "platform/action_names.h"
#include "platform/input.h"
#include "track/track.h"

SettingsScreen settingsScreen;

static GLFWwindow* screenWindow = nullptr; // the window the screen last took input from; not owned

// The window sizes the screen steps through, pixels.
static const WindowSetting windowSizes[] = {
    {false, 800, 600}, {false, 1024, 640}, {false, 1280, 768}, {false, 1600, 900}, {false, 1920, 1080},
};

// Replaces the state without going through closeScreen, so the cursor mode stays as it was.
void resetSettingsScreen()
{
    settingsScreen = SettingsScreen{};
    screenWindow = nullptr;
}

bool gamePaused() { return settingsScreen.open; }

std::vector<SettingsRow> settingsRows()
{
    std::vector<SettingsRow> rows = {{SettingsRowKind::Quality}, {SettingsRowKind::Volume},
                                     {SettingsRowKind::Sound},   {SettingsRowKind::FullScreen},
                                     {SettingsRowKind::WindowSize}};
    for (const Control& control : keyTable()) {
        // The screens' own keys stay as they are: the library's boxes are
        // typed into, and this screen is where keys are changed.
        if ((control.modes.bits & anyMode.bits) == 0)
            continue;
        // Each row keeps the chord's index in the binding's whole list, not its place among the
        // keys: with a gamepad button at 0 and a key at 1, the one row made has chord 1. chordOf
        // and rebindKey rely on that index.
        for (const Binding& binding : control.bindings)
            for (size_t chord = 0; chord < binding.chords.size(); ++chord)
                if (binding.chords[chord].device == Device::Key)
                    rows.push_back({SettingsRowKind::Key, binding.action, chord});
    }
    rows.push_back({SettingsRowKind::ResetKeys});
    rows.push_back({SettingsRowKind::Quit});
    return rows;
}

// Only for Key rows, whose action and index come from the key table; other rows carry
// Action::Count.
static const Chord& chordOf(const SettingsRow& row) { return keysFor(row.action)[row.chord]; }

static SettingsRowView rowView(const SettingsRow& row)
{
    switch (row.kind) {
    case SettingsRowKind::Quality: return {"Graphics quality", qualityName(graphicsQuality)};
    case SettingsRowKind::Volume:
        // The third value is the filled part of the bar: a volume of 70 gives "70%" and 0.7.
        return {"Volume", std::to_string(soundSetting.volume) + "%", soundSetting.volume / 100.0f};
    case SettingsRowKind::Sound: return {"Sound", soundSetting.muted ? "Off" : "On"};
    case SettingsRowKind::FullScreen: return {"Full screen", windowSetting.fullScreen ? "On" : "Off"};
    case SettingsRowKind::WindowSize:
        return {"Window size", std::to_string(windowSetting.width) + " x " + std::to_string(windowSetting.height)};
    case SettingsRowKind::Key: return {actionTitle(row.action), chordName(chordOf(row))};
    case SettingsRowKind::ResetKeys: return {"Reset keys to defaults", ""};
    case SettingsRowKind::Quit: return {"Quit", ""};
    }
    return {};
}

// ---- Opening and closing. ----

static void showCursor(GLFWwindow* window, bool shown)
{
    // The window is null until routeSettingsInput has run once. GLFW's disabled mode both hides
    // the cursor and locks it to the window.
    if (window)
        glfwSetInputMode(window, GLFW_CURSOR, shown ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_DISABLED);
}

static void openScreen(GLFWwindow* window)
{
    // Starting from a fresh state drops the last visit's selection, scroll position and message.
    settingsScreen = SettingsScreen{};
    settingsScreen.open = true;
    showCursor(window, true); // a race hides it
}

// Leaves the selection, scroll position and message alone, since openScreen clears them. Only a
// race gets its hidden cursor back.
static void closeScreen(GLFWwindow* window)
{
    settingsScreen.open = false;
    settingsScreen.waitingForKey = false;
    settingsScreen.confirmingQuit = false;
    if (GameMode == Race)
        showCursor(window, false);
}

// ---- What the rows do. ----

static void keepSelectedShown(int rowCount)
{
    SettingsScreen& s = settingsScreen;
    // Stops at both ends instead of wrapping. The fixed rows keep rowCount above zero, which the
    // clamp needs.
    s.selected = std::clamp(s.selected, 0, rowCount - 1);
    const int shown = settingsRowsShown(objects.hud ? objects.hud->height : 768);
    if (s.selected < s.firstShown)
        s.firstShown = s.selected;
    // Scrolls just far enough to make the selection the bottom row: with 10 rows shown from 0 and
    // row 12 selected, firstShown becomes 3 and rows 3 to 12 show.
    if (s.selected >= s.firstShown + shown)
        s.firstShown = s.selected - shown + 1;
}

static void stepQuality(int steps)
{
    const int count = static_cast<int>(std::size(qualities));
    const int now = static_cast<int>(graphicsQuality);
    // Wraps both ways. C++ keeps the sign of a remainder, so count is added before the second one:
    // with three entries, -1 becomes 2. The current quality's enum value serves as its index, so
    // qualities must be in enum order.
    graphicsQuality = qualities[((now + steps) % count + count) % count];
    savePlayerSettings();
}

static void stepWindowSize(int steps)
{
    const int count = static_cast<int>(std::size(windowSizes));
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (windowSizes[i].width == windowSetting.width && windowSizes[i].height == windowSetting.height)
            at = i;
    // A size of the player's own (from the command line, say) steps to the nearest listed one.
    if (at < 0) {
        at = 0;
        while (at < count - 1 && windowSizes[at].width < windowSetting.width)
            ++at;
        // The entry found is already one step up, so a step to the right is shortened by one. From
        // 1100 x 700 the loop stops at 1280 x 768: Right lands there, Left goes to 1024 x 640.
        steps = steps > 0 ? steps - 1 : steps;
    }
    const WindowSetting size = windowSizes[std::clamp(at + steps, 0, count - 1)];
    // The entry's fullScreen flag is not copied, so choosing a size leaves the full-screen setting
    // alone.
    windowSetting.width = size.width;
    windowSetting.height = size.height;
    // actOn passes no window, so this uses the one routeSettingsInput stored last.
    applyWindowSetting(screenWindow);
    savePlayerSettings();
}

static void toggleFullScreen()
{
    windowSetting.fullScreen = !windowSetting.fullScreen;
    applyWindowSetting(screenWindow);
    savePlayerSettings();
}

static std::string joinedTitles(const std::vector<Action>& actions)
{
    std::string text;
    for (size_t i = 0; i < actions.size(); ++i)
        text += (i == 0 ? "" : " and ") + std::string(actionTitle(actions[i]));
    return text;
}

static void bindKey(const SettingsRow& row, int key)
{
    // A refused key returns early with the clashing action named and nothing saved. On success,
    // swapped lists the actions that took over the row's previous key.
    const Rebinding result = rebindKey(row.action, row.chord, key);
    const std::string title = actionTitle(row.action);
    if (!result.done) {
        settingsScreen.message = title + " keeps " + keyName(result.previousKey) + ": " + keyName(key) +
                                 " would clash with " + actionTitle(result.clashesWith);
        return;
    }
    settingsScreen.message = title + " is now on " + keyName(key);
    if (!result.swapped.empty())
        settingsScreen.message += "; " + joinedTitles(result.swapped) + " swapped to " + keyName(result.previousKey);
    savePlayerSettings();
}

// Left (-1), Right (+1), or Enter and a click (0).
static void actOn(const SettingsRow& row, int change)
{
    SettingsScreen& s = settingsScreen;
    // change is the frame's net presses and can exceed one: quality, volume and window size move
    // that many steps, while the two toggles flip once whatever its value.
    switch (row.kind) {
    case SettingsRowKind::Quality: stepQuality(change == 0 ? 1 : change); break;
    case SettingsRowKind::Volume:
        if (change != 0)
            changeVolume(change);
        break;
    case SettingsRowKind::Sound: toggleSound(); break;
    case SettingsRowKind::FullScreen: toggleFullScreen(); break;
    case SettingsRowKind::WindowSize: stepWindowSize(change == 0 ? 1 : change); break;
    case SettingsRowKind::Key:
        if (change == 0) {
            // Only marks the row as waiting. This pass of routeSettingsInput is already beyond its
            // waiting check, so the Enter that chose the row is not taken as the new key.
            s.waitingForKey = true;
            s.message = "Press the new key for " + std::string(actionTitle(row.action)) + " (Escape keeps " +
                        chordName(chordOf(row)) + ")";
        }
        break;
    case SettingsRowKind::ResetKeys:
        if (change == 0) {
            resetKeyBindings();
            s.message = "Every key is back to its default";
            savePlayerSettings();
        }
        break;
    case SettingsRowKind::Quit:
        if (change != 0)
            break;
        if (objects.track && objects.track->history.unsaved()) {
            s.confirmingQuit = true;
            s.message = "The track has unsaved changes (they go to the autosave): Enter quits, Escape stays";
        } else {
            s.quitRequested = true;
        }
        break;
    }
}

// ---- The frame's input. ----

// The frame's presses as the screen reads them.
struct ScreenKeys {
    int up = 0, down = 0, left = 0, right = 0;
    bool activate = false;
    bool back = false;   // Escape, B or Back
    bool toggle = false; // the settings key (F10), B or Back
};

static ScreenKeys screenKeys()
{
    ScreenKeys keys;
    keys.up = actionPresses(Action::MenuUp);
    keys.down = actionPresses(Action::MenuDown);
    keys.left = actionPresses(Action::MenuLeft);
    keys.right = actionPresses(Action::MenuRight);
    // Counts become yes or no here, so two Enter presses in one frame act once; the arrows keep
    // their counts.
    keys.activate = actionPresses(Action::MenuActivate) > 0;
    keys.back = actionPresses(Action::MenuBack) > 0;
    keys.toggle = actionPresses(Action::OpenSettings) > 0;
    return keys;
}

// The key row waits: Escape (or B) keeps the key, a key that can be bound
// takes it; a key and B in one frame: the key counts.
static void waitForKey(const SettingsRow& row, const ScreenKeys& keys)
{
    SettingsScreen& s = settingsScreen;
    const int key = input::lastKeyPress();
    if (isKeyFor(Action::MenuBack, key) || (key < 0 && keys.back)) {
        s.waitingForKey = false;
        s.message = std::string(actionTitle(row.action)) + " keeps " + chordName(chordOf(row));
    } else if (keyBindable(key)) {
        // Waiting ends before the key is tried, so a refused key also ends it and the row must be
        // chosen again. A key matching neither branch leaves the row waiting.
        s.waitingForKey = false;
        bindKey(row, key);
    }
}

bool routeSettingsInput(GLFWwindow* window)
{
    screenWindow = window;
    SettingsScreen& s = settingsScreen;
    const ScreenKeys keys = screenKeys();
    if (!s.open) {
        if (!keys.toggle)
            return false;
        // Returning at once matters because the key that opens the screen also closes it further
        // down.
        openScreen(window);
        return true;
    }
    const std::vector<SettingsRow> rows = settingsRows();
    const int count = static_cast<int>(rows.size());
    s.selected = std::clamp(s.selected, 0, count - 1);
    const SettingsRow& row = rows[static_cast<size_t>(s.selected)];
    if (s.waitingForKey) {
        waitForKey(row, keys);
        return true;
    }
    if (s.confirmingQuit) {
        // If Enter and Escape arrive together, the quit wins; either one ends the question.
        if (keys.activate)
            s.quitRequested = true;
        if (keys.activate || keys.back) {
            s.confirmingQuit = false;
            s.message.clear();
        }
        return true;
    }
    // Comes after the waiting row and the quit question, so that Escape answers those before it
    // can close the screen.
    if (keys.back || keys.toggle) {
        closeScreen(window);
        return true;
    }
    // The sum may leave the list until keepSelectedShown clamps it, so the chosen row is looked up
    // only afterwards.
    s.selected += keys.down - keys.up;
    keepSelectedShown(count);
    const SettingsRow& chosen = rows[static_cast<size_t>(s.selected)];
    if (keys.right - keys.left != 0)
        actOn(chosen, keys.right - keys.left);
    if (keys.activate)
        actOn(chosen, 0);
    return true;
}

// Reports a request once, then closes the screen through the stored window.
bool takeQuitRequest()
{
    if (!settingsScreen.quitRequested)
        return false;
    settingsScreen.quitRequested = false;
    closeScreen(screenWindow);
    return true;
}

// ---- The mouse. ----

void settingsMouseButton(GLFWwindow* window, int button)
{
    SettingsScreen& s = settingsScreen;
    // While a key row waits, a click must not move the selection, or the new key would go to
    // another row.
    if (button != GLFW_MOUSE_BUTTON_LEFT || s.waitingForKey || s.confirmingQuit || !objects.hud)
        return;
    const Hud& hud = *objects.hud;
    double cx = 0.0, cy = 0.0;
    input::cursorPosition(window, cx, cy);
    const float mx = static_cast<float>(cx);
    const float my = static_cast<float>(hud.height - cy); // window y runs down, HUD y up
    // Built from the same view as the drawn screen, so the areas tested match the rows on show.
    const SettingsLayout layout = layoutSettings(settingsView(hud.width, hud.height));
    const std::vector<SettingsRow> rows = settingsRows();
    for (size_t i = 0; i < layout.rowAreas.size(); ++i) {
        if (!layout.rowAreas[i].contains(mx, my))
            continue;
        s.selected = layout.shownRows[i];
        const SettingsRow& row = rows[static_cast<size_t>(s.selected)];
        if (row.kind == SettingsRowKind::Volume && layout.bar.contains(mx, my)) {
            // Rounds to the nearest tenth of the bar: a click 73% along gives lround(7.3) = 7, so
            // seven volume steps. changeVolume takes a difference in steps, hence the subtraction
            // and division below.
            const int wanted = static_cast<int>(std::lround((mx - layout.bar.x) / layout.bar.w * 10.0f)) * volumeStep;
            changeVolume((wanted - soundSetting.volume) / volumeStep);
        } else {
            actOn(row, 0);
        }
        return;
    }
}

void settingsScroll(double yOffset)
{
    SettingsScreen& s = settingsScreen;
    if (s.waitingForKey || s.confirmingQuit)
        return;
    const int count = static_cast<int>(settingsRows().size());
    const int shown = settingsRowsShown(objects.hud ? objects.hud->height : 768);
    // A positive offset moves towards the top. With 40 rows and 12 shown, firstShown stays within
    // 0 to 28; a list that fits stays at 0.
    s.firstShown = std::clamp(s.firstShown - static_cast<int>(std::lround(yOffset)), 0, std::max(0, count - shown));
    // The selection follows the visible rows; otherwise keepSelectedShown would scroll back to it
    // on the next frame.
    s.selected = std::clamp(s.selected, s.firstShown, s.firstShown + shown - 1);
}

// ---- Drawing. ----

SettingsView settingsView(int width, int height)
{
    const SettingsScreen& s = settingsScreen;
    SettingsView view;
    view.width = width;
    view.height = height;
    view.title = GameMode == Race ? "Settings - race paused" : "Settings";
    for (const SettingsRow& row : settingsRows())
        view.rows.push_back(rowView(row));
    view.selected = s.selected;
    view.firstShown = s.firstShown;
    view.waiting = s.waitingForKey;
    view.message = s.message;
    // The hint names only the action's first chord, or Escape alone when it has none.
    const std::vector<Chord>& settingsKeys = keysFor(Action::OpenSettings);
    view.hint = "Up/Down: choose   Left/Right: change   Enter: select   Escape" +
                (settingsKeys.empty() ? std::string() : " or " + chordName(settingsKeys[0])) +
                ": close   (gamepad: d-pad, A, B)";
    return view;
}

void addSettingsScreen(OverlayList& list)
{
    if (!settingsScreen.open)
        return;
    const Hud& hud = *objects.hud;
    addSettings(list, layoutSettings(settingsView(hud.width, hud.height)));
}
