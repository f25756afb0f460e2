#pragma once
// No lost work: when the game ends (Escape, or the window closed) with edits
// that were never saved, the level goes to "level_autosave.json" in the asset
// folder, written as L writes "level_new.json", and one console line names it.
// A level without unsaved edits writes nothing.
void autosaveLevel();
