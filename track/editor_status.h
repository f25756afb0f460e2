#pragma once
// The editor's status line: the selected tile, its rotation and the hovered
// cell, the number of placed tiles, and whether the level is saved.
#include <string>

class Track;

// A short message that the status line shows for a few seconds, such as
// "saved to level_new.json".
struct EditorNotice {
    std::string text;
    double until = 0.0; // seconds on the game clock

    void show(std::string message, double now);
    bool showing(double now) const { return !text.empty() && now < until; }
};

// "<tile> @ <x>,<z>, <rotation>R | <n> tiles" as in the placing line, then
// " | " and the notice while it shows, else " | unsaved changes" while the
// level differs from the one last saved or loaded. now: the game clock, seconds.
std::string editorStatusText(const Track& track, double now);
