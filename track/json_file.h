#pragma once
// Reading the track's JSON files (catalogue and levels) without exceptions:
// every failure comes back as one line of text for the start-up message.
#include <istream>
#include <string>

#include <json/json.h>

// Parses a whole stream with the JSON library's default reader (comments
// allowed). On failure returns false and sets error to the reader's messages
// joined on one line ("* Line 1, Column 1 Syntax error: ..."), or its
// "Exceeded stackLimit in readValue()." for a document nested too deeply.
bool parseJson(std::istream& in, Json::Value& root, std::string& error);

// Reads (platform/read_file.h: a regular file of at most limit bytes) and
// parses a file; a file that cannot be opened gives "cannot open the file"
// as error, a FIFO or a device "it is not a regular file".
bool parseJsonFile(const std::string& path, Json::Value& root, std::string& error, size_t limit);

// Conversions as the track reads its files: null is "" or 0, true and false
// are "true"/"false" or 1/0. Anything else that is not a string (resp. a
// number) fails with "Type is not convertible to string" (resp. "... to float").
bool readText(const Json::Value& value, std::string& text, std::string& error);
bool readNumber(const Json::Value& value, float& number, std::string& error);
