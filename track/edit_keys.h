#pragma once
// The editor's keys for changing what is already placed: Delete or Backspace
// removes the tile under the cursor, Ctrl+Z undoes, Ctrl+Y or Ctrl+Shift+Z
// redoes. Read by the editor step; each press acts once.
class Track;

// Reads the keys through the input seam and acts on the cell picked in the
// previous frame, as a click does.
void handleEditKeys(Track& track);

// L: saves the level to "level_new.json" and tells the status line how it went;
// a saved level no longer counts as having unsaved changes.
void saveFromEditor(Track& track);
