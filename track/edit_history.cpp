/*
 * Shifts stamps as tiles enter and leave their lists, and gives each new edit a fresh state
 * number.
 */
#include "track/edit_history.h"

#include <algorithm>

uint64_t EditHistory::stampOf(int32_t tileIndex, size_t slot) const
{
    const auto entry = stamps.find(tileIndex);
    if (entry == stamps.end() || slot >= entry->second.size())
        return 0;
    return entry->second[slot];
}

void EditHistory::insertStamp(int32_t tileIndex, size_t slot, uint64_t stamp)
{
    std::vector<uint64_t>& list = stamps[tileIndex];
    // Slots without a stamp are filled with 0 first: slot 2 of an empty list gives {0, 0, stamp}.
    if (list.size() < slot)
        list.resize(slot, 0);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(slot), stamp);
}

void EditHistory::eraseStamp(int32_t tileIndex, size_t slot)
{
    const auto entry = stamps.find(tileIndex);
    if (entry != stamps.end() && slot < entry->second.size())
        entry->second.erase(entry->second.begin() + static_cast<std::ptrdiff_t>(slot));
}

void EditHistory::record(TileEdit edit)
{
    // Counts on even after an undo: saved at 5 and undone, a new edit gets 6, so unsaved() stays
    // true.
    edit.state = ++lastState;
    done.push_back(edit);
    undone.clear();
}
