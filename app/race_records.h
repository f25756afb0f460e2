#pragma once
// The best score of every track raced: "best_times.json" in the folder of
// the level files, one number of seconds survived per track key (see
// track/track_identity.h):
//   { "tracks" : { "<key>" : <seconds>, ... } }
// Read once, replaced whole whenever a race sets a new record.
#include <map>
#include <string>

#include <json/json.h>

struct RaceRecords {
    std::map<std::string, float> best; // track key to seconds survived, longer is better
};

// "Assets/best_times.json".
std::string recordsPath();

// Reads a records document: an object whose "tracks" member is an object of
// finite, non-negative numbers. Anything else fails with a one-line cause
// ("tracks[\"a-1\"] is not a number of seconds"); records is then left empty.
bool readRecords(const Json::Value& root, RaceRecords& records, std::string& cause);

// The document for the records: tab indentation, keys in order, each score
// in the fewest digits that read back as the same float; a final line end.
std::string recordsText(const RaceRecords& records);

enum class RecordsFile { Missing, Read, Damaged };

// Reads the records file at path. A missing file gives no records, silently;
// a damaged one (unreadable, not JSON, not of the shape above) gives no
// records and one warning line on standard error, and stays on disk as it is.
RecordsFile loadRecords(const std::string& path, RaceRecords& records);

// Replaces the file at path with the records (see platform/replace_file.h).
// On failure one line on standard error says so, and the previous file and
// the records in memory stay as they were.
bool saveRecords(const std::string& path, const RaceRecords& records);
