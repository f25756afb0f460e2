/*
 * Turns the parsed catalogue document into parallel lists of files and names plus a name lookup,
 * stopping at the first error. The catalogue is filled as reading goes, so a failure leaves it
 * holding whatever was read before. The error text from readText gains the place where it arose.
 */
#include "track/catalogue.h"

#include "track/json_file.h"

std::string tileName(const std::string& fileName)
{
    return fileName.substr(0, fileName.find('.'));
}

// A missing (null) list reads as empty; anything else that is not an array is refused.
static bool isList(const Json::Value& value) { return value.isNull() || value.isArray(); }

static bool readModels(const Json::Value& models, Catalogue& catalogue, std::string& error)
{
    if (!isList(models)) {
        error = "\"models\" is not an array";
        return false;
    }
    for (Json::ArrayIndex i = 0; i < models.size(); ++i) {
        std::string file;
        if (!readText(models[i], file, error)) {
            error = "models[" + std::to_string(i) + "]: " + error;
            return false;
        }
        catalogue.files.push_back(file);
        catalogue.names.push_back(tileName(file));
        // The list position becomes the tile index, so it has to match the position of the entry
        // just pushed; that holds only if the catalogue came in empty.
        catalogue.nameTable[catalogue.names.back()] = static_cast<int32_t>(i);
    }
    return true;
}

bool readCatalogue(const Json::Value& root, Catalogue& catalogue, std::string& error)
{
    if (!root.isObject()) {
        error = "the catalogue is not a JSON object";
        return false;
    }
    if (!readText(root["folder"], catalogue.folder, error)) {
        error = "folder: " + error;
        return false;
    }
    if (!readModels(root["models"], catalogue, error))
        return false;
    const Json::Value& levels = root["levels"];
    if (!isList(levels)) {
        error = "\"levels\" is not an array";
        return false;
    }
    // On a const value, an index past the end yields null and inserts nothing.
    if (!readText(levels[0], catalogue.levelFile, error)) {
        error = "levels[0]: " + error;
        return false;
    }
    return true;
}
