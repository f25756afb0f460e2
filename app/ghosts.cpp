/*
 * Keeps each track's ghost in memory after one read; a race shows a copy, so a new record's
 * recording appears only after the next takeGhost.
 */
#include "app/ghosts.h"

GhostKeeper ghostKeeper;

void resetGhosts() { ghostKeeper = GhostKeeper{}; }

static GhostKeeper::Kept& keptFor(const std::string& key)
{
    auto known = ghostKeeper.tracks.find(key);
    if (known == ghostKeeper.tracks.end()) {
        // The entry stays even if loading finds no ghost, so later calls skip the file.
        known = ghostKeeper.tracks.emplace(key, GhostKeeper::Kept{}).first;
        known->second.file = loadGhost(ghostPath(key), key, known->second.run);
    }
    return known->second;
}

void takeGhost(const std::string& key) { ghostKeeper.raced = keptFor(key).run; }

void keepGhost(const std::string& key, const vondo::scene::GhostRun& recording)
{
    if (recording.samples.empty())
        return;
    // Looked up before saving, since saveGhost needs the file state that loading found.
    GhostKeeper::Kept& kept = keptFor(key);
    kept.run = recording;
    saveGhost(ghostPath(key), key, recording, kept.file);
}

void toggleGhost() { ghostKeeper.shown = !ghostKeeper.shown; }

vondo::scene::GhostView ghostView(float raceTime)
{
    if (!ghostKeeper.shown)
        return {};
    return vondo::scene::ghostAt(ghostKeeper.raced, raceTime);
}
