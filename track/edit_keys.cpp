#include "track/edit_keys.h"

#include "platform/game_events.h"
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

// What an edit came to: done, or refused when there was nothing to do.
static void reportEdit(bool done, GameEvent event) { gameEvents.report(done ? event : GameEvent::ActionRefused); }

void applyEditRequests(Track& track)
{
    if (take(editorInput.removeRequested))
        reportEdit(track.removeTileAt(track.cursorCell.x, track.cursorCell.z), GameEvent::TileRemoved);
    if (take(editorInput.undoRequested))
        reportEdit(track.undo(), GameEvent::EditUndone);
    if (take(editorInput.redoRequested))
        reportEdit(track.redo(), GameEvent::EditRedone);
}

void saveFromEditor(Track& track)
{
    const bool saved = track.saveLevel(savedLevelFile);
    if (saved)
        track.history.savedState = track.history.state();
    else
        gameEvents.report(GameEvent::ActionRefused);
    track.notice.show(saved ? std::string("saved to ") + savedLevelFile : std::string("could not save ") + savedLevelFile,
                      input::time());
}
