/*
 * Turns the records into JSON text and back, and passes both through the player-file store.
 * Loading runs the bytes through parseJson and then readRecords, which checks entry by entry,
 * keeps the good ones and reports the first fault. Saving builds the text by hand rather than with
 * the JSON writer, so that a float gets its shortest form and the keys come in map order. The
 * state that loadRecords returns is the one saveRecords takes.
 */
#include "app/race_records.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/data_folders.h"
#include "platform/player_file.h"
#include "track/json_file.h"

std::string recordsPath() { return playerDataFolder() + recordsFileKind.name; }

static bool fail(std::string& cause, const std::string& text)
{
    cause = text;
    return false;
}

// Valid UTF-8 without NUL bytes: what a key must be to be written back as
// itself (the JSON writer would turn others into the same escaped text).
static bool validKey(const std::string& key)
{
    size_t i = 0;
    while (i < key.size()) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        int more = 0;
        unsigned int point = 0;
        if (c == 0)
            return false;
        if (c < 0x80) {
            i += 1;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            more = 1, point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, point = c & 0x07;
        } else {
            return false;
        }
        // The whole sequence must lie inside the key: with i at 3 and more at 2 the key needs at
        // least 6 bytes, or the loop below would read past its end.
        if (i + static_cast<size_t>(more) >= key.size())
            return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned char next = static_cast<unsigned char>(key[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each number of continuation bytes, indexed by more.
        // It turns away overlong forms: C0 80 gives more 1 and point 0, which is below 0x80. The
        // other two tests refuse points beyond Unicode's range and the surrogates, which UTF-8 may
        // not encode.
        static const unsigned int smallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < smallest[more] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

// The entries of one member of the records ("tracks" or "laps") whose keys
// are valid text and whose values are seconds: positive, or zero too when
// zeroCounts. Returns false, with the first fault in cause, when any is not.
static bool readSeconds(const Json::Value& member, const char* name, const char* keyFault, bool zeroCounts,
                        std::map<std::string, float>& seconds, std::string& cause)
{
    bool clean = true;
    // Notes the first fault and leaves later ones out of cause; the loop carries on, so good
    // entries after a bad one are still read.
    auto skip = [&](const std::string& text) {
        if (clean)
            cause = text;
        clean = false;
    };
    for (const std::string& key : member.getMemberNames()) {
        if (!validKey(key)) {
            skip(keyFault);
            continue;
        }
        const Json::Value& value = member[key];
        // NAN stands for a value that is no number, so the isfinite test below refuses it too.
        const float time = value.isNumeric() ? value.asFloat() : NAN;
        if (!std::isfinite(time) || time < 0.0f || (time == 0.0f && !zeroCounts)) {
            skip(std::string(name) + "[" + Json::valueToQuotedString(key.c_str()) + "] is not a number of seconds");
            continue;
        }
        seconds[key] = time;
    }
    return clean;
}

bool readRecords(const Json::Value& root, RaceRecords& records, std::string& cause)
{
    records.best.clear();
    records.bestLap.clear();
    if (!root.isObject())
        return fail(cause, "the document is not a JSON object");
    const Json::Value& tracks = root["tracks"];
    if (!tracks.isObject())
        return fail(cause, "\"tracks\" is not an object");
    bool clean = readSeconds(tracks, "tracks", "a track key is not valid text", true, records.best, cause);
    if (!root.isMember("laps"))
        return clean;
    const Json::Value& laps = root["laps"];
    if (!laps.isObject())
        return clean ? fail(cause, "\"laps\" is not an object") : false;
    // Kept apart from cause, which may already hold a fault from the tracks. In the condition
    // below readSeconds stands before clean because it must run, and fill bestLap, even when the
    // tracks had a fault.
    std::string lapCause;
    if (!readSeconds(laps, "laps", "a lap's track key is not valid text", false, records.bestLap, lapCause) && clean)
        return fail(cause, lapCause);
    return clean;
}

// The shortest decimal text that reads back as exactly this float.
static std::string shortestText(float value)
{
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating NUL, so end.ptr is what marks the end of the text.
    return std::string(text, end.ptr);
}

// One member of the records: "\t\"name\" : {}" or its entries, one a line.
static std::string secondsText(const char* name, const std::map<std::string, float>& seconds)
{
    std::string text = std::string("\t\"") + name + "\" : ";
    if (seconds.empty())
        return text + "{}";
    text += "\n\t{\n";
    size_t written = 0;
    for (const auto& [key, time] : seconds) {
        text += "\t\t" + Json::valueToQuotedString(key.c_str()) + " : " + shortestText(time);
        // The count includes the entry just written: of two entries the first gives 1 < 2 and a
        // comma, the second 2 < 2 and none, as JSON allows no comma after the last.
        text += ++written < seconds.size() ? ",\n" : "\n";
    }
    return text + "\t}";
}

std::string recordsText(const RaceRecords& records)
{
    std::string text = "{\n" + secondsText("tracks", records.best);
    if (!records.bestLap.empty())
        text += ",\n" + secondsText("laps", records.bestLap);
    return text + "\n}\n";
}

PlayerFileState loadRecords(const std::string& path, RaceRecords& records)
{
    // Emptied here as well, since bytes that do not parse never reach readRecords.
    records.best.clear();
    records.bestLap.clear();
    const auto parse = [&](const std::string& bytes, std::string& cause) {
        Json::Value root;
        std::istringstream in(bytes);
        return parseJson(in, root, cause) && readRecords(root, records, cause);
    };
    const auto whatRead = [&] {
        return std::to_string(records.best.size()) + (records.best.size() == 1 ? " record" : " records") + " read";
    };
    return readPlayerFile(recordsFileKind, path, parse, whatRead);
}

bool saveRecords(const std::string& path, const RaceRecords& records, PlayerFileState& state)
{
    return writePlayerFile(recordsFileKind, path, recordsText(records), state);
}
