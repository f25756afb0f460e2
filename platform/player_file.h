#pragma once
// The one store of the player's files. Every file the player's play makes
// (records, settings, catches, ghosts, levels, the autosave and its previous
// copy, the browser's pictures) is a row of one table; the files the game
// reads back and keeps (records, settings, catches, ghosts) follow one rule,
// written here once:
//   reading: only a regular file within the kind's size limit; a missing file
//     is silent; one that cannot be opened gives one warning and is never
//     replaced; a damaged one gives one warning naming where it will be kept;
//   writing: the folder made, a damaged file first kept aside as
//     "<stem>.damaged<ext>" through the atomic writer, then the file replaced
//     atomically (platform/replace_file.h); every failed write says so in one
//     line on standard error.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/read_file.h"

// What a player file was found to be when it was read.
enum class PlayerFileState {
    Missing,    // none yet: the first write makes it
    Read,       // read cleanly
    Damaged,    // read in part or not at all: kept aside before anything replaces it
    Unopenable, // cannot be opened (no permission, not a regular file): never replaced
};

// One kind of the player's files.
struct PlayerFileKind {
    const char* name;      // under the player's data folder; "*" stands for a track's name or key
    const char* noun;      // "best times": "the best times file", "Not saving the best times"
    size_t limit;          // bytes: a larger file is not read
    // For the kinds read back through the store (null for the others):
    const char* without;   // what an unreadable file leaves: "racing without records"
    const char* keptWhen;  // when a damaged file is kept aside: "a new record replaces it"
    const char* notSaved;  // "the best times are not saved"
};

// The rows that the game reads back, by kind.
inline constexpr PlayerFileKind recordsFileKind{"best_times.json", "best times", recordsFileLimit,
                                                "racing without records", "a new record replaces it",
                                                "the best times are not saved"};
inline constexpr PlayerFileKind settingsFileKind{"settings.json", "settings", recordsFileLimit,
                                                 "playing with the default settings", "the settings are saved",
                                                 "the settings are not saved"};
inline constexpr PlayerFileKind catchesFileKind{"catches.json", "catches", recordsFileLimit, "catches are not kept",
                                                "a new catch replaces it", "the catches are not saved"};
// A ghost's header with the longest key, then at most an hour of samples of 24 bytes.
inline constexpr PlayerFileKind ghostFileKind{"ghosts/*.ghost", "ghost", 8 + 4 + 4 + 256 + 4 + 4 + 72000 * 6 * 4, "racing without a ghost",
                                              "a new record replaces it", "the ghost is not saved"};
// The browser's picture of a track, beside its level.
inline constexpr PlayerFileKind pictureFileKind{"tracks/*.png", "picture", 4u << 20, nullptr, nullptr, nullptr};

// Every kind of the player's files, the levels and pictures too: what a
// checkout's version control ignores and an install never ships.
const std::vector<const PlayerFileKind*>& playerFileKinds();

// Where a damaged file is kept: "best_times.json" as "best_times.damaged.json",
// "ghosts/a.ghost" as "ghosts/a.damaged.ghost"; a name without an extension gains ".damaged".
std::string damagedPath(const std::string& path);

// Turns the bytes read into the kind's value, keeping what it can; false
// with cause naming the first fault when they do not read cleanly.
using PlayerFileParse = std::function<bool(const std::string& bytes, std::string& cause)>;
// A few words on what did read of a damaged file: "2 records read".
using PlayerFileWhatRead = std::function<std::string()>;

// Reads the file of kind at path and hands its bytes to parse, as the rule
// above says. whatRead is asked only for the warning of a damaged file.
PlayerFileState readPlayerFile(const PlayerFileKind& kind, const std::string& path, const PlayerFileParse& parse,
                               const PlayerFileWhatRead& whatRead);

// Replaces the file at path with bytes as state allows (see above). After a
// replacement state is Read; on failure the file at path stays as it was.
bool writePlayerFile(const PlayerFileKind& kind, const std::string& path, const std::string& bytes,
                     PlayerFileState& state);

// The writer itself, for files whose failures their owner reports (levels,
// pictures): the folder made where missing, then the file replaced
// atomically, never through a link. False with cause on failure.
bool replacePlayerFile(const std::string& path, const std::string& bytes, std::string& cause);
