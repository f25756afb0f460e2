#pragma once
// The editor's input, as the shell's input router hands it over: presses
// recorded as requests, which the track's editor step (Track::update)
// consumes on its next run, so a click made while the editor is paused acts
// when it resumes.

// Written by the input router, read by the editor step; starts cleared. A
// request is a flag, not a count: several presses between two steps act once.
struct EditorInput {
    bool placeRequested = false;   // a left press since the last step
    bool rotateRequested = false;  // a right press since the last step
    float scrollAccumulator = 0.0f; // vertical scroll offsets summed since the last step, notches
    bool saveRequested = false;    // L
    bool removeRequested = false;  // Delete or Backspace
    bool undoRequested = false;    // Ctrl+Z
    bool redoRequested = false;    // Ctrl+Y or Ctrl+Shift+Z
};
extern EditorInput editorInput;
