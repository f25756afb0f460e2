#include "app/autosave.h"

#include <iostream>
#include <limits>

#include "app/shell.h"
#include "platform/data_folders.h"
#include "platform/game_events.h"
#include "platform/player_file.h"
#include "platform/read_file.h"
#include "track/track.h"

static const char* const previousAutosaveFile = "level_autosave.previous.json";

static bool quitRefused = false;

void resetQuitGuard() { quitRefused = false; }

bool quitWarningShown() { return quitRefused; }

// The autosave about to be replaced, copied aside. Nothing to keep without
// one; what is not a file (a folder in its way) makes the save itself fail,
// with its own cause.
static bool keepPreviousAutosave(std::string& cause)
{
    const std::string path = playerDataFolder() + autosaveLevelFile;
    if (!isRegularFile(path))
        return true;
    std::string content;
    if (readWholeFile(path, levelFileLimit, content, cause) != ReadResult::Read) {
        cause = "the previous autosave cannot be kept: " + cause;
        return false;
    }
    if (!replacePlayerFile(playerDataFolder() + previousAutosaveFile, content, cause)) {
        cause = "the previous autosave cannot be kept: " + cause;
        return false;
    }
    return true;
}

bool autosaveLevel(std::string& cause)
{
    Track& track = *objects.track;
    if (!track.history.unsaved())
        return true;
    if (!keepPreviousAutosave(cause)) {
        std::cerr << "Failed to save level " << playerDataFolder() << autosaveLevelFile << ": " << cause << std::endl;
        return false;
    }
    if (!track.saveLevel(autosaveLevelFile, &cause))
        return false;
    std::cout << "unsaved changes saved to " << playerDataFolder() << autosaveLevelFile << std::endl;
    return true;
}

bool quitAllowed()
{
    if (quitRefused)
        return true;
    std::string cause;
    if (autosaveLevel(cause))
        return true;
    quitRefused = true;
    gameEvents.report(GameEvent::ActionRefused);
    // Shown until the game ends or the editor says something new.
    objects.track->notice = {"Could not save your edits: " + cause + "; press Escape again to quit without them",
                             std::numeric_limits<double>::infinity()};
    return false;
}
