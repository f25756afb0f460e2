#include "track/edit_keys.h"

#include "platform/input.h"
#include "track/editor_input.h"
#include "track/track.h"

// Taken once: a request acts on the step that finds it.
static bool take(bool& request)
{
    const bool taken = request;
    request = false;
    return taken;
}

void applyEditRequests(Track& track)
{
    if (take(editorInput.removeRequested))
        track.removeTileAt(track.cursorCell.x, track.cursorCell.z);
    if (take(editorInput.undoRequested))
        track.undo();
    if (take(editorInput.redoRequested))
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
