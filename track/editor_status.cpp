#include "track/editor_status.h"

#include <sstream>

#include "track/track.h"

static constexpr double noticeSeconds = 3.0;

void EditorNotice::show(std::string message, double now)
{
    text = std::move(message);
    until = now + noticeSeconds;
}

static size_t placedTileCount(const Track& track)
{
    size_t count = 0;
    for (const auto& [tileIndex, tiles] : track.placements)
        count += tiles.size();
    return count;
}

std::string editorStatusText(const Track& track, double now)
{
    std::ostringstream line;
    if (!track.tileModels.empty()) {
        printTileFields(line, track.tileModels[track.selectedTile].getName(), track.cursorCell);
        line << " | ";
    }
    const size_t count = placedTileCount(track);
    line << count << (count == 1 ? " tile" : " tiles");
    if (track.notice.showing(now))
        line << " | " << track.notice.text;
    else if (track.history.unsaved())
        line << " | unsaved changes";
    return line.str();
}
