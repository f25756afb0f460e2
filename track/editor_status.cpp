/*
 * Builds the editor's status line from the track's present state, joining its parts with " | " and
 * leaving out those with nothing to say. The caller passes the game clock, which decides whether
 * the notice still shows.
 */
#include "track/editor_status.h"

#include <cmath>
#include <sstream>

#include "track/track.h"

static constexpr double noticeSeconds = 3.0;

void EditorNotice::show(std::string message, double now)
{
    text = std::move(message);
    // A message shown at 10 s is gone at exactly 13 s; a newer one replaces it and starts the time
    // again.
    until = now + noticeSeconds;
}

static size_t placedTileCount(const Track& track)
{
    size_t count = 0;
    for (const auto& [tileIndex, tiles] : track.placements)
        count += tiles.size();
    return count;
}

std::string trackCheckText(const TrackCheck& check)
{
    std::ostringstream text;
    switch (check.result) {
    case CheckResult::Unchecked: break;
    case CheckResult::NoStart: text << "no start line"; break;
    case CheckResult::OpenEnd: text << "open end at " << check.openEnd.cell.x << "," << check.openEnd.cell.y; break;
    // Halves round away from zero: 411.5 reads 412 m.
    case CheckResult::Closed: text << "circuit closed, lap " << std::llround(check.lapLength) << " m"; break;
    }
    return text.str();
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
    if (const std::string checked = trackCheckText(track.check()); !checked.empty())
        line << " | " << checked;
    // The notice hides the unsaved mark, which can appear again once the time is up.
    if (track.notice.showing(now))
        line << " | " << track.notice.text;
    else if (track.history.unsaved())
        line << " | unsaved changes";
    return line.str();
}
