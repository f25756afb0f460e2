#pragma once
// JSON documents written inline in tests, parsed the way the track reads its files.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "track/json_file.h"

// The document in text; a parse failure fails the calling test with the reader's message.
inline Json::Value parsed(const std::string& text)
{
    std::istringstream in(text);
    Json::Value root;
    std::string error;
    EXPECT_TRUE(parseJson(in, root, error)) << error;
    return root;
}
