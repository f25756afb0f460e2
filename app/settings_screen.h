#pragma once
// The settings screen: F10 (or a gamepad's B or Back) opens it in any mode,
// drawn over the frame (overlay/settings_view.h), and while it is open the
// game under it stands still: a race's clock, chase, cart and countdown stop
// until it closes. Its rows: the graphics quality, the volume and the sound
// on or off, full screen and the window's size, every key binding of the key
// table, "Reset keys to defaults" and "Quit". Up and Down (or the d-pad)
// choose a row, Left and Right change it, Enter (or A) or a click acts on it;
// a key row then waits for the new key. Escape, F10, B or Back close it.
// While it is open it takes every key, click and scroll of the frame: the
// input router hands it the frame before anything else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "overlay/settings_view.h"
#include "platform/key_table.h"

struct GLFWwindow;

enum class SettingsRowKind : uint8_t { Quality, Volume, Sound, FullScreen, WindowSize, Key, ResetKeys, Quit };

struct SettingsRow {
    SettingsRowKind kind;
    Action action = Action::Count; // a key row's action
    size_t chord = 0;              // and which of its chords

    bool operator==(const SettingsRow&) const = default;
};

struct SettingsScreen {
    bool open = false;
    int selected = 0;            // into settingsRows()
    int firstShown = 0;          // the list's top row
    bool waitingForKey = false;  // the selected key row takes the next key pressed
    bool confirmingQuit = false; // Quit was chosen with unsaved edits: Enter quits, Escape does not
    bool quitRequested = false;  // the frame loop ends the game after this frame, as Escape would
    std::string message;         // what the last change did
};
extern SettingsScreen settingsScreen;

// The rows, top to bottom: the settings, then one row per key chord of the key table, then the two actions.
std::vector<SettingsRow> settingsRows();

// The frame's keys and gamepad buttons for the screen, once a frame before
// anything else reads them. True when the screen takes this frame (it is
// open, or this frame opened or closed it): nothing else acts on its input.
bool routeSettingsInput(GLFWwindow* window);
// Whether Quit was chosen this frame; clears the request.
bool takeQuitRequest();

// The mouse while the screen is open: a press on a row chooses and acts on
// it (on the volume's bar it sets the volume there); the wheel scrolls.
void settingsMouseButton(GLFWwindow* window, int button);
void settingsScroll(double yOffset);

// What the screen shows this frame, for a window of width × height pixels.
SettingsView settingsView(int width, int height);
// Adds the screen to the frame's 2D list when it is open.
void addSettingsScreen(OverlayList& list);

// The game stands still under the open screen.
bool gamePaused();

// Closed and forgotten (part of resetting the whole game state).
void resetSettingsScreen();
