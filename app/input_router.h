#pragma once
// The one place that decides who takes the player's input. Once a frame,
// between the event poll and the update, routeInput hands out the keys: the
// shell's own first (the mode, test drive, restart, render switches and the
// sound's keys, which may change the mode that everything after answers to),
// then the current mode's handlers. The mouse's presses and wheel arrive through the window
// callbacks here, the HUD's widgets (the colour sliders) taking them first;
// the keys' press events are counted there too (platform/input.h). The keys
// and gamepad buttons themselves come from the key table (platform/key_table.h);
// today's rules, faults included, are named in input_router.cpp, and so is
// the table of one-shot keys: those that act once a press, however long held.

struct GLFWwindow;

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

// The one-shot keys' latches back to their start-up values (part of
// resetting the whole game state): no key counts as held.
void resetInputRouter();
