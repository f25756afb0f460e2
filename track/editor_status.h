#pragma once
// The editor's status line: the selected tile, its rotation and the hovered
// cell, the number of placed tiles, and whether the level is saved.
#include <string>

class Track;
struct TrackCheck;

// A short message that the status line shows for a few seconds, such as
// "saved to level_new.json".
struct EditorNotice {
    std::string text;
    double until = 0.0; // seconds on the game clock

    void show(std::string message, double now);
    bool showing(double now) const { return !text.empty() && now < until; }
};

// What the track check found: "circuit closed, lap 412 m" (metres, rounded),
// "open end at 3,4" (the cell where the road from the start stops, in cell
// units as the level file gives positions) or "no start line"; empty when
// nothing was checked.
std::string trackCheckText(const TrackCheck& check);

// "<tile> @ <x>,<z>, <rotation>R | <n> tiles" as in the placing line, then
// " | " and the track check's text when there is one, then " | " and the
// notice while it shows, else " | unsaved changes" while the level differs
// from the one last saved or loaded. now: the game clock, seconds.
std::string editorStatusText(const Track& track, double now);
