#include "app/test_drive.h"

#include <GLFW/glfw3.h>

#include "app/game.h"
#include "platform/input.h"
#include "scene/car.h"
#include "track/editor_input.h"
#include "track/track.h"

glm::vec3 headingOf(float rotation)
{
    static const glm::vec3 headings[4] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}};
    return headings[cullingTurns(rotation)];
}

bool startTestDrive(GLFWwindow* window)
{
    Track& track = *objects.track;
    const float x = track.cursorCell.x + 5.0f; // the cell's centre
    const float z = track.cursorCell.z + 5.0f;
    if (cellIndex(x, z) == noCell) {
        track.notice.show("cannot test drive off the grid", input::time());
        return false;
    }
    if (track.cellAt(x, z) == Blocked) {
        track.notice.show("cannot test drive from a blocked cell", input::time());
        return false;
    }
    objects.car->placeAt(x, z, headingOf(track.cursorCell.rotation), &track);
    startRace(window);
    return true;
}

void handleTestDriveKey(GLFWwindow* window)
{
    if (input::pressedOnce(input::keyDown(window, GLFW_KEY_T), editorInput.testDriveKeyLatch) && GameMode == Editor)
        startTestDrive(window);
}
