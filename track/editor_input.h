#pragma once
// The editor's mouse input. The window callbacks only record requests; the
// track's editor step (Track::update) consumes them on its next run, so a
// click made while the editor is paused acts when it resumes.
struct GLFWwindow;

// Shared between the callbacks and the editor step; starts cleared. A request
// is a flag, not a count: several presses between two steps act once.
struct EditorInput {
    bool placeRequested = false;   // a left press since the last step
    bool rotateRequested = false;  // a right press since the last step
    float scrollAccumulator = 0.0f; // vertical scroll offsets summed since the last step, notches
    bool saveKeyLatch = false;     // set by a save, cleared once L is seen released
    // The editing keys act once per press, like L: each latch is set by its
    // action and cleared once its keys are seen released.
    bool removeKeyLatch = false;   // Delete or Backspace
    bool undoKeyLatch = false;     // Ctrl+Z
    bool redoKeyLatch = false;     // Ctrl+Y or Ctrl+Shift+Z
    bool testDriveKeyLatch = false; // T (read by the shell, which starts the race)
};
extern EditorInput editorInput;

// Left press (button 0, action 1) requests a place, right press a rotation;
// releases, other buttons and modifiers are ignored.
void onMouseButton(GLFWwindow* window, int button, int action, int mods);
// Adds yOffset (in double precision, stored as a float); xOffset is ignored.
void onScroll(GLFWwindow* window, double xOffset, double yOffset);
