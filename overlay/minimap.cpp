#include "overlay/minimap.h"

#include <algorithm>
#include <cmath>
#include <vector>

static constexpr int minimumCells = 8;     // cells each way, however short the track
static constexpr float edgeMargin = 16.0f; // pixels from the window's right and bottom edges
static constexpr int originCell = gridSide / 2;
static constexpr uint32_t firstMaskId = 1; // the renderer's textures for the four masks: ids 1 to 4

// The surfaces in mask order, and their colours; opaque, so the map reads over any scene.
static const glm::vec4 surfaceColours[4] = {
    {0.86f, 0.86f, 0.82f, 1.0f}, // road
    {0.96f, 0.58f, 0.12f, 1.0f}, // ramp
    {0.30f, 0.62f, 0.98f, 1.0f}, // bridge deck
    {0.50f, 0.16f, 0.12f, 1.0f}, // blocked
};
static const glm::vec4 cartColour(1.0f, 0.9f, 0.0f, 1.0f);
static const glm::vec4 cartOutline(0.0f, 0.0f, 0.0f, 1.0f);
static const glm::vec4 chopsticksColour(0.85f, 0.1f, 0.65f, 1.0f);
static const glm::vec4 ghostColour(0.25f, 1.0f, 0.85f, 1.0f); // rimmed like the cart
static const glm::vec4 openEndColour(0.95f, 0.08f, 0.06f, 1.0f);

// The mask a cell code belongs to, or -1 for an empty (or unknown) cell.
static int surfaceOf(uint8_t code)
{
    if (code == Road)
        return 0;
    if (code >= RampLow && code < BridgeDeck)
        return 1;
    if (code == BridgeDeck)
        return 2;
    if (code == Blocked)
        return 3;
    return -1;
}

// Widens [low, high] by one cell each way, then evenly to at least minimumCells.
static void widen(int& low, int& high)
{
    low -= 1;
    high += 1;
    const int missing = minimumCells - (high - low + 1);
    if (missing > 0) {
        low -= missing / 2;
        high += missing - missing / 2;
    }
}

MinimapFrame frameTrack(const Grid& grid)
{
    int rowLow = gridSide, rowHigh = -1, columnLow = gridSide, columnHigh = -1;
    for (int row = 0; row < gridSide; ++row)
        for (int column = 0; column < gridSide; ++column)
            if (grid[row * gridSide + column] != Empty) {
                rowLow = std::min(rowLow, row);
                rowHigh = std::max(rowHigh, row);
                columnLow = std::min(columnLow, column);
                columnHigh = std::max(columnHigh, column);
            }
    if (rowHigh < 0)
        rowLow = rowHigh = columnLow = columnHigh = originCell;
    widen(rowLow, rowHigh);
    widen(columnLow, columnHigh);
    return {rowHigh, columnLow, rowHigh - rowLow + 1, columnHigh - columnLow + 1};
}

Minimap::Minimap() { frame = frameTrack(shown); }

void Minimap::layout(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    place();
}

void Minimap::place()
{
    const float tallest = height / 5.0f;
    const float widest = std::min(2.0f * tallest, 0.4f * width);
    cellSize = std::min(tallest / frame.columns, widest / frame.rows);
    left = width - edgeMargin - cellSize * frame.rows;
    bottom = edgeMargin;
}

glm::vec2 Minimap::toScreen(float x, float z) const
{
    // Fractional grid row and column of the point; rows grow with x, which runs to the left.
    const float row = x * cellsPerMetre + originCell;
    const float column = z * cellsPerMetre + originCell;
    const float across = std::clamp(static_cast<float>(frame.lastRow + 1) - row, 0.0f, static_cast<float>(frame.rows));
    const float up = std::clamp(column - static_cast<float>(frame.firstColumn), 0.0f, static_cast<float>(frame.columns));
    return {left + across * cellSize, bottom + up * cellSize};
}

