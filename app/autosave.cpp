#include "app/autosave.h"

#include <iostream>

#include "app/game.h"
#include "platform/assets.h"
#include "track/track.h"

void autosaveLevel()
{
    Track& track = *objects.track;
    if (!track.history.unsaved())
        return;
    if (track.saveLevel(autosaveLevelFile))
        std::cout << "unsaved changes saved to " << assetRoot << autosaveLevelFile << std::endl;
}
