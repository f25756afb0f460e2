/*
 * Reads the player's settings from a JSON document, checks them member by member, and writes them
 * back into the document they came from. A bad member raises a fault but does not stop the others
 * from being read. Writing changes the members the game knows and leaves the rest, which is why
 * SettingsFile carries the document from the load to each save. Key bindings travel as differences
 * from the default table: keyChoicesOfTable collects them from the live table and applyKeyChoices
 * puts them in.
 */
#include "app/settings.h"

#include <cmath>
#include <sstream>

#include "platform/action_names.h"
#include "platform/data_folders.h"
#include "platform/player_file.h"
#include "track/json_file.h"

std::string settingsPath() { return playerDataFolder() + settingsFileKind.name; }

// The first fault of a read, kept for its warning.
struct Faults {
    // A reference to the caller's string, so the first fault reaches the caller without being
    // copied back.
    std::string& cause;
    bool clean = true;
    void operator()(const std::string& text)
    {
        if (clean)
            cause = text;
        clean = false;
    }
};

static void readSound(const Json::Value& root, SoundSetting& setting, Faults& fault)
{
    if (root.isMember("volume")) {
        const Json::Value& volume = root["volume"];
        // NAN fails both comparisons below, so a value that is no number takes the same fault as
        // one out of range.
        const double percent = volume.isNumeric() ? volume.asDouble() : NAN;
        if (percent >= 0.0 && percent <= 100.0)
            setting.volume = static_cast<int32_t>(std::lround(percent));
        else
            fault("\"volume\" is not a number from 0 to 100");
    }
    if (root.isMember("muted")) {
        if (root["muted"].isBool())
            setting.muted = root["muted"].asBool();
        else
            fault("\"muted\" is not true or false");
    }
}

bool readSettings(const Json::Value& root, SoundSetting& setting, std::string& cause)
{
    setting = SoundSetting{};
    if (!root.isObject()) {
        cause = "the document is not a JSON object";
        return false;
    }
    Faults fault{cause};
    readSound(root, setting, fault);
    return fault.clean;
}

// The largest window side the game opens, as on the command line.
static constexpr int32_t largestSide = 16384;

static void readWindow(const Json::Value& root, WindowSetting& window, Faults& fault)
{
    if (root.isMember("fullscreen")) {
        if (root["fullscreen"].isBool())
            window.fullScreen = root["fullscreen"].asBool();
        else
            fault("\"fullscreen\" is not true or false");
    }
    // Each name is paired with a pointer to its field, so both sides go through one check and a
    // bad width does not keep a good height from being read.
    for (const auto& [name, side] : {std::pair{"width", &window.width}, std::pair{"height", &window.height}}) {
        if (!root.isMember(name))
            continue;
        const Json::Value& value = root[name];
        // isIntegral also takes a real with a whole value, such as 1280.0. The range is tested as
        // a double before asInt, which throws on a number that does not fit an int.
        if (value.isIntegral() && value.asDouble() >= 1.0 && value.asDouble() <= largestSide)
            *side = value.asInt();
        else
            fault("\"" + std::string(name) + "\" is not a whole number of pixels from 1 to 16384");
    }
}

// One action's keys: as many names as it has chords, each a key that can be
// bound. The mouse's actions keep their buttons.
static bool readKeyChoice(const Binding& binding, const Json::Value& names, KeyChoice& choice)
{
    const Action action = binding.action;
    const std::vector<int> defaults = defaultKeyCodes(action);
    for (const Chord& chord : binding.chords)
        if (chord.device != Device::Key)
            return false;
    // Codes are matched to chords by position, so the list must have exactly one name for each
    // default code.
    if (!names.isArray() || names.size() != defaults.size())
        return false;
    choice = {action, {}};
    for (Json::ArrayIndex i = 0; i < names.size(); ++i) {
        int code = 0;
        if (!names[i].isString() || !parseKeyName(names[i].asString(), code))
            return false;
        // A default key is accepted in its own position even when keyBindable refuses it;
        // elsewhere it has to be bindable like the rest.
        if (code != defaults[i] && !keyBindable(code))
            return false;
        choice.codes.push_back(code);
    }
    return true;
}

static void readKeys(const Json::Value& root, std::vector<KeyChoice>& keys, Faults& fault)
{
    if (!root.isMember("keys"))
        return;
    const Json::Value& table = root["keys"];
    if (!table.isObject()) {
        fault("\"keys\" is not an object");
        return;
    }
    // Walking the default table rather than the file gives the choices in table order, and words
    // in "keys" that match no action are passed over without a fault.
    for (const Control& control : defaultKeyTable())
        for (const Binding& binding : control.bindings) {
            const char* word = actionWord(binding.action);
            if (!table.isMember(word))
                continue;
            KeyChoice choice;
            if (!readKeyChoice(binding, table[word], choice)) {
                // One bad list drops the choices already gathered as well, so the bindings are
                // taken together or not at all.
                keys.clear();
                fault("\"keys\" has no list of keys for \"" + std::string(word) + "\" that it can take");
                return;
            }
            // A list that spells out the defaults is no choice and is left out, as in
            // keyChoicesOfTable.
            if (choice.codes != defaultKeyCodes(binding.action))
                keys.push_back(choice);
        }
}

