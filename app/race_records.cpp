#include "app/race_records.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/data_folders.h"
#include "platform/read_file.h"
#include "platform/replace_file.h"
#include "track/json_file.h"

static const char* const recordsFile = "best_times.json";

std::string recordsPath() { return playerDataFolder() + recordsFile; }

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
        if (i + static_cast<size_t>(more) >= key.size())
            return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned char next = static_cast<unsigned char>(key[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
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

RecordsFile loadRecords(const std::string& path, RaceRecords& records)
{
    records.best.clear();
    records.bestLap.clear();
    std::string content, cause;
    const ReadResult read = readWholeFile(path, recordsFileLimit, content, cause);
    std::error_code error;
    if (read == ReadResult::CannotOpen && !std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return RecordsFile::Missing;
    if (read == ReadResult::CannotOpen || read == ReadResult::NotRegular) {
        std::cerr << "Warning: the best times file " << path << " cannot be read (" << cause
                  << "): racing without records; it is never replaced" << std::endl;
        return RecordsFile::Unopenable;
    }
    Json::Value root;
    std::istringstream in(content);
    if (read == ReadResult::Read && parseJson(in, root, cause) && readRecords(root, records, cause))
        return RecordsFile::Read;
    std::cerr << "Warning: the best times file " << path << " is damaged (" << cause << "): "
              << records.best.size() << (records.best.size() == 1 ? " record" : " records")
              << " read; it is kept as " << damagedRecordsPath(path) << " when a new record replaces it"
              << std::endl;
    return RecordsFile::Damaged;
}

std::string damagedRecordsPath(const std::string& path)
{
    const std::string suffix = ".json";
    const bool json = path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    return (json ? path.substr(0, path.size() - suffix.size()) : path) + ".damaged.json";
}

bool saveRecords(const std::string& path, const RaceRecords& records, RecordsFile& state)
{
    if (state == RecordsFile::Unopenable) {
        std::cerr << "Not saving the best times: " << path << " cannot be read and is left as it is" << std::endl;
        return false;
    }
    std::string cause;
    if (state == RecordsFile::Damaged) {
        const std::string kept = damagedRecordsPath(path);
        std::error_code error;
        std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            std::cerr << "Failed to keep the damaged best times as " << kept << ": " << error.message()
                      << "; the best times are not saved" << std::endl;
            return false;
        }
        std::cout << "The damaged best times file is kept as " << kept << std::endl;
    }
    if (replaceFile(path, recordsText(records), cause)) {
        state = RecordsFile::Read;
        return true;
    }
    std::cerr << "Failed to save best times " << path << ": " << cause << std::endl;
    return false;
}
