#pragma once
// The editor's keys for changing what is already placed: Delete or Backspace
// removes the tile under the cursor, Ctrl+Z undoes, Ctrl+Y or Ctrl+Shift+Z
// redoes. The input router turns each press into a request; the editor step
// carries them out.
class Track;

// Carries out the pending remove, undo and redo requests, in that order, on
// the cell picked in the previous frame, as a click does; clears them. Each
// reports what it came to (platform/game_events.h): TileRemoved, EditUndone,
// EditRedone, or ActionRefused when there was nothing to remove, undo or redo.
void applyEditRequests(Track& track);

// L: saves the level to "level_new.json" and tells the status line how it went;
// a saved level no longer counts as having unsaved changes. A failed save
// reports ActionRefused.
void saveFromEditor(Track& track);
