/*
 * Lays out and hit-tests a scrolling grid of cards, then appends its rectangles, pictures and text
 * to an OverlayList. No scroll position is stored: libraryFirstRow works it out from the chosen
 * card, the card count and the window size. Drawing and libraryCardAt both go through it and
 * libraryCardRect, so a click finds the card seen there as long as both get the same values.
 */
#include "overlay/library_view.h"

#include <algorithm>

#include "overlay/text.h"

static constexpr float margin = 24.0f;       // pixels around the grid
static constexpr float headingSpace = 70.0f; // above the grid
static constexpr float footerSpace = 44.0f;  // below it
static constexpr float cardWidth = 272.0f;
static constexpr float cardHeight = 262.0f;
static constexpr float pictureWidth = 256.0f; // the thumbnail's own size
static constexpr float pictureHeight = 160.0f;
static constexpr float pad = 8.0f;

static const glm::vec4 backdrop(0.08f, 0.1f, 0.14f, 1.0f);
static const glm::vec4 cardColour(0.16f, 0.19f, 0.25f, 1.0f);
static const glm::vec4 chosenColour(0.95f, 0.65f, 0.15f, 1.0f);
static const glm::vec4 white(1.0f);
static const glm::vec4 grey(0.72f, 0.75f, 0.8f, 1.0f);
static const glm::vec4 unreadableColour(0.95f, 0.45f, 0.4f, 1.0f);
static const glm::vec4 boxColour(0.05f, 0.06f, 0.08f, 0.96f);

int libraryColumns(int width)
{
    // The cast drops a card that fits only in part: a window 1280 wide gives 1232 / 272 = 4.5, so
    // 4 columns. The floor of 1 also keeps the divisions by columns valid in a narrow window.
    return std::max(1, static_cast<int>((static_cast<float>(width) - 2.0f * margin) / cardWidth));
}

static int visibleRows(int height)
{
    return std::max(1, static_cast<int>((static_cast<float>(height) - headingSpace - footerSpace) / cardHeight));
}

int libraryFirstRow(int chosen, int cardCount, int width, int height)
{
    const int columns = libraryColumns(width);
    const int rows = visibleRows(height);
    // Rounds up so that a part-filled last row counts: 14 cards in 4 columns give 17 / 4 = 4 rows.
    const int totalRows = (cardCount + columns - 1) / columns;
    const int chosenRow = std::max(0, chosen) / columns;
    // Puts the chosen row at the bottom of the view unless the clamp stops it: row 2 with 2 rows
    // visible starts the view at row 1. The inner max keeps the upper bound from dropping below 0
    // when all the rows fit.
    return std::clamp(chosenRow - rows + 1, 0, std::max(0, totalRows - rows));
}

CardRect libraryCardRect(int index, int firstRow, int width, int height)
{
    const int columns = libraryColumns(width);
    const int row = index / columns - firstRow;
    if (row < 0 || row >= visibleRows(height))
        return {};
    const float x = margin + static_cast<float>(index % columns) * cardWidth;
    const float top = static_cast<float>(height) - headingSpace - static_cast<float>(row) * cardHeight;
    // The pad comes off the right and bottom of the cell, so a 272 by 262 cell holds a 264 by 254
    // card and neighbours stay 8 pixels apart.
    return {x, top - cardHeight + pad, cardWidth - pad, cardHeight - pad};
}

int libraryCardAt(float x, float y, int cardCount, int chosen, int width, int height)
{
    const int firstRow = libraryFirstRow(chosen, cardCount, width, height);
    for (int i = 0; i < cardCount; ++i) {
        const CardRect r = libraryCardRect(i, firstRow, width, height);
        // The far edges are excluded, and a point in the gap between cards matches none.
        if (r.h > 0.0f && x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)
            return i;
    }
    return -1;
}

static void fill(OverlayList& list, float x, float y, float w, float h, const glm::vec4& colour)
{
    list.items.push_back(OverlayRect{x, y, w, h, colour});
}

static void text(OverlayList& list, const std::string& line, float x, float y, float scale, const glm::vec4& colour)
{
    list.items.push_back(OverlayText{line, x, y, scale, colour});
}

static void addCard(OverlayList& list, const LibraryCard& card, const CardRect& r, bool chosen)
{
    // The frame is a larger rectangle put in first; the card then covers all but a 3-pixel rim.
    if (chosen)
        fill(list, r.x - 3.0f, r.y - 3.0f, r.w + 6.0f, r.h + 6.0f, chosenColour);
    fill(list, r.x, r.y, r.w, r.h, cardColour);
    const float px = r.x + (r.w - pictureWidth) * 0.5f;
    const float py = r.y + r.h - pad - pictureHeight;
    if (card.picture != 0)
        list.items.push_back(OverlayPicture{card.picture, px, py, pictureWidth, pictureHeight});
    else
        fill(list, px, py, pictureWidth, pictureHeight, glm::vec4(0.1f, 0.12f, 0.16f, 1.0f));
    // With this spacing the name sits 64 pixels above the card's bottom edge and the lines under
    // it at 45, 26 and 7, so three lines fit.
    float y = py - 22.0f;
    text(list, card.name + (card.shipped ? "  (shipped)" : ""), r.x + pad, y, 0.38f, card.readable ? white : unreadableColour);
    for (const std::string& line : card.lines) {
        y -= 19.0f;
        text(list, line, r.x + pad, y, 0.3f, card.readable ? grey : unreadableColour);
    }
}

static void addBox(OverlayList& list, const LibraryView& view)
{
    float wide = 0.0f;
    for (const std::string& line : view.box)
        wide = std::max(wide, textRight(line, 0.0f, 0.4f));
    const float w = wide + 48.0f, h = 30.0f * static_cast<float>(view.box.size()) + 36.0f;
    const float x = (static_cast<float>(view.width) - w) * 0.5f, y = (static_cast<float>(view.height) - h) * 0.5f;
    fill(list, x - 2.0f, y - 2.0f, w + 4.0f, h + 4.0f, chosenColour);
    fill(list, x, y, w, h, boxColour);
    // The height grows by 30 a line, which leaves the last baseline 28 pixels above the box's
    // bottom edge whatever the number of lines.
    float line = y + h - 38.0f;
    for (size_t i = 0; i < view.box.size(); ++i, line -= 30.0f)
        text(list, view.box[i], x + 24.0f, line, 0.4f, i == 0 ? white : grey);
}

void addLibrary(OverlayList& list, const LibraryView& view)
{
    if (view.browserShown) {
        fill(list, 0.0f, 0.0f, static_cast<float>(view.width), static_cast<float>(view.height), backdrop);
        text(list, view.heading, margin, static_cast<float>(view.height) - 46.0f, 0.6f, white);
        const int count = static_cast<int>(view.cards.size());
        const int firstRow = libraryFirstRow(view.chosen, count, view.width, view.height);
        for (int i = 0; i < count; ++i) {
            const CardRect r = libraryCardRect(i, firstRow, view.width, view.height);
            if (r.h > 0.0f)
                addCard(list, view.cards[i], r, i == view.chosen);
        }
        text(list, view.footer, margin, 16.0f, 0.32f, grey);
    }
    // Outside the browser's branch, so a prompt can show without the grid.
    if (!view.box.empty())
        addBox(list, view);
}
