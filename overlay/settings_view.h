#pragma once
// The settings screen as it is drawn: a dark panel over the whole frame with
// its title, a scrolling list of rows (a label and a value; the volume with
// a bar), the selected row lit, and two lines at the foot (what the last
// change did or what the screen waits for, and the keys that drive it).
// Laid out without drawing, so that tests and the mouse read the same places
// the player sees. HUD pixels: origin bottom-left, y up.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "overlay/hud_text.h"
#include "render/overlay_list.h"

struct SettingsRowView {
    std::string label;
    std::string value;
    float bar = -1.0f; // 0 to 1: a bar filled that far in place of nothing; negative: no bar
};

struct SettingsView {
    int width = 0, height = 0; // window, pixels
    std::string title;
    std::vector<SettingsRowView> rows;
    int selected = 0;        // row index
    int firstShown = 0;      // the row at the top of the list
    bool waiting = false;    // the selected row waits for a key (its value blinks to "...")
    std::string message;     // the foot's first line; may be empty
    std::string hint;        // the foot's second line
};

struct SettingsRect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    glm::vec4 color{0.0f};

    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct SettingsLayout {
    std::vector<SettingsRect> rects;  // in drawing order, under the text
    std::vector<HudLine> lines;
    std::vector<int> shownRows;        // the row of each rowArea, top to bottom
    std::vector<SettingsRect> rowAreas; // where each shown row takes a click
    SettingsRect bar;                  // the volume bar's track when shown (w 0 otherwise)
};

// How many rows the list shows in a window height pixels tall (at least 1).
int settingsRowsShown(int height);
SettingsLayout layoutSettings(const SettingsView& view);
// Adds the layout to list: its rectangles, then its lines over them.
void addSettings(OverlayList& list, const SettingsLayout& layout);
