#pragma once
// The graphics quality the player chose: High is the full frame, every pixel
// exact; Medium and Low trade pixels for frame rate on a software renderer.
// The frame plan of each is worked out in app/frame_plan.h.
#include <cstdint>
#include <string>

enum class Quality : uint8_t { High, Medium, Low };

inline constexpr Quality qualities[] = {Quality::High, Quality::Medium, Quality::Low};

// "High", "Medium", "Low": as the settings screen shows them.
const char* qualityName(Quality quality);

// "high", "medium", "low": as the command line and the settings file write them.
const char* qualityWord(Quality quality);

// Reads a word written by qualityWord; false, leaving quality as it was, for any other text.
bool parseQuality(const std::string& word, Quality& quality);
