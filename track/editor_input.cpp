/*
 * Runs one editor step from the gathered requests: rotate, place, save, the other edits, scroll,
 * and last the pick of the cell under the cursor. A rotation is thus in force before a place in
 * the same step, while the cell is still the one picked earlier. While the editor is inactive
 * nothing is consumed, so requests wait.
 */
#include "track/editor_input.h"

#include <cmath>

#include "platform/game_events.h"
#include "platform/input.h"
#include "track/edit_keys.h"
#include "track/picking.h"
#include "track/track.h"

EditorInput editorInput;

// The next quarter turn, 3 wrapping to 0.
static float nextTurn(float rotation)
{
    // A rotation of 3 gives 4 - 4 * floor(1) = 0.
    return (rotation + 1.0f) - 4.0f * std::floor((rotation + 1.0f) * 0.25f);
}

// selected moved by the whole notches of scroll (truncated toward zero),
// wrapped into 0 to count - 1; count > 0.
static int scrolledTile(int selected, float scroll, int count)
{
    const double steps = std::fmod(std::trunc(static_cast<double>(scroll)), count); // exact, |steps| < count
    if (std::isnan(steps)) // an infinite scroll sum has no whole number of notches
        return selected;
    const int moved = selected + static_cast<int>(steps);
    // A C++ remainder keeps its sign, hence the added count: selected 1 moved by -3 among 5 tiles
    // gives -2, then 3.
    return (moved % count + count) % count;
}

void Track::update()
{
    if (!editorActive)
        return;
    if (editorInput.rotateRequested) {
        editorInput.rotateRequested = false;
        cursorCell.rotation = nextTurn(cursorCell.rotation);
    }
    if (editorInput.placeRequested) {
        editorInput.placeRequested = false;
        // The outcome is read off the history: a changed state means that an edit was recorded.
        const uint64_t before = history.state();
        placeTile();
        gameEvents.report(history.state() != before ? GameEvent::TilePlaced : GameEvent::ActionRefused);
    }
    if (editorInput.saveRequested) {
        editorInput.saveRequested = false;
        saveFromEditor(*this);
    }
    applyEditRequests(*this);
    if (editorInput.scrollAccumulator != 0.0f) {
        if (!tileModels.empty())
            selectedTile = scrolledTile(selectedTile, editorInput.scrollAccumulator, static_cast<int>(tileModels.size()));
        editorInput.scrollAccumulator = 0.0f;
    }
    pickCursorCell();
}

void Track::pickCursorCell()
{
    double cursorX = 0.0, cursorY = 0.0;
    input::cursorPosition(window, cursorX, cursorY);
    float anchorX = 0.0f, anchorZ = 0.0f;
    const glm::ivec2 viewport = camera->viewport();
    // A failed pick keeps the last cell, and the rotation carries over a successful one.
    if (pickGroundCell(camera->viewProjection(), viewport.x, viewport.y, cursorX, cursorY, anchorX, anchorZ))
        cursorCell = {anchorX, 0.0f, anchorZ, cursorCell.rotation};
}
