#include "app/race_records.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "platform/assets.h"
#include "platform/replace_file.h"
#include "track/json_file.h"

static const char* const recordsFile = "best_times.json";

std::string recordsPath() { return assetRoot + recordsFile; }

static bool fail(std::string& cause, const std::string& text)
{
    cause = text;
    return false;
}

bool readRecords(const Json::Value& root, RaceRecords& records, std::string& cause)
{
    records.best.clear();
    if (!root.isObject())
        return fail(cause, "the document is not a JSON object");
    const Json::Value& tracks = root["tracks"];
    if (!tracks.isObject())
        return fail(cause, "\"tracks\" is not an object");
    for (const std::string& key : tracks.getMemberNames()) {
        const Json::Value& value = tracks[key];
        const float seconds = value.isNumeric() ? value.asFloat() : NAN;
        if (!std::isfinite(seconds) || seconds < 0.0f) {
            records.best.clear();
            return fail(cause, "tracks[" + Json::valueToQuotedString(key.c_str()) + "] is not a number of seconds");
        }
        records.best[key] = seconds;
    }
    return true;
}

// The shortest decimal text that reads back as exactly this float.
static std::string shortestText(float value)
{
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

std::string recordsText(const RaceRecords& records)
{
    if (records.best.empty())
        return "{\n\t\"tracks\" : {}\n}\n";
    std::string text = "{\n\t\"tracks\" : \n\t{\n";
    size_t written = 0;
    for (const auto& [key, seconds] : records.best) {
        text += "\t\t" + Json::valueToQuotedString(key.c_str()) + " : " + shortestText(seconds);
        text += ++written < records.best.size() ? ",\n" : "\n";
    }
    return text + "\t}\n}\n";
}

RecordsFile loadRecords(const std::string& path, RaceRecords& records)
{
    records.best.clear();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return RecordsFile::Missing;
    Json::Value root;
    std::string cause;
    if (std::filesystem::is_directory(path, error))
        cause = "it is a folder";
    else if (parseJsonFile(path, root, cause) && readRecords(root, records, cause))
        return RecordsFile::Read;
    std::cerr << "Warning: the best times file " << path << " is damaged (" << cause
              << "): racing without records; it is kept until a new record replaces it" << std::endl;
    return RecordsFile::Damaged;
}

bool saveRecords(const std::string& path, const RaceRecords& records)
{
    std::string cause;
    if (replaceFile(path, recordsText(records), cause))
        return true;
    std::cerr << "Failed to save best times " << path << ": " << cause << std::endl;
    return false;
}
