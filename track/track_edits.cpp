// The editor's edits after placing: removing the tile under the cursor, undo
// and redo, and the grid rebuilt from the tiles that remain.
#include "track/track.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <tuple>

void Track::insertTile(const TileEdit& edit)
{
    std::vector<TilePlacement>& tiles = placements[edit.tileIndex];
    std::vector<glm::mat4>& matrices = tileTransforms[edit.tileIndex];
    const size_t slot = std::min({edit.slot, tiles.size(), matrices.size()});
    tiles.insert(tiles.begin() + static_cast<std::ptrdiff_t>(slot), edit.placement);
    matrices.insert(matrices.begin() + static_cast<std::ptrdiff_t>(slot), tileTransform(edit.placement));
    history.insertStamp(edit.tileIndex, slot, edit.stamp);
    placedTilesChanged();
}

void Track::eraseTile(const TileEdit& edit)
{
    std::vector<TilePlacement>& tiles = placements[edit.tileIndex];
    std::vector<glm::mat4>& matrices = tileTransforms[edit.tileIndex];
    if (edit.slot < tiles.size())
        tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(edit.slot));
    if (edit.slot < matrices.size())
        matrices.erase(matrices.begin() + static_cast<std::ptrdiff_t>(edit.slot));
    history.eraseStamp(edit.tileIndex, edit.slot);
    placedTilesChanged();
}

// An edit can only be taken back or done again where the tile lists still
// match it; a level changed behind the editor's back leaves it alone.
static bool fits(const Placements& placements, const TileEdit& edit, bool tileThere)
{
    const auto entry = placements.find(edit.tileIndex);
    const size_t size = entry == placements.end() ? 0 : entry->second.size();
    if (!tileThere)
        return edit.slot <= size;
    return edit.slot < size && entry->second[edit.slot] == edit.placement;
}

void Track::rebuildGrid()
{
    std::vector<std::tuple<uint64_t, int32_t, size_t>> order; // stamp, tile index, slot
    for (const auto& [tileIndex, tiles] : placements)
        for (size_t slot = 0; slot < tiles.size(); ++slot)
            order.emplace_back(history.stampOf(tileIndex, slot), tileIndex, slot);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    grid.fill(Empty);
    for (const auto& [stamp, tileIndex, slot] : order)
        markCells(grid, tileModels[tileIndex].getName(), placements.at(tileIndex)[slot]);
}

bool Track::removeTileAt(float x, float z)
{
    const CellNumber hovered = cellNumber(x, z);
    bool found = false;
    TileEdit edit;
    for (const auto& [tileIndex, tiles] : placements) {
        const std::string name = tileModels[tileIndex].getName();
        for (size_t slot = 0; slot < tiles.size(); ++slot) {
            const uint64_t stamp = history.stampOf(tileIndex, slot);
            if ((found && stamp < edit.stamp) || !tileCells(name, tiles[slot]).contains(hovered))
                continue;
            found = true;
            edit = {false, tileIndex, slot, tiles[slot], stamp};
        }
    }
    if (!found)
        return false;
    eraseTile(edit);
    rebuildGrid();
    history.record(edit);
    printRemoving(std::cout, tileModels[edit.tileIndex].getName(), edit.placement);
    std::cout.flush();
    return true;
}

// Puts the edit's tile back in (adding) or takes it out again, with the
// console line of what it does, and rebuilds the grid.
void Track::replayEdit(const TileEdit& edit, bool adding)
{
    const std::string name = tileModels[edit.tileIndex].getName();
    if (adding) {
        insertTile(edit);
        printPlacing(std::cout, name, edit.placement);
    } else {
        eraseTile(edit);
        printRemoving(std::cout, name, edit.placement);
    }
    rebuildGrid();
    std::cout.flush();
}

bool Track::undo()
{
    if (history.done.empty() || !fits(placements, history.done.back(), history.done.back().placed))
        return false;
    const TileEdit edit = history.done.back();
    history.done.pop_back();
    history.undone.push_back(edit);
    replayEdit(edit, !edit.placed);
    return true;
}

bool Track::redo()
{
    if (history.undone.empty() || !fits(placements, history.undone.back(), !history.undone.back().placed))
        return false;
    const TileEdit edit = history.undone.back();
    history.undone.pop_back();
    history.done.push_back(edit);
    replayEdit(edit, edit.placed);
    return true;
}

bool Track::previewOverlaps() const
{
    if (tileModels.empty())
        return false;
    const TileCells preview = tileCells(tileModels[selectedTile].getName(), cursorCell);
    for (int i = 0; i < preview.count; ++i)
        if (!preview.cells[i].onGrid())
            return true;
    // A tile reaches at most two cells from its anchor's, so farther anchors cannot touch the preview.
    constexpr float reach = 60.0f; // metres
    for (const IndexedTile* near : placedIndex().near(cursorCell.x, cursorCell.z, reach)) {
        const TilePlacement& tile = placements.at(near->tileIndex)[near->slot];
        if (!(std::abs(tile.x - cursorCell.x) < reach && std::abs(tile.z - cursorCell.z) < reach))
            continue;
        const TileCells cells = tileCells(tileModels[near->tileIndex].getName(), tile);
        for (int i = 0; i < cells.count; ++i)
            if (preview.contains(cells.cells[i]))
                return true;
    }
    return false;
}
