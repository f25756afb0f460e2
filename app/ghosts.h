#pragma once
// The best run's ghost, as the shell keeps it: each track's ghost read from
// its file once a run (a damaged one warns once and is left out), the ghost
// of the track being raced, and whether the player shows it (G). A race that
// sets a track's record leaves its recording as that track's ghost, on disk
// at once and in the track's next race.
#include <map>
#include <string>

#include "app/ghost_file.h"
#include "scene/ghost.h"

struct GhostKeeper {
    struct Kept {
        vondo::scene::GhostRun run; // empty: the track has no ghost
        PlayerFileState file = PlayerFileState::Missing;
    };
    std::map<std::string, Kept> tracks; // by track key: every track whose ghost file was read this run
    vondo::scene::GhostRun raced;       // the ghost of the race under way, fixed when it starts
    bool shown = true;                  // G
};
extern GhostKeeper ghostKeeper;

// Back to the start-up state: nothing read, no ghost, shown (part of
// resetting the whole game state).
void resetGhosts();

// A race starts on the track of key: its ghost (read on the track's first race of the run) is the race's.
void takeGhost(const std::string& key);

// The race just set key's record with recording: it becomes the track's
// ghost, written to ghostPath(key); the race under way keeps its own.
void keepGhost(const std::string& key, const vondo::scene::GhostRun& recording);

// G: shows or hides the ghost.
void toggleGhost();

// The race's ghost at raceTime seconds, hidden when G has hidden it.
vondo::scene::GhostView ghostView(float raceTime);
