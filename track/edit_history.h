#pragma once
// The editor's record of the level: every place and remove since the level was
// loaded, for undo and redo, and the placing order of every tile, which
// decides whose codes lie on top where tiles overlap.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "track/tile_placement.h"

// One edit: a tile added to, or taken out of, the list of its kind.
struct TileEdit {
    bool placed = true;      // added; false: removed
    int32_t tileIndex = 0;
    size_t slot = 0;         // the tile's index in its kind's list
    TilePlacement placement;
    uint64_t stamp = 0;      // the tile's placing order
    uint64_t state = 0;      // names the level as this edit leaves it
};

class EditHistory {
public:
    std::vector<TileEdit> done;   // oldest first; undo takes back the last
    std::vector<TileEdit> undone; // redo does the last again; a new edit clears them
    // stamps[k][i] orders placements[k][i] among all tiles: the loaded ones
    // first, in the order they were marked, then each place. A tile without a
    // stamp (one a test put into the placements itself) counts as 0.
    std::unordered_map<int32_t, std::vector<uint64_t>> stamps;
    uint64_t lastStamp = 0;
    uint64_t lastState = 0;  // the last state handed out
    uint64_t savedState = 0; // the state last saved with L; 0 is the level as loaded

    // The level's state now: that of the last edit done, 0 before any.
    uint64_t state() const { return done.empty() ? 0 : done.back().state; }
    bool unsaved() const { return state() != savedState; }

    uint64_t newStamp() { return ++lastStamp; }
    uint64_t stampOf(int32_t tileIndex, size_t slot) const;
    void insertStamp(int32_t tileIndex, size_t slot, uint64_t stamp);
    void eraseStamp(int32_t tileIndex, size_t slot);

    // A new edit: it gets a state of its own, and the undone edits are dropped.
    void record(TileEdit edit);
};