// Texel (i, j) of the masks is the cell i across from the left and j up from the bottom.
void Minimap::remakeMasks()
{
    static uint64_t lastRevision = 0; // across every minimap, so that no two sets of masks share one
    shown = *grid;
    frame = frameTrack(shown);
    place();
    const size_t texels = static_cast<size_t>(frame.rows) * frame.columns;
    std::array<std::vector<uint8_t>, 4> coverage;
    coverage.fill(std::vector<uint8_t>(texels, 0));
    for (int j = 0; j < frame.columns; ++j)
        for (int i = 0; i < frame.rows; ++i) {
            const int row = frame.lastRow - i, column = frame.firstColumn + j;
            if (row < 0 || row >= gridSide || column < 0 || column >= gridSide)
                continue;
            const int surface = surfaceOf(shown[row * gridSide + column]);
            if (surface >= 0)
                coverage[surface][static_cast<size_t>(j) * frame.rows + i] = 255;
        }
    for (size_t k = 0; k < masks.size(); ++k)
        masks[k] = std::make_shared<const std::vector<uint8_t>>(std::move(coverage[k]));
    revision = ++lastRevision;
    made = true;
}

// A solid rectangle turned to angle (radians, counter-clockwise from +x on
// the screen) about centre; it spans from −back to length − back along that
// angle and thickness across it.
static void addTurned(OverlayList& list, glm::vec2 centre, float angle, float length, float back, float thickness,
                      const glm::vec4& colour)
{
    list.items.push_back(OverlayTurnedRect{centre, angle, -back, -0.5f * thickness, length, thickness, colour});
}

void Minimap::add(OverlayList& list, const glm::vec3& cartPosition, const glm::vec3& cartDirection,
                  const glm::vec3& chopsticksPosition, const std::vector<glm::vec2>& openEnds,
                  const glm::vec3* ghostPosition)
{
    if (grid == nullptr)
        return;
    if (!made || shown != *grid)
        remakeMasks();
    for (size_t k = 0; k < masks.size(); ++k)
        list.items.push_back(OverlayMask{firstMaskId + static_cast<uint32_t>(k), revision, frame.rows, frame.columns,
                                         masks[k], left, bottom, cellSize * frame.rows, cellSize * frame.columns,
                                         surfaceColours[k]});

    // The cart's dot about a cell wide with a black rim; the chopsticks' dot
    // is drawn first and larger, so that chopsticks sitting on the cart show
    // as a ring around it.
    const float dot = std::clamp(cellSize * 0.8f, 5.0f, 10.0f);
    const glm::vec2 cart = toScreen(cartPosition.x, cartPosition.z);
    const float heading = std::atan2(cartDirection.z, -cartDirection.x); // on the map, -x is to the right
    const float ring = dot + 6.0f;
    // The open ends under the moving dots, each on the middle of its cell
    // edge, small enough to leave most of the two cells' colours showing.
    const float endDot = std::clamp(cellSize * 0.6f, 4.0f, 8.0f);
    for (const glm::vec2& end : openEnds)
        addTurned(list, toScreen(end.x, end.y), 0.0f, endDot, endDot * 0.5f, endDot, openEndColour);
    addTurned(list, toScreen(chopsticksPosition.x, chopsticksPosition.z), 0.0f, ring, ring * 0.5f, ring,
              chopsticksColour);
    // The ghost's dot, the cart's size, under the cart's: where they meet the cart stays on top.
    if (ghostPosition) {
        const glm::vec2 ghost = toScreen(ghostPosition->x, ghostPosition->z);
        addTurned(list, ghost, 0.0f, dot + 2.0f, dot * 0.5f + 1.0f, dot + 2.0f, cartOutline);
        addTurned(list, ghost, 0.0f, dot, dot * 0.5f, dot, ghostColour);
    }
    addTurned(list, cart, heading, dot + 2.0f, dot * 0.5f + 1.0f, dot + 2.0f, cartOutline);
    addTurned(list, cart, heading, dot * 1.4f, 0.0f, std::max(2.0f, dot * 0.3f), cartOutline);
    addTurned(list, cart, heading, dot, dot * 0.5f, dot, cartColour);
    addTurned(list, cart, heading, dot * 1.3f, 0.0f, std::max(1.0f, dot * 0.3f - 1.0f), cartColour);
}
