#include "app/settings.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/data_folders.h"
#include "platform/read_file.h"
#include "platform/replace_file.h"
#include "track/json_file.h"

static const char* const settingsFile = "settings.json";

std::string settingsPath() { return playerDataFolder() + settingsFile; }

bool readSettings(const Json::Value& root, SoundSetting& setting, std::string& cause)
{
    setting = SoundSetting{};
    if (!root.isObject()) {
        cause = "the document is not a JSON object";
        return false;
    }
    bool clean = true;
    auto fault = [&](const std::string& text) {
        if (clean)
            cause = text;
        clean = false;
    };
    if (root.isMember("volume")) {
        const Json::Value& volume = root["volume"];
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
    return clean;
}

std::string settingsText(Json::Value document, const SoundSetting& setting)
{
    if (!document.isObject())
        document = Json::Value(Json::objectValue);
    document["volume"] = setting.volume;
    document["muted"] = setting.muted;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "\t";
    return Json::writeString(writer, document) + "\n";
}

SoundSetting loadSettings(const std::string& path, SettingsFile& file)
{
    file = SettingsFile{};
    SoundSetting setting;
    std::string content, cause;
    const ReadResult read = readWholeFile(path, recordsFileLimit, content, cause);
    std::error_code error;
    if (read == ReadResult::CannotOpen && !std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return setting;
    if (read == ReadResult::CannotOpen || read == ReadResult::NotRegular) {
        std::cerr << "Warning: the settings file " << path << " cannot be read (" << cause
                  << "): playing with the default settings; it is never replaced" << std::endl;
        file.state = RecordsFile::Unopenable;
        return setting;
    }
    Json::Value root;
    std::istringstream in(content);
    if (read == ReadResult::Read && parseJson(in, root, cause)) {
        if (root.isObject())
            file.document = root;
        if (readSettings(root, setting, cause)) {
            file.state = RecordsFile::Read;
            return setting;
        }
    }
    std::cerr << "Warning: the settings file " << path << " is damaged (" << cause
              << "): the defaults stand in for what did not read; it is kept as " << damagedRecordsPath(path)
              << " when the settings are saved" << std::endl;
    file.state = RecordsFile::Damaged;
    return setting;
}

// One line for the first failure of the run.
static bool saveFailure(SettingsFile& file, const std::string& line)
{
    if (!file.saveFailed)
        std::cerr << line << std::endl;
    file.saveFailed = true;
    return false;
}

bool saveSettings(const std::string& path, const SoundSetting& setting, SettingsFile& file)
{
    if (file.state == RecordsFile::Unopenable)
        return saveFailure(file, "Not saving the settings: " + path + " cannot be read and is left as it is");
    if (file.state == RecordsFile::Damaged) {
        const std::string kept = damagedRecordsPath(path);
        std::error_code error;
        std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            return saveFailure(file, "Failed to keep the damaged settings as " + kept + ": " + error.message() +
                                         "; the settings are not saved");
        std::cout << "The damaged settings file is kept as " << kept << std::endl;
    }
    std::string cause;
    if (!replaceFile(path, settingsText(file.document, setting), cause))
        return saveFailure(file, "Failed to save settings " + path + ": " + cause);
    file.state = RecordsFile::Read;
    return true;
}
