#pragma once
// Laps of a closed circuit. The loop's cells, in driving order from the start
// tile's, give the checkpoints (every few cells) and the start line (across
// the start tile's cell, at its centre). A lap counts when the cart has been
// on every checkpoint's cell in order and then crosses the start line in the
// driving direction: driving backwards, cutting across the infield past a
// checkpoint, or rocking over the line counts nothing.
#include <vector>

#include <glm/glm.hpp>

#include "track/grid.h"

namespace vondo::scene {

inline constexpr int checkpointSpacing = 3; // loop cells from one checkpoint to the next

struct LapCourse {
    std::vector<CellNumber> checkpoints; // grid cells in driving order
    glm::vec2 linePoint{0.0f};           // metres (x, z): the start line's middle
    glm::vec2 lineNormal{0.0f};          // unit (x, z): the driving direction across it
    float lineHalfWidth = 0.0f;          // metres either side of linePoint that count as on the line

    // No circuit: no laps.
    bool empty() const { return checkpoints.empty(); }
    bool operator==(const LapCourse&) const = default;
};

// The course of a loop given as its cells' centres (metres, x and z) in
// driving order, the start tile's cell first. Fewer than three cells make no course.
LapCourse lapCourse(const std::vector<glm::vec2>& loopCentres);

struct LapState {
    int nextCheckpoint = 0;  // index into the course's checkpoints
    int completed = 0;       // laps counted
    float lapStart = 0.0f;   // race seconds when the current lap began
    float lastLap = -1.0f;   // seconds of the last lap counted; negative before the first
    float bestLap = -1.0f;   // seconds of this race's best lap; negative before the first
    float lineSide = 0.0f;   // the cart's signed distance past the start line at the last update, metres
    bool placed = false;     // lineSide holds a position

    bool operator==(const LapState&) const = default;
};

// Follows the cart at position (metres) at raceSeconds. Returns whether a
// lap was counted by this call.
bool advanceLaps(LapState& laps, const LapCourse& course, const glm::vec3& position, float raceSeconds);

} // namespace vondo::scene
