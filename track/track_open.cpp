// Opening another level into the track, and starting a new one, while the game runs.
#include <sstream>

#include "track/level.h"
#include "track/track.h"

// The placed tiles made the track's own: model matrices, placing order and
// grid, as loading them at start makes them; the history starts over.
static void takePlacements(Track& track, Placements placements)
{
    track.placements = std::move(placements);
    track.tileTransforms.clear();
    track.history = EditHistory{};
    track.grid = Grid{};
    track.notice = EditorNotice{};
    std::ostringstream lines;
    for (const auto& [tileIndex, tiles] : track.placements)
        for (const TilePlacement& placement : tiles) {
            track.tileTransforms[tileIndex].push_back(tileTransform(placement));
            track.history.stamps[tileIndex].push_back(track.history.newStamp());
            track.markTile(tileIndex, placement, lines);
        }
    std::cout << lines.str() << std::flush;
    track.placedTilesChanged();
}

bool Track::openLevel(const std::string& path, std::string& error)
{
    Placements loaded;
    if (!readLevelFile(path, tileNames(), loaded, error))
        return false;
    takePlacements(*this, std::move(loaded));
    levelPath = path;
    return true;
}

void Track::newLevel(const std::string& startTile)
{
    Placements start;
    for (size_t k = 0; k < tileModels.size(); ++k)
        if (tileModels[k].name == startTile) {
            start[static_cast<int32_t>(k)].push_back(TilePlacement{0.0f, 0.0f, 0.0f, 0.0f});
            break;
        }
    takePlacements(*this, std::move(start));
    levelPath.clear();
}
