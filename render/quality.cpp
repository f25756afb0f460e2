/*
 * Turns quality settings into words and back; parseQuality compares with qualityWord's own output,
 * so the two agree, and the match is exact, capitals included.
 */
#include "render/quality.h"

const char* qualityName(Quality quality)
{
    switch (quality) {
    case Quality::High: return "High";
    case Quality::Medium: return "Medium";
    case Quality::Low: return "Low";
    }
    // Reached only by a value that is none of the enumerators.
    return "High";
}

const char* qualityWord(Quality quality)
{
    switch (quality) {
    case Quality::High: return "high";
    case Quality::Medium: return "medium";
    case Quality::Low: return "low";
    }
    return "high";
}

bool parseQuality(const std::string& word, Quality& quality)
{
    for (Quality q : qualities)
        if (word == qualityWord(q)) {
            quality = q;
            return true;
        }
    return false;
}
