#pragma once
// No lost work: when the game is asked to end (Escape, the window closed, or
// a signal to terminate) with edits that were never saved, the level goes to
// "level_autosave.json" in the player's data folder, written as L writes
// "level_new.json", the autosave before it kept as
// "level_autosave.previous.json", and one console line names it. A level
// without unsaved edits writes nothing.
#include <string>

// Writes the autosave if there are unsaved edits. True when nothing needed
// writing or it was written; false with cause when it could not be.
bool autosaveLevel(std::string& cause);

// Escape or the window's close button asks to quit: true when the game may
// end now. The autosave is written first; when it fails, the game stays open
// this once, and the status line says so in every mode ("Could not save your
// edits: <cause>; press Escape again to quit without them"); the next ask
// quits without them.
bool quitAllowed();

// A quit refused for a failed autosave is waiting for its confirmation.
bool quitWarningShown();

// The refused quit forgotten (part of resetting the whole game state).
void resetQuitGuard();
