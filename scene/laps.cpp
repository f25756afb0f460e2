/*
 * Turns a loop of cells into checkpoints and a start line, then follows a cart over them one
 * position at a time. A lap needs the checkpoint index at its end and a change from behind the
 * line to on or past it. Each call with a course stores its signed distance for the next to
 * compare, so positions must come in time order.
 */
#include "scene/laps.h"

#include <algorithm>
#include <cmath>

namespace vondo::scene {

LapCourse lapCourse(const std::vector<glm::vec2>& loopCentres)
{
    LapCourse course;
    const int n = static_cast<int>(loopCentres.size());
    if (n < 3)
        return course;
    auto cellOf = [](const glm::vec2& centre) { return cellNumber(centre.x, centre.y); };
    for (int i = checkpointSpacing; i < n; i += checkpointSpacing)
        course.checkpoints.push_back(cellOf(loopCentres[i]));
    // Reached only with three cells, as the loop above starts at index 3; cell 3 / 2 = 1 then
    // serves.
    if (course.checkpoints.empty())
        course.checkpoints.push_back(cellOf(loopCentres[n / 2]));
    // Across the start cell, facing from the cell before it to the cell after it.
    course.linePoint = loopCentres[0];
    const glm::vec2 along = loopCentres[1] - loopCentres[n - 1];
    // Coinciding neighbours give no direction, and normalizing a zero vector would divide by zero.
    course.lineNormal = glm::length(along) > 0.0f ? glm::normalize(along) : glm::vec2(0.0f, 1.0f);
    course.lineHalfWidth = cellSize * 0.5f;
    return course;
}

bool advanceLaps(LapState& laps, const LapCourse& course, const glm::vec3& position, float raceSeconds)
{
    if (course.empty())
        return false;
    const glm::vec2 at(position.x, position.z);
    if (laps.nextCheckpoint < static_cast<int>(course.checkpoints.size()) &&
        cellNumber(at.x, at.y) == course.checkpoints[laps.nextCheckpoint])
        laps.nextCheckpoint += 1;

    const glm::vec2 offset = at - course.linePoint;
    const float side = glm::dot(offset, course.lineNormal);
    const float across = std::abs(offset.x * course.lineNormal.y - offset.y * course.lineNormal.x);
    // The first call has no earlier side to compare. The last bound rejects a step landing half a
    // cell or more beyond the line.
    const bool crossed = laps.placed && laps.lineSide < 0.0f && side >= 0.0f && across <= course.lineHalfWidth &&
                         side < course.lineHalfWidth;
    laps.lineSide = side;
    laps.placed = true;
    if (!crossed || laps.nextCheckpoint < static_cast<int>(course.checkpoints.size()))
        return false;
    laps.completed += 1;
    laps.lastLap = raceSeconds - laps.lapStart;
    laps.bestLap = laps.bestLap < 0.0f ? laps.lastLap : std::min(laps.bestLap, laps.lastLap);
    laps.lapStart = raceSeconds;
    laps.nextCheckpoint = 0;
    return true;
}

} // namespace vondo::scene
