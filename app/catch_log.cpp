#include "app/catch_log.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/data_folders.h"
#include "platform/game_events.h"
#include "platform/read_file.h"
#include "platform/replace_file.h"
#include "scene/quad.h"
#include "scene/race.h"
#include "track/json_file.h"
#include "track/track.h"
#include "track/track_identity.h"

CatchLog catchLog;

std::string catchesPath()
{
    return playerDataFolder() + "catches.json";
}

void resetCatchLog() { catchLog = CatchLog{}; }

void startCatchLog(const Track& track) { catchLog.editedFrom = trackKey(track); }

// "catches.damaged.json" beside it.
static std::string damagedCatchesPath(const std::string& path) { return damagedRecordsPath(path); }

static void readOnce()
{
    if (catchLog.read)
        return;
    catchLog.read = true;
    const std::string path = catchesPath();
    std::string content, cause;
    const ReadResult read = readWholeFile(path, recordsFileLimit, content, cause);
    std::error_code error;
    if (read == ReadResult::CannotOpen && !std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        catchLog.file = RecordsFile::Missing;
        return;
    }
    if (read == ReadResult::CannotOpen || read == ReadResult::NotRegular) {
        std::cerr << "Warning: the catches file " << path << " cannot be read (" << cause
                  << "): catches are not kept; it is never replaced" << std::endl;
        catchLog.file = RecordsFile::Unopenable;
        return;
    }
    Json::Value root;
    std::istringstream in(content);
    if (read == ReadResult::Read && parseJson(in, root, cause) && readCatches(root, catchLog.map, cause)) {
        catchLog.file = RecordsFile::Read;
        return;
    }
    std::cerr << "Warning: the catches file " << path << " is damaged (" << cause << "): "
              << catchLog.map.tracks.size() << (catchLog.map.tracks.size() == 1 ? " track" : " tracks")
              << " read; it is kept as " << damagedCatchesPath(path) << " when a new catch replaces it" << std::endl;
    catchLog.file = RecordsFile::Damaged;
}

static void save()
{
    const std::string path = catchesPath();
    if (catchLog.file == RecordsFile::Unopenable)
        return; // said once when it was read
    std::error_code error;
    if (catchLog.file == RecordsFile::Damaged) {
        const std::string kept = damagedCatchesPath(path);
        std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            std::cerr << "Failed to keep the damaged catches as " << kept << ": " << error.message()
                      << "; the catches are not saved" << std::endl;
            return;
        }
        std::cout << "The damaged catches file is kept as " << kept << std::endl;
    }
    std::string cause;
    if (replaceFile(path, catchesText(catchLog.map), cause))
        catchLog.file = RecordsFile::Read;
    else
        std::cerr << "Failed to save the catches " << path << ": " << cause << std::endl;
}

void listenForCatches(const vondo::scene::RaceState& race, const std::string& key)
{
    bool counted = false;
    for (GameEvent event : gameEvents.frame()) {
        if (event != GameEvent::Grab && event != GameEvent::StruggleLost)
            continue;
        readOnce();
        const bool grab = event == GameEvent::Grab;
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
    if (catchLog.shownRevision != track.revision || key.empty()) {
        key = trackKey(track);
        catchLog.shownRevision = track.revision;
    }
    if (const TrackCatches* own = catchLog.map.of(key)) {
        catchLog.editedFrom = key;
        return own;
    }
    return catchLog.map.of(catchLog.editedFrom);
}

static constexpr float heatLift = 0.12f;   // metres above the surface it lies on
static constexpr float rampSlope = 0.25f;  // a ramp half rises 2.5 m over its 10 m cell
static constexpr glm::vec3 heatRed{1.0f, 0.08f, 0.02f};
static constexpr glm::vec3 fadedRed{0.55f, 0.35f, 0.35f};

// The square's matrix on the cell (x, z): at its road's height, tilted along a ramp.
static glm::mat4 cellMatrix(int x, int z, uint8_t code)
{
    const glm::vec3 centre((static_cast<float>(x) + 0.5f) * cellSize, 0.0f, (static_cast<float>(z) + 0.5f) * cellSize);
    float height = 0.1f; // the road's top, and the ground's look from above
    glm::mat4 tilt(1.0f);
    if (code == BridgeDeck) {
        height = 5.0f;
    } else if (code >= RampLow && code < BridgeDeck) {
        height = code >= RampHigh ? 3.75f : 1.25f;
        const int rotation = (code - RampLow) % 4; // rises towards +z, +x, -z, -x
        const float slope = rotation < 2 ? rampSlope : -rampSlope;
        tilt[rotation % 2 == 0 ? 2 : 0][1] = slope; // y grows with z (or x) across the cell
    }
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
        const uint8_t code = track.cellAt(centreX, centreZ);
        const bool road = code != Empty && code != Blocked;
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
