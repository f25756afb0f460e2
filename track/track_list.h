#pragma once
// The tracks the player can open: the shipped ones (the catalogue's levels,
// read-only) and the player's own level files in their tracks folder, each
// read once for the track browser. A file that does not read as a level (a
// damaged, empty or oversized file, or JSON that is not a level) is listed
// as unreadable with the reason, never opened.
#include <string>
#include <vector>

#include "track/tile_exits.h"

struct TrackEntry {
    std::string name;       // trackNameOf(path)
    std::string path;       // the level file
    bool shipped = false;   // comes with the game: cannot be deleted
    bool readable = false;
    std::string problem;    // why it does not read, when !readable
    size_t tiles = 0;       // placed tiles
    std::string checkText;  // the track check's words ("circuit closed, lap 550 m"), "" unchecked
    bool closed = false;    // the road from the start comes back to it
    std::string key;        // its records key (track/track_identity.h)
};

// Reads one level file as the browser lists it; tileNames and exits are the catalogue's.
TrackEntry describeTrack(const std::string& path, bool shipped, const std::vector<std::string>& tileNames,
                         const TileExitTable& exits);

// The level files ("*.json", not hidden, not in subfolders) of folder, in no particular order. A missing folder has none.
std::vector<std::string> levelFilesIn(const std::string& folder);

// Every track: shippedFiles (shipped) and playerFiles (the player's),
// described, in name order (letters compared without case, then as written).
// A file listed twice is listed once, as shipped.
std::vector<TrackEntry> listTracks(const std::vector<std::string>& shippedFiles,
                                   const std::vector<std::string>& playerFiles,
                                   const std::vector<std::string>& tileNames, const TileExitTable& exits);

// Moves a player's track to trashFolder (made when missing), under its own
// file name or, when that is taken, "<name> 2.json" and so on; its thumbnail
// (thumbnailFile, when one exists) goes with it. A shipped track is never
// moved. False with cause on failure, and the track stays where it was.
bool moveToTrash(const TrackEntry& entry, const std::string& trashFolder, const std::string& thumbnailFile,
                 std::string& cause);