bool readAllSettings(const Json::Value& root, PlayerSettings& settings, std::string& cause)
{
    // Starts from the defaults, so a member that is missing leaves its default standing and raises
    // no fault.
    settings = PlayerSettings{};
    if (!root.isObject()) {
        cause = "the document is not a JSON object";
        return false;
    }
    Faults fault{cause};
    readSound(root, settings.sound, fault);
    if (root.isMember("quality")) {
        const Json::Value& quality = root["quality"];
        if (!quality.isString() || !parseQuality(quality.asString(), settings.quality))
            fault("\"quality\" is not \"high\", \"medium\" or \"low\"");
    }
    readWindow(root, settings.window, fault);
    readKeys(root, settings.keys, fault);
    return fault.clean;
}

std::vector<KeyChoice> keyChoicesOfTable()
{
    std::vector<KeyChoice> choices;
    for (const Control& control : keyTable())
        for (const Binding& binding : control.bindings) {
            // Only the chords' codes are compared and kept, not their modifiers.
            KeyChoice choice{binding.action, {}};
            for (const Chord& chord : binding.chords)
                choice.codes.push_back(chord.code);
            if (choice.codes != defaultKeyCodes(binding.action))
                choices.push_back(choice);
        }
    return choices;
}

bool applyKeyChoices(const std::vector<KeyChoice>& choices)
{
    std::vector<std::pair<Action, std::vector<int>>> codes;
    for (const KeyChoice& choice : choices)
        codes.emplace_back(choice.action, choice.codes);
    if (setKeyCodes(codes))
        return true;
    // Reached when setKeyCodes refuses the choices; the whole table then goes back to the
    // defaults, not just the clashing actions.
    resetKeyBindings();
    return false;
}

static std::string documentText(const Json::Value& document)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "\t";
    return Json::writeString(writer, document) + "\n";
}

static void writeSound(Json::Value& document, const SoundSetting& setting)
{
    if (!document.isObject())
        document = Json::Value(Json::objectValue);
    document["volume"] = setting.volume;
    document["muted"] = setting.muted;
}

// The key choices into the document's "keys": a known action at its default
// keys leaves it; members of actions the game does not know stay.
static void writeKeys(Json::Value& document, const std::vector<KeyChoice>& choices)
{
    // Returns before the lookup below, because indexing a non-const Json::Value adds the member
    // when it is absent.
    if (!document.isMember("keys") && choices.empty())
        return;
    Json::Value& keys = document["keys"];
    if (!keys.isObject())
        keys = Json::Value(Json::objectValue);
    // Clears the known actions first, so one that is back at its default does not keep its old
    // entry. The loop after this adds the present choices again.
    for (const Control& control : defaultKeyTable())
        for (const Binding& binding : control.bindings)
            keys.removeMember(actionWord(binding.action));
    for (const KeyChoice& choice : choices) {
        Json::Value names(Json::arrayValue);
        for (int code : choice.codes)
            names.append(keyName(code));
        keys[actionWord(choice.action)] = names;
    }
    // If "struggle" was the one entry and is now at its default, nothing is left and "keys" itself
    // goes.
    if (keys.empty())
        document.removeMember("keys");
}

static void writeSettings(Json::Value& document, const PlayerSettings& settings)
{
    writeSound(document, settings.sound);
    // The default is written when the file already has the member; otherwise a change from low
    // back to high would leave the old "low" in place.
    if (settings.quality != Quality::High || document.isMember("quality"))
        document["quality"] = qualityWord(settings.quality);
    const bool windowWritten =
        document.isMember("fullscreen") || document.isMember("width") || document.isMember("height");
    // The three window members are written together: a file with just a width gains the other two
    // at the next save.
    if (settings.window != WindowSetting{} || windowWritten) {
        document["fullscreen"] = settings.window.fullScreen;
        document["width"] = settings.window.width;
        document["height"] = settings.window.height;
    }
    writeKeys(document, settings.keys);
}

// Takes the document by value, so the caller's own is not changed.
std::string allSettingsText(Json::Value document, const PlayerSettings& settings)
{
    writeSettings(document, settings);
    return documentText(document);
}

PlayerSettings loadPlayerSettings(const std::string& path, SettingsFile& file)
{
    file = SettingsFile{};
    PlayerSettings settings;
    const auto parse = [&](const std::string& bytes, std::string& cause) {
        Json::Value root;
        std::istringstream in(bytes);
        if (!parseJson(in, root, cause))
            return false;
        // Kept before the settings are checked, so a document with a bad member still passes its
        // other members on to the next save. Bytes that do not parse, or a root that is no object,
        // leave the empty object set above.
        if (root.isObject())
            file.document = root;
        return readAllSettings(root, settings, cause);
    };
    file.state = readPlayerFile(settingsFileKind, path, parse,
                                [] { return std::string("the defaults stand in for what did not read"); });
    return settings;
}

bool saveAllSettings(const std::string& path, const PlayerSettings& settings, SettingsFile& file)
{
    // Works on a copy: when the write fails, file.document still holds what it held before, and it
    // takes the new content only after the store reports success.
    Json::Value document = file.document;
    writeSettings(document, settings);
    if (!writePlayerFile(settingsFileKind, path, documentText(document), file.state))
        return false;
    file.document = document;
    return true;
}
