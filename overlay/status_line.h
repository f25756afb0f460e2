#pragma once
// The editor's status line: one small grey line of text at the bottom left
// of the window, under the HUD's left column (statistics and help page).
#include <optional>
#include <string>

#include "overlay/hud_text.h"
#include "render/overlay_list.h"

// The line for text, or nothing when a line of the left column in state
// reaches down to it (the help page of a low window): it never covers them.
// A line too long for the window's width is drawn smaller, down to two
// thirds of its size, so that it ends inside the window.
std::optional<HudLine> statusLine(const std::string& text, const HudState& state);

// Adds the line, when it shows, to list on a faint dark backdrop.
void addStatusLine(OverlayList& list, const std::string& text, const HudState& state);
