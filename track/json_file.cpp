/*
 * Turns JSON text into a value tree, and single values of that tree into strings and floats,
 * reporting failure through a bool and an error string. parseJsonFile loads the whole file into
 * memory first, then hands it to parseJson as a string stream.
 */
#include "track/json_file.h"

#include <sstream>

#include "platform/fatal.h"
#include "platform/read_file.h"

bool parseJson(std::istream& in, Json::Value& root, std::string& error)
{
    Json::CharReaderBuilder builder;
    std::string messages;
    try {
        if (Json::parseFromStream(builder, in, &root, &messages))
            return true;
    } catch (const Json::Exception& exception) {
        // The reader throws instead of reporting for a document nested deeper
        // than its limit of 1000 levels.
        error = oneLine(exception.what());
        return false;
    }
    error = oneLine(messages);
    return false;
}

bool parseJsonFile(const std::string& path, Json::Value& root, std::string& error, size_t limit)
{
    std::string content;
    if (readWholeFile(path, limit, content, error) != ReadResult::Read)
        return false;
    std::istringstream in(std::move(content));
    return parseJson(in, root, error);
}

bool readText(const Json::Value& value, std::string& text, std::string& error)
{
    // The library's const member lookup yields null for an absent key, so a missing member reads
    // the same as an explicit null.
    if (value.isNull())
        text.clear();
    else if (value.isBool())
        text = value.asBool() ? "true" : "false";
    else if (value.isString())
        text = value.asString();
    else {
        error = "Type is not convertible to string";
        return false;
    }
    return true;
}

bool readNumber(const Json::Value& value, float& number, std::string& error)
{
    if (value.isNull())
        number = 0.0f;
    else if (value.isBool())
        number = value.asBool() ? 1.0f : 0.0f;
    else if (value.isNumeric())
        number = value.asFloat();
    else {
        // number keeps whatever the caller had in it on this path.
        error = "Type is not convertible to float";
        return false;
    }
    return true;
}
