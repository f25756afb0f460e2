#pragma once
// Whether the placed road is a circuit. From the start tile the road is
// followed, in its racing direction, from tile to tile through matching
// exits: two placed tiles join where one's exit edge is the other's exit
// edge seen from the neighbouring cell, at the same height (so a ramp or a
// bridge deck joins only at its own height, and a deck over a road does not
// join it). The road is a closed circuit when it comes back to the start
// tile; otherwise it stops at an open end. Headless: placements and the
// exits table in, a plain result out.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "track/level.h"
#include "track/tile_exits.h"

enum class CheckResult {
    Unchecked, // no exits table: nothing to tell
    NoStart,   // no start tile carries road
    OpenEnd,   // the road from the start stops at openEnd
    Closed,    // the road from the start comes back to it
};

// Where a placed tile's road crosses the border of its cells.
struct RoadEnd {
    glm::ivec2 cell{0};      // cell numbers, x then z: the anchor in cell units, as the level file writes it
    Edge edge = Edge::PlusZ; // the side of that cell
    float height = 0.0f;     // metres

    bool operator==(const RoadEnd&) const = default;
};

// One cell of a lap in driving order, with the sides the road comes in and
// goes out through.
struct LoopCell {
    glm::ivec2 cell{0}; // cell numbers, x then z
    Edge entry = Edge::MinusZ;
    Edge exit = Edge::PlusZ;

    bool operator==(const LoopCell&) const = default;
};

struct TrackCheck {
    CheckResult result = CheckResult::Unchecked;
    double lapLength = 0.0;        // metres along the centre line, Closed only
    RoadEnd openEnd;               // OpenEnd only: the first one met from the start
    std::vector<RoadEnd> openEnds; // every exit of a placed road that joins no other, checked or not (not Unchecked)
    // Closed only: every cell of one lap, beginning with the start tile's
    // first cell in its racing direction. A cell the road passes twice (a
    // crossing under a bridge) is listed twice.
    std::vector<LoopCell> loop;
};

// The start tile kinds: the start line and the grid boxes.
bool isStartTile(const std::string& tileName);

// Checks the placed tiles (by tile index, as in a level) against the exits
// table, whose tiles and tileNames are by tile index too. The start is the
// first start tile that carries road, in tile index order, then placing
// order. Tiles count as the grid marks them: anchors are taken by their
// cells, rotations by their truncated quarter turns (a tile turned by other
// than 0 to 3 quarter turns carries no road), heights by the table alone.
// Identical tiles on one spot count once. Where several different tiles
// meet one exit, the road goes on into the first of them (tile index, then
// placing order); a road that would run over a tile's road a second time
// before reaching the start stops there, as an open end.
TrackCheck checkTrack(const TileExitTable& table, const std::vector<std::string>& tileNames,
                      const Placements& placements);

// The middle of the end's edge, metres, at its height.
glm::vec3 roadEndPoint(const RoadEnd& end);
// Places a marker made along +x across the origin: on the end's edge at its
// height, +z pointing out of the cell across the edge. It turns the marker by
// the edge's number (PlusZ 0 to MinusX 3) of quarter turns about +y.
glm::mat4 roadEndTransform(const RoadEnd& end);
