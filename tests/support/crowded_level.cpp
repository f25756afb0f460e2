/*
 * Fills a track by moving its own cursor and selection from empty cell to empty cell and calling
 * placeTile, then counts the result over its placements.
 */
#include "tests/support/crowded_level.h"

#include "track/track.h"

void fillFreeCells(Track& track, int copies)
{
    const TilePlacement cursor = track.cursorCell;
    const int32_t selected = track.selectedTile;
    const int kinds = static_cast<int>(track.tileModels.size());
    // A copy, so that tiles placed on the way cannot change which cells count as empty.
    const Grid taken = track.grid;
    int i = 0;
    for (int row = 0; row < gridSide; ++row)
        for (int column = 0; column < gridSide; ++column) {
            if (taken[row * gridSide + column] != Empty)
                continue;
            // Row and column gridSide / 2 land on the origin.
            track.cursorCell = {float(row - gridSide / 2) * cellSize, 0.0f, float(column - gridSide / 2) * cellSize,
                                float(i % 4)};
            track.selectedTile = i % kinds;
            for (int copy = 0; copy < copies; ++copy)
                track.placeTile();
            ++i;
        }
    track.cursorCell = cursor;
    track.selectedTile = selected;
}

int placedTiles(const Track& track)
{
    int placed = 0;
    for (const auto& entry : track.placements)
        placed += static_cast<int>(entry.second.size());
    return placed;
}
