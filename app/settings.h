#pragma once
// The player's settings, kept for the next start in "settings.json" beside
// the records (app/race_records.h):
//   { "muted" : false, "volume" : 80, "quality" : "low",
//     "fullscreen" : false, "width" : 1280, "height" : 768,
//     "keys" : { "struggle" : [ "O" ], "remove_tile" : [ "Delete", "X" ] } }
// volume: per cent, 0 to 100; muted: the sound is off; quality: "high",
// "medium" or "low"; fullscreen, width and height: the window the game
// opens (each side 1 to 16384 pixels); keys: the bindings the player changed,
// by action word (platform/action_names.h), one key name (keyName) per chord
// of the action, its modifiers as the default table has them. The sound is
// always written; the other members once they differ from their defaults
// or the file has them. Members the game does
// not know (settings of a later version, say) are kept as they are when the
// file is written back. Read once at start-up, replaced whole (through the
// player-file store, platform/player_file.h) whenever a setting changes.
#include <string>

#include <json/json.h>

#include <vector>

#include "audio/sound_mix.h"
#include "platform/key_table.h"
#include "platform/player_file.h"
#include "render/quality.h"

// The window the game opens without arguments on the command line.
struct WindowSetting {
    bool fullScreen = false;
    int32_t width = 1280;  // pixels, the window's size when it is not full screen
    int32_t height = 768;

    bool operator==(const WindowSetting&) const = default;
};

// An action whose keys the player changed: one key code per chord, in order.
struct KeyChoice {
    Action action = Action::Count;
    std::vector<int> codes;

    bool operator==(const KeyChoice&) const = default;
};

// Every setting the file keeps.
struct PlayerSettings {
    SoundSetting sound;
    Quality quality = Quality::High;
    WindowSetting window;
    std::vector<KeyChoice> keys; // in the key table's order

    bool operator==(const PlayerSettings&) const = default;
};

// The bindings of the key table that differ from the defaults.
std::vector<KeyChoice> keyChoicesOfTable();
// The key table at the defaults with choices made; false, leaving the
// defaults, when they do not fit (two actions of one mode on one key).
bool applyKeyChoices(const std::vector<KeyChoice>& choices);

// The file as it was read, for writing it back.
struct SettingsFile {
    Json::Value document{Json::objectValue};            // every member read, known or not
    PlayerFileState state = PlayerFileState::Missing;   // what the file was found to be
};

// "settings.json" in the player's data folder: "Assets/settings.json" from a checkout.
std::string settingsPath();

// Reads the settings from a parsed document: an object whose "volume" is a
// number from 0 to 100 (rounded to a whole per cent) and whose "muted" is
// true or false, either of them missing for its default. A member that
// breaks the rule keeps the default and the result is false, with cause
// naming the first fault ("\"volume\" is not a number from 0 to 100").
bool readSettings(const Json::Value& root, SoundSetting& setting, std::string& cause);
// Every setting the same way: a member that breaks its rule keeps its
// default (for "keys", every binding does), cause naming the first fault.
bool readAllSettings(const Json::Value& root, PlayerSettings& settings, std::string& cause);

// The document with the settings written into it: tab indentation, members
// in order, a final line end.
std::string allSettingsText(Json::Value document, const PlayerSettings& settings);

// Reads the settings file at path as the player-file store reads: a missing
// file gives the defaults, silently; one that cannot be opened, or is
// damaged, gives one warning line on standard error and the settings that
// did read (defaults for the rest).
PlayerSettings loadPlayerSettings(const std::string& path, SettingsFile& file);

// Writes the settings into the file at path, keeping its other members, as
// the store writes: a damaged file is first kept as "settings.damaged.json"
// beside it, one that cannot be opened is never replaced, every failure says
// so in one line. After a replacement the file's document is what was written.
bool saveAllSettings(const std::string& path, const PlayerSettings& settings, SettingsFile& file);
