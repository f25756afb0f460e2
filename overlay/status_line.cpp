#include "overlay/status_line.h"

#include <algorithm>

#include "overlay/text.h"

static constexpr float left = 20.0f;      // pixels; the HUD's left column starts here too
static constexpr float baseline = 12.0f;  // pixels above the window's bottom edge
static constexpr float scale = 0.3f;      // of the 48-pixel glyphs
static constexpr float smallestScale = 0.2f; // a line too long for the window shrinks no further
static const glm::vec4 grey(0.7f, 0.7f, 0.7f, 0.9f);
static const glm::vec4 backdrop(0.0f, 0.0f, 0.0f, 0.45f); // keeps the text readable over a busy track
static constexpr float margin = 5.0f; // pixels of backdrop around the text

// Space a line of the left column needs above the status line's baseline:
// the status line's glyphs, the other line's descenders at its scale, a gap.
static float clearance(float otherScale)
{
    return 48.0f * scale + 12.0f * otherScale + 4.0f;
}

std::optional<HudLine> statusLine(const std::string& text, const HudState& state)
{
    for (const HudLine& line : hudTextLines(state))
        if (line.x <= left && line.y < baseline + clearance(line.scale))
            return std::nullopt;
    // A long line (a notice about the autosave, say) shrinks to end inside the
    // window, down to a smallest readable size.
    const float room = static_cast<float>(state.width) - 2.0f * left;
    const float width = textRight(text, 0.0f, scale);
    const float fitted = width > room && width > 0.0f ? std::max(smallestScale, scale * room / width) : scale;
    return HudLine{text, left, baseline, fitted, grey};
}

void addStatusLine(OverlayList& list, const std::string& text, const HudState& state)
{
    const std::optional<HudLine> line = statusLine(text, state);
    if (!line)
        return;
    const float bottom = line->y - 12.0f * line->scale - margin;
    const float top = line->y + 36.0f * line->scale + margin; // the font's capitals rise about 36 of its 48 pixels
    list.items.push_back(OverlayRect{line->x - margin, bottom,
                                     inkRight(line->text, line->x, line->scale) - line->x + 2.0f * margin,
                                     top - bottom, backdrop});
    list.items.push_back(OverlayText{line->text, line->x, line->y, line->scale, line->color});
}
