#pragma once
// The best score of every track raced: "best_times.json" in the folder of
// the level files, one number of seconds survived per track key (see
// track/track_identity.h), and the best lap of every closed circuit lapped:
//   { "tracks" : { "<key>" : <seconds>, ... }, "laps" : { "<key>" : <seconds>, ... } }
// "laps" is written only once a lap has been counted, so files of players
// who never lapped read and write as they always have. Read once, replaced
// whole whenever a race sets a new record or a new best lap.
#include <map>
#include <string>

#include <json/json.h>

#include "platform/player_file.h"

struct RaceRecords {
    std::map<std::string, float> best;    // track key to seconds survived, longer is better
    std::map<std::string, float> bestLap; // track key to seconds of a lap, shorter is better
};

// "best_times.json" in the player's data folder (platform/data_folders.h):
// "Assets/best_times.json" from a checkout.
std::string recordsPath();

// Reads a records document: an object whose "tracks" member is an object of
// finite, non-negative numbers, keyed by valid UTF-8 text without NUL bytes,
// and whose "laps" member, when there is one, is an object of finite,
// positive numbers keyed the same way. A document without "tracks" gives no
// records; a "laps" that is not an object gives no best laps; an entry that
// breaks the rule is skipped and the others are kept. Either way the result is false
// and cause names the first fault in one line ("tracks[\"a-1\"] is not a
// number of seconds").
bool readRecords(const Json::Value& root, RaceRecords& records, std::string& cause);

// The document for the records: tab indentation, keys in order, each score
// in the fewest digits that read back as the same float; a final line end.
std::string recordsText(const RaceRecords& records);

// Reads the records file at path as the player-file store reads
// (platform/player_file.h): a missing file gives no records, silently; any
// other file that does not read cleanly gives the records that did read and
// one warning line on standard error, and stays on disk as it is.
PlayerFileState loadRecords(const std::string& path, RaceRecords& records);

// Replaces the file at path with the records as the store writes, as state
// allows: a damaged file kept aside first, an unopenable one never replaced.
bool saveRecords(const std::string& path, const RaceRecords& records, PlayerFileState& state);
