/*
 * Turns the editor's hovered cell into a race start: its centre and the cursor's heading go into
 * raceSession before startRace runs.
 */
#include "app/test_drive.h"

#include "app/modes.h"
#include "app/race_session.h"
#include "app/shell.h"
#include "platform/input.h"
#include "scene/car.h"
#include "track/track.h"

glm::vec3 headingOf(float rotation)
{
    static const glm::vec3 headings[4] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}};
    // Needs an index from 0 to 3; one quarter turn gives 1, which is +x.
    return headings[cullingTurns(rotation)];
}

bool startTestDrive(GLFWwindow* window)
{
    Track& track = *objects.track;
    const float x = track.cursorCell.x + 0.5f * cellSize; // the cell's centre
    const float z = track.cursorCell.z + 0.5f * cellSize;
    // Checked first, so cellAt is asked only about a position on the grid.
    if (cellIndex(x, z) == noCell) {
        track.notice.show("cannot test drive off the grid", input::time());
        return false;
    }
    if (track.cellAt(x, z) == Blocked) {
        track.notice.show("cannot test drive from a blocked cell", input::time());
        return false;
    }
    raceSession.testDrive = true; // the race begins on this cell, and R begins it there again
    raceSession.testDriveCell = glm::vec2(x, z);
    raceSession.testDriveHeading = headingOf(track.cursorCell.rotation);
    startRace(window);
    return true;
}
