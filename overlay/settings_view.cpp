/*
 * Turns a SettingsView into plain rectangles and text lines, which addSettings then copies into
 * the overlay list. layoutSettings works downwards from the top of the panel, moving y by one row
 * at a time, and records where the shown rows and the bar ended up so that a mouse handler can
 * test against the same places. It keeps no state: scrolling and selection come in with the view.
 */
#include "overlay/settings_view.h"

#include <algorithm>

static constexpr float rowHeight = 34.0f;       // pixels per row of the list
static constexpr float headerHeight = 100.0f;   // the title's band
static constexpr float footerHeight = 90.0f;    // the two lines at the foot
static constexpr float margin = 30.0f;          // between the window's edge and the panel
static constexpr float rowScale = 0.42f;
static constexpr float footScale = 0.36f;

static const glm::vec4 shade(0.0f, 0.0f, 0.0f, 0.55f);        // over the whole frame
static const glm::vec4 panel(0.06f, 0.07f, 0.1f, 0.9f);
static const glm::vec4 lit(0.95f, 0.7f, 0.1f, 0.35f);          // the selected row
static const glm::vec4 barTrack(0.3f, 0.3f, 0.3f, 1.0f);
static const glm::vec4 barFill(0.95f, 0.7f, 0.1f, 1.0f);
static const glm::vec4 white(0.95f, 0.95f, 0.95f, 1.0f);
static const glm::vec4 grey(0.7f, 0.7f, 0.7f, 1.0f);
static const glm::vec4 yellow(1.0f, 0.85f, 0.2f, 1.0f);

int settingsRowsShown(int height)
{
    const float room = static_cast<float>(height) - 2.0f * margin - headerHeight - footerHeight;
    // A window 720 high leaves 720 - 60 - 100 - 90 = 470 pixels, and 470 / 34 gives 13 whole rows.
    return std::max(1, static_cast<int>(room / rowHeight));
}

SettingsLayout layoutSettings(const SettingsView& view)
{
    SettingsLayout layout;
    const float w = static_cast<float>(view.width), h = static_cast<float>(view.height);
    const float panelWidth = std::min(960.0f, w - 2.0f * margin);
    const float left = (w - panelWidth) * 0.5f;
    layout.rects.push_back({0.0f, 0.0f, w, h, shade});
    layout.rects.push_back({left, margin, panelWidth, h - 2.0f * margin, panel});

    const float top = h - margin;
    layout.lines.push_back({view.title, left + margin, top - 60.0f, 0.8f, white});

    const int shown = settingsRowsShown(view.height);
    const int count = static_cast<int>(view.rows.size());
    const float valueX = left + panelWidth * 0.58f;
    float y = top - headerHeight;
    // firstShown is used as given and must not be negative, since row indexes the vector. A
    // selected row outside this range is not scrolled into view here.
    for (int row = view.firstShown; row < count && row < view.firstShown + shown; ++row) {
        const SettingsRowView& r = view.rows[static_cast<size_t>(row)];
        const SettingsRect area{left + 10.0f, y - rowHeight, panelWidth - 20.0f, rowHeight, lit};
        if (row == view.selected)
            layout.rects.push_back(area);
        // These two lists grow together, so entry k of one belongs to entry k of the other.
        layout.shownRows.push_back(row);
        layout.rowAreas.push_back(area);
        const float baseline = y - rowHeight + 10.0f;
        const bool selected = row == view.selected;
        layout.lines.push_back({r.label, left + margin, baseline, rowScale, selected ? yellow : white});
        const std::string value = selected && view.waiting ? "press a key..." : r.value;
        float valueLeft = valueX;
        // A bar of 0 still draws its empty track; a negative one draws nothing and leaves the
        // value at valueX. A bar of 0.25 fills 50 of the 200 pixels.
        if (r.bar >= 0.0f) {
            const SettingsRect track{valueX, baseline, 200.0f, 14.0f, barTrack};
            layout.rects.push_back(track);
            layout.rects.push_back({valueX, baseline, 200.0f * std::clamp(r.bar, 0.0f, 1.0f), 14.0f, barFill});
            // Taller than the 14-pixel track drawn, so the whole height of the row counts as the
            // bar. There is one such field, so the last shown row with a bar sets it.
            layout.bar = {valueX, y - rowHeight, 200.0f, rowHeight, barTrack};
            valueLeft += 220.0f;
        }
        layout.lines.push_back({value, valueLeft, baseline, rowScale, selected ? yellow : grey});
        y -= rowHeight;
    }
    if (view.firstShown > 0)
        layout.lines.push_back({"more above", left + panelWidth - 170.0f, top - 60.0f, footScale, grey});
    // y is now the bottom of the last row drawn. In a window 720 high with 13 rows that is 690 -
    // 100 - 442 = 148, which puts this note at 124, above the message at 80 and the hint at 45.
    if (view.firstShown + shown < count)
        layout.lines.push_back({"more below", left + panelWidth - 170.0f, y - 24.0f, footScale, grey});

    const float foot = margin + footerHeight;
    if (!view.message.empty())
        layout.lines.push_back({view.message, left + margin, foot - 40.0f, footScale, yellow});
    layout.lines.push_back({view.hint, left + margin, foot - 75.0f, footScale, grey});
    return layout;
}

void addSettings(OverlayList& list, const SettingsLayout& layout)
{
    for (const SettingsRect& rect : layout.rects)
        list.items.push_back(OverlayRect{rect.x, rect.y, rect.w, rect.h, rect.color});
    for (const HudLine& line : layout.lines)
        list.items.push_back(OverlayText{line.text, line.x, line.y, line.scale, line.color});
}
