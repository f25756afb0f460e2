#pragma once
// The race's minimap in the bottom right corner of the HUD: the track's cells
// from the grid (road, ramps, bridge decks and blocked cells in four colours,
// empty cells see-through), the cart as a dot with its heading, the
// chopsticks as a second dot, the best run's ghost (where one runs) as a
// third, and a red dot on every open end of the road.
// It shows the track as the editor's camera first looks at it: +z up, -x to
// the right. Keeps one single-channel mask per surface colour, a texel a
// cell, which the renderer draws stretched over the map, so the whole map
// costs a handful of draws.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "render/overlay_list.h"
#include "track/grid.h"

// The part of the grid the map shows, in grid rows (x cell + 50) and columns (z cell + 50).
struct MinimapFrame {
    int lastRow = 0;     // the row at the map's left edge; rows count down to the right
    int firstColumn = 0; // the column at the map's bottom edge
    int rows = 0;        // cells across the map
    int columns = 0;     // cells up the map

    bool operator==(const MinimapFrame&) const = default;
};

// The bounding box of the cells that are not Empty, one empty cell around it,
// grown evenly to at least 8 cells each way (so a short track is not drawn in
// huge blocks). An empty grid frames the cells around the world's origin.
MinimapFrame frameTrack(const Grid& grid);

class Minimap {
public:
    using Mask = std::shared_ptr<const std::vector<uint8_t>>;

    const Grid* grid = nullptr;  // the track's, not owned; set once the track exists. No grid, no map.
    Grid shown{};                // the cells the masks were made from
    bool made = false;           // the masks hold shown
    MinimapFrame frame;
    // Road, ramp, bridge deck, blocked: frame.rows × frame.columns bytes each,
    // 255 where the cell is of that kind. Texel (i, j) is the cell i across
    // from the left and j up from the bottom.
    std::array<Mask, 4> masks{};
    uint64_t revision = 0;            // of the masks: new, and unique in the process, each time they are made
    int width = 0, height = 0;        // window, pixels, as last laid out
    float left = 0.0f, bottom = 0.0f; // the map's corner in HUD pixels (origin bottom-left)
    float cellSize = 0.0f;            // pixels per cell

    Minimap();

    // A new window size: the map at most a fifth of the height tall (and at
    // most twice that, or 0.4 of the window, wide), 16 pixels from the right
    // and bottom edges.
    void layout(int width, int height);

    // HUD pixel of a world point (metres, x and z), held inside the map.
    glm::vec2 toScreen(float x, float z) const;

    // Remakes the masks when the grid has changed, then adds them to list, a
    // red dot at each open end (x and z), the chopsticks' dot, the ghost's
    // dot where there is a ghost, and the cart's dot with its heading (world
    // points and vectors, metres). Nothing without a grid.
    void add(OverlayList& list, const glm::vec3& cartPosition, const glm::vec3& cartDirection,
             const glm::vec3& chopsticksPosition, const std::vector<glm::vec2>& openEnds = {},
             const glm::vec3* ghostPosition = nullptr);

private:
    void remakeMasks();
    void place();
};
