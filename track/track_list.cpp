/*
 * Builds the track browser's entries from level files on disk and moves a player's level file to
 * the trash. levelFilesIn gathers paths, listTracks hands each distinct path to describeTrack and
 * sorts the results, and moveToTrash acts on one such entry. Nothing is kept between calls, so a
 * list made before a move still holds the old path.
 */
#include "track/track_list.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <sys/stat.h>

#include "platform/data_folders.h"
#include "platform/read_file.h"
#include "track/editor_status.h"
#include "track/level.h"
#include "track/track_check.h"
#include "track/track_identity.h"
#include "track/track_names.h"

TrackEntry describeTrack(const std::string& path, bool shipped, const std::vector<std::string>& tileNames,
                         const TileExitTable& exits)
{
    TrackEntry entry;
    entry.name = trackNameOf(path);
    entry.path = path;
    entry.shipped = shipped;
    Placements placements;
    // On failure tiles stays 0 and checkText and key stay empty, so callers must look at readable
    // before using them.
    if (!readLevelFile(path, tileNames, placements, entry.problem))
        return entry;
    entry.readable = true;
    for (const auto& [tileIndex, tiles] : placements)
        entry.tiles += tiles.size();
    const TrackCheck check = checkTrack(exits, tileNames, placements);
    entry.checkText = trackCheckText(check);
    entry.closed = check.result == CheckResult::Closed;
    entry.key = trackKey(tileNames, placements);
    return entry;
}

std::vector<std::string> levelFilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // With the error code, a missing folder or a failed step ends the loop instead of throwing,
    // and the files found so far are returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 5 && name.front() != '.' && name.ends_with(".json"))
            files.push_back(it->path().string());
    }
    return files;
}

static std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::vector<TrackEntry> listTracks(const std::vector<std::string>& shippedFiles,
                                   const std::vector<std::string>& playerFiles,
                                   const std::vector<std::string>& tileNames, const TileExitTable& exits)
{
    std::vector<TrackEntry> entries;
    std::set<std::string> listed;
    // Shipped paths go in first, so a path in both lists keeps its shipped mark. Paths are
    // compared as plain text.
    for (const std::string& path : shippedFiles)
        if (listed.insert(path).second)
            entries.push_back(describeTrack(path, true, tileNames, exits));
    for (const std::string& path : playerFiles)
        if (listed.insert(path).second)
            entries.push_back(describeTrack(path, false, tileNames, exits));
    std::sort(entries.begin(), entries.end(), [](const TrackEntry& a, const TrackEntry& b) {
        const std::string la = lowerCase(a.name), lb = lowerCase(b.name);
        // The path settles equal names, which keeps the order independent of how the folder was
        // read.
        return la != lb ? la < lb : a.name != b.name ? a.name < b.name : a.path < b.path;
    });
    return entries;
}

static bool exists(const std::string& path)
{
    // lstat does not follow links, so even a dangling link counts as a taken name.
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

bool moveToTrash(const TrackEntry& entry, const std::string& trashFolder, const std::string& thumbnailFile,
                 std::string& cause)
{
    if (entry.shipped) {
        cause = "tracks that come with the game cannot be deleted";
        return false;
    }
    if (!makeFolders(trashFolder, cause))
        return false;
    std::string target = trackFile(trashFolder, entry.name);
    // rename would silently replace an existing file, so a free name is sought first: with
    // "Loop.json" and "Loop 2.json" taken, the target becomes "Loop 3.json".
    for (int copy = 2; exists(target); ++copy)
        target = trackFile(trashFolder, entry.name + " " + std::to_string(copy));
    if (std::rename(entry.path.c_str(), target.c_str()) != 0) {
        cause = std::strerror(errno);
        return false;
    }
    // The thumbnail follows when it can; a picture left behind is drawn again or never shown.
    if (!thumbnailFile.empty() && exists(thumbnailFile))
        std::rename(thumbnailFile.c_str(), (target.substr(0, target.size() - 5) + ".png").c_str());
    return true;
}
