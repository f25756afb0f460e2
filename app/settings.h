#pragma once
// The player's settings, kept for the next start in "settings.json" beside
// the records (app/race_records.h):
//   { "muted" : false, "volume" : 80 }
// volume: per cent, 0 to 100; muted: the sound is off. Members the game does
// not know (settings of a later version, say) are kept as they are when the
// file is written back. Read once at start-up, replaced whole (through
// platform/replace_file.h) whenever a setting changes.
#include <string>

#include <json/json.h>

#include "app/race_records.h"
#include "audio/sound_mix.h"

// The file as it was read, for writing it back.
struct SettingsFile {
    Json::Value document{Json::objectValue}; // every member read, known or not
    RecordsFile state = RecordsFile::Missing; // what the file was found to be (the records' rules)
    bool saveFailed = false;                  // a failed save has been reported
};

// "settings.json" in the player's data folder: "Assets/settings.json" from a checkout.
std::string settingsPath();

// Reads the settings from a parsed document: an object whose "volume" is a
// number from 0 to 100 (rounded to a whole per cent) and whose "muted" is
// true or false, either of them missing for its default. A member that
// breaks the rule keeps the default and the result is false, with cause
// naming the first fault ("\"volume\" is not a number from 0 to 100").
bool readSettings(const Json::Value& root, SoundSetting& setting, std::string& cause);

// The document with the setting written into it: tab indentation, members in
// order, a final line end.
std::string settingsText(Json::Value document, const SoundSetting& setting);

// Reads the settings file at path (a regular file of at most
// recordsFileLimit bytes). A missing file gives the defaults, silently; one
// that cannot be opened, or is damaged, gives one warning line on standard
// error and the settings that did read (defaults for the rest).
SoundSetting loadSettings(const std::string& path, SettingsFile& file);

// Writes setting into the file at path, keeping its other members, as the
// records are written: a damaged file is first kept as
// "settings.damaged.json" beside it, one that cannot be opened is never
// replaced. Only the first failure of a run says so, in one line on standard
// error: the volume keys do not fill the console. After a replacement the
// state is Read.
bool saveSettings(const std::string& path, const SoundSetting& setting, SettingsFile& file);
