#pragma once
// The one place that decides who takes the player's input. Once a frame,
// between the event poll and the update, routeInput hands out the keys: the
// shell's own first (the mode, test drive, restart, render switches and the
// sound's keys, which may change the mode that everything after answers to),
// then the current mode's handlers. The mouse's presses and wheel arrive through the window
// callbacks here, the HUD's widgets (the colour sliders) taking them first;
// the keys' press events are counted there too (platform/input.h). The keys
// themselves come from the key table (platform/key_table.h); today's rules,
// faults included, are named in input_router.cpp.
#include <array>

#include "app/keys.h"

struct GLFWwindow;

// The one-shot keys of the shell: each latch is set by its key's press and
// cleared once the key is seen up, so holding a key acts once.
struct KeyLatches {
    bool modeArmed = true; // Space or a lost race steps the mode; re-armed only when neither is present
    std::array<bool, functionKeyCount> functionKeys{}; // F1 to F9
    bool testDrive = false; // T
    bool restart = false;   // R
    bool quit = false;      // Escape
    // The editor's keys; they follow their keys only while the editor steps.
    bool save = false;   // L
    bool remove = false; // Delete or Backspace
    bool undo = false;   // Ctrl+Z
    bool redo = false;   // Ctrl+Y or Ctrl+Shift+Z
    bool saveAs = false; // Ctrl+S
    bool browse = false; // O
};
extern KeyLatches keyLatches;

// What the frame loop itself does with this frame's keys.
struct FrameKeys {
    bool quit = false;       // Escape pressed: the game asks to end after this frame
    bool slowMotion = false; // I held: the frame time is scaled by 0.3
};

// Once a frame, after input::pollEvents and before updateGame.
FrameKeys routeInput(GLFWwindow* window);

// The window's mouse-button and scroll callbacks, installed on the game's
// window at start-up with the key callback that counts presses. Tests and the scripted driver call them directly.
void onMouseButton(GLFWwindow* window, int button, int action, int mods);
void onScroll(GLFWwindow* window, double xOffset, double yOffset);
void installInputCallbacks(GLFWwindow* window);

// The latches back to their start-up values (part of resetting the whole game state).
void resetInputRouter();
