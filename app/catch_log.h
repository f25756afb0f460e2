#pragma once
// The catch heat-map as the shell keeps it: it listens to the race's events
// (a grab, a lost struggle) and counts each on the cell where it happened,
// for the track raced, in "catches.json" beside the records file (read on
// first need, replaced whole after each count; a damaged file warns once and
// is kept aside before it is replaced). In the editor H lays the counts over
// the track's cells as heat, from see-through to red by the races lost
// there, and the status line gives the count under the cursor. The heat
// follows the editor's edits: a track without counts of its own shows (and,
// on its first count, starts from) those of the track it was edited from,
// and a cell that no longer carries road is drawn faded.
#include <cstdint>
#include <string>

#include "app/catch_map.h"
#include "platform/player_file.h"
#include "render/draw_item.h"

class Track;
namespace vondo::scene {
class Quad;
struct RaceState;
}

struct CatchLog {
    CatchMap map;
    bool read = false;                        // the file has been read this run
    PlayerFileState file = PlayerFileState::Missing; // what it was found to be
    std::string editedFrom;                   // the key whose counts the editor's track carries
    bool heatShown = false;                   // H
    std::string shownKey;                     // the editor's track's key, worked out again when
    uint64_t shownRevision = 0;               // its placed tiles are no longer those of this revision
};
extern CatchLog catchLog;

// "Assets/catches.json", beside recordsPath().
std::string catchesPath();

// Back to the start-up state (part of resetting the whole game state).
void resetCatchLog();

// The track as loaded: the one whose counts it carries through the edits to come.
void startCatchLog(const Track& track);

// Once a frame, after the frame's events have ended: each Grab and
// StruggleLost of race (raced on the track of key) counted where it
// happened, and the file replaced once if any was.
void listenForCatches(const vondo::scene::RaceState& race, const std::string& key);

// H: shows or hides the heat.
void toggleHeat();

// The heat over the track's cells: one see-through square a cell, in cell's
// mesh, lying on the cell's road (its deck, its ramp, its ground), coloured
// by the races lost there against the most lost on any cell; faded where no
// road is left. Nothing while the heat is hidden.
void heatItems(const Track& track, const vondo::scene::Quad& cell, DrawList& list);

// The counts under the editor's cursor while the heat shows: "caught here 7
// times, lost here 5 times", each part only where its count is not 0 ("1
// time" for one); empty where nothing happened or the heat is hidden.
std::string heatStatusText(const Track& track);
