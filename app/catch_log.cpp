/*
 * Counts where races are caught or lost, and turns the counts into see-through squares and a
 * status text. Race events go through listenForCatches into the shared catchLog and then to disk,
 * while heatItems and heatStatusText look the counts up through shownCatches. The file is read at
 * the first count or lookup, so both paths call readOnce before they touch the map. startCatchLog
 * names the track whose counts later edits fall back on.
 */
#include "app/catch_log.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/data_folders.h"
#include "platform/game_events.h"
#include "platform/player_file.h"
#include "scene/quad.h"
#include "scene/race.h"
#include "track/surface.h"
#include "track/track.h"
#include "track/track_identity.h"

CatchLog catchLog;

std::string catchesPath() { return playerDataFolder() + catchesFileKind.name; }

void resetCatchLog() { catchLog = CatchLog{}; }

void startCatchLog(const Track& track) { catchLog.editedFrom = trackKey(track); }

// Sets the flag before loading, so a missing or damaged file is not tried again until
// resetCatchLog clears it.
static void readOnce()
{
    if (catchLog.read)
        return;
    catchLog.read = true;
    catchLog.file = loadCatches(catchesPath(), catchLog.map);
}

static void save() { saveCatches(catchesPath(), catchLog.map, catchLog.file); }

void listenForCatches(const vondo::scene::RaceState& race, const std::string& key)
{
    bool counted = false;
    for (GameEvent event : gameEvents.frame()) {
        if (event != GameEvent::Grab && event != GameEvent::StruggleLost)
            continue;
        readOnce();
        const bool grab = event == GameEvent::Grab;
        // Records first, then moves editedFrom: on its first count the track copies the cells of
        // the one it was edited from, and from then on is the origin itself. A point off the grid
        // returns false and changes neither.
        if (recordCatch(catchLog.map, key, catchLog.editedFrom, grab ? race.grabbedAt : race.lostAt,
                        grab ? CatchKind::Caught : CatchKind::Lost)) {
            catchLog.editedFrom = key;
            counted = true;
        }
    }
    if (counted)
        save();
}

void toggleHeat() { catchLog.heatShown = !catchLog.heatShown; }

// The counts the editor's track shows: its own, or those of the track it was edited from.
static const TrackCatches* shownCatches(const Track& track)
{
    readOnce();
    std::string& key = catchLog.shownKey;
    // The key is worked out again only after the revision moved; the empty test covers a fresh
    // log, whose revision 0 could match the track's.
    if (catchLog.shownRevision != track.revision || key.empty()) {
        key = trackKey(track);
        catchLog.shownRevision = track.revision;
    }
    if (const TrackCatches* own = catchLog.map.of(key)) {
        // A track with counts of its own becomes the origin, so edits made after this still find
        // them.
        catchLog.editedFrom = key;
        return own;
    }
    return catchLog.map.of(catchLog.editedFrom);
}

static constexpr float heatLift = 0.12f;   // metres above the surface it lies on
static constexpr glm::vec3 heatRed{1.0f, 0.08f, 0.02f};
static constexpr glm::vec3 fadedRed{0.55f, 0.35f, 0.35f};

// The square's matrix on the cell (x, z): on its road's surface, tilted along a ramp.
static glm::mat4 cellMatrix(int x, int z, CellCode code)
{
    const glm::vec3 centre((static_cast<float>(x) + 0.5f) * cellSize, 0.0f, (static_cast<float>(z) + 0.5f) * cellSize);
    const glm::vec2 slope = surfaceSlope(code);
    // glm indexes columns first, so tilt[0][1] adds slope.x times x to y. This shears the square
    // instead of rotating it, and its outline seen from above stays the same.
    glm::mat4 tilt(1.0f);
    tilt[0][1] = slope.x; // y grows with x
    tilt[2][1] = slope.y; // and with z
    const float height = surfaceHeight(code, centre.x, centre.z);
    return glm::translate(glm::mat4(1.0f), centre + glm::vec3(0.0f, height + heatLift, 0.0f)) * tilt;
}

void heatItems(const Track& track, const vondo::scene::Quad& cell, DrawList& list)
{
    if (!catchLog.heatShown)
        return;
    const TrackCatches* catches = shownCatches(track);
    if (!catches)
        return;
    uint32_t most = 0;
    for (const CellCatches& c : catches->cells)
        most = std::max(most, c.lost);
    for (const CellCatches& c : catches->cells) {
        if (c.lost == 0)
            continue;
        const float centreX = (static_cast<float>(c.x) + 0.5f) * cellSize, centreZ = (static_cast<float>(c.z) + 0.5f) * cellSize;
        const CellCode code = track.cellAt(centreX, centreZ);
        const bool road = code != Empty && code != Blocked;
        // Cells without a loss were skipped, so most is at least 1 here. With 2 losses against a
        // most of 4 heat is 0.5, which gives an alpha of 0.45 on road and 0.15 where the road is
        // gone.
        const float heat = static_cast<float>(c.lost) / static_cast<float>(most);
        DrawItem item = cell.drawItem(nullptr);
        item.model = cellMatrix(c.x, c.z, code);
        item.colour = road ? glm::vec4(heatRed, 0.15f + 0.6f * heat) : glm::vec4(fadedRed, 0.05f + 0.2f * heat);
        item.opaque = false;
        item.colourOnly = true;
        list.items.push_back(item);
    }
}

static std::string times(uint32_t count) { return std::to_string(count) + (count == 1 ? " time" : " times"); }

std::string heatStatusText(const Track& track)
{
    if (!catchLog.heatShown)
        return {};
    const TrackCatches* catches = shownCatches(track);
    const CellNumber number = cellNumber(track.cursorCell.x, track.cursorCell.z);
    const CellCatches* here = catches && number.onGrid()
                                  ? catches->at(static_cast<int>(number.x), static_cast<int>(number.z))
                                  : nullptr;
    if (!here)
        return {};
    std::string text = here->caught > 0 ? "caught here " + times(here->caught) : "";
    if (here->lost > 0)
        text += (text.empty() ? "lost here " : ", lost here ") + times(here->lost);
    return text;
}
