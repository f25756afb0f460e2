#include "track/edit_keys.h"

#include <GLFW/glfw3.h>

#include "platform/input.h"
#include "track/editor_input.h"
#include "track/track.h"

static bool eitherDown(GLFWwindow* window, int a, int b)
{
    return input::keyDown(window, a) || input::keyDown(window, b);
}

void handleEditKeys(Track& track)
{
    GLFWwindow* window = track.window;
    const bool control = eitherDown(window, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL);
    const bool shift = eitherDown(window, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT);
    const bool z = input::keyDown(window, GLFW_KEY_Z);
    const bool y = input::keyDown(window, GLFW_KEY_Y);

    if (input::pressedOnce(eitherDown(window, GLFW_KEY_DELETE, GLFW_KEY_BACKSPACE), editorInput.removeKeyLatch))
        track.removeTileAt(track.cursorCell.x, track.cursorCell.z);
    if (input::pressedOnce(control && z && !shift, editorInput.undoKeyLatch))
        track.undo();
    if (input::pressedOnce(control && (y || (z && shift)), editorInput.redoKeyLatch))
        track.redo();
}

void saveFromEditor(Track& track)
{
    const bool saved = track.saveLevel(savedLevelFile);
    if (saved)
        track.history.savedState = track.history.state();
    track.notice.show(saved ? std::string("saved to ") + savedLevelFile : std::string("could not save ") + savedLevelFile,
                      input::time());
}
