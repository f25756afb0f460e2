#pragma once
// A track without files, window or GL: tile models made in memory that carry
// only the game's tile names, for the editor's edits as tables.
#include <initializer_list>
#include <string>
#include <vector>

#include "render/model.h"
#include "track/track.h"

namespace editing {

// Tile indices of the kinds below.
enum Kind { Straight, Bridge, CornerLarger, Ramp, Tree, Pits };

struct Tile {
    int kind;
    float x, z;            // anchor, metres
    float rotation = 0.0f; // quarter turns

    TilePlacement placement() const { return {x, 0.0f, z, rotation}; }
    bool operator==(const Tile&) const = default;
};

struct EditorTrack {
    Track track;

    EditorTrack()
    {
        for (const char* name : {"roadStraight", "roadBridge", "roadCornerLarger", "roadRampLongWall", "treePine",
                                  "pitsGarage"}) {
            Model model;
            model.name = name;
            track.tileModels.push_back(std::move(model));
        }
    }

    // Places as the editor does: select, move the cursor, click.
    void place(const Tile& tile)
    {
        track.selectedTile = tile.kind;
        track.cursorCell = tile.placement();
        track.placeTile();
    }

    void place(std::initializer_list<Tile> tiles) { placeAll(tiles); }

    void placeAll(const std::vector<Tile>& tiles)
    {
        for (const Tile& tile : tiles)
            place(tile);
    }
};

// The grid that marking tiles one after another, in the order given, on an empty grid leaves.
inline Grid markedInOrder(const Track& track, const std::vector<Tile>& tiles)
{
    Grid grid{};
    for (const Tile& tile : tiles)
        markCells(grid, track.tileModels[tile.kind].getName(), tile.placement());
    return grid;
}

// What each kind's list must hold for tiles placed in this order.
inline Placements groupedByKind(const std::vector<Tile>& tiles)
{
    Placements placements;
    for (const Tile& tile : tiles)
        placements[tile.kind].push_back(tile.placement());
    return placements;
}

// The track's placements without kinds whose list is empty.
inline Placements nonEmpty(const Placements& placements)
{
    Placements kept;
    for (const auto& [kind, tiles] : placements)
        if (!tiles.empty())
            kept[kind] = tiles;
    return kept;
}

} // namespace editing
