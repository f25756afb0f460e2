#pragma once
// Road pieces: the centre line a cart follows through each road tile, and the
// surface (asphalt, paint, kerbs) built along it. Tile space: the first cell
// spans x and z from 0 to 10; y is the height of the road surface.
#include "assetgen/mesh.h"

#include <string>
#include <vector>

namespace assetgen {

// Half the paved width of every road, in metres; roads join at cell edge centres.
inline constexpr float roadHalfWidth = 3.0f;
// Height of a flat road top; the car rides at this height.
inline constexpr float roadTop = 0.1f;
// Height of a bridge deck top.
inline constexpr float deckTop = 5.0f;

struct PathPoint {
    glm::vec3 position;     // on the surface, at the centre of the road
    glm::vec2 heading;      // unit direction of travel in (x, z)
    float leftWidth = roadHalfWidth;   // paved width left of the centre (left of the heading)
    float rightWidth = roadHalfWidth;
};

using RoadPath = std::vector<PathPoint>;

// Left of a heading, seen from above with +y up.
inline glm::vec2 leftOf(glm::vec2 heading) { return {heading.y, -heading.x}; }

RoadPath straightPath(glm::vec2 from, glm::vec2 to, float y0, float y1, int segments);
// Circular arc around centre from angle a0 to a1 (radians, measured from +x towards +z).
RoadPath arcPath(glm::vec2 centre, float radius, float a0, float a1, float y, int segments);
// Joins paths whose ends meet, dropping the repeated point.
RoadPath joinPaths(const std::vector<RoadPath>& paths);
float pathLength(const RoadPath& path);

// The centre line of a road tile by tile name, as driven at rotation 0 from its
// first end to its second; empty for tiles that are not roads.
RoadPath tileCentreLine(const std::string& tileName);

struct RoadStyle {
    bool kerbs = false;         // red and white kerbs on both edges (corners)
    bool edgeLines = true;      // white lines along both edges (straights)
    bool centreDashes = true;
    bool bevels = true;         // the edges slope down to the grass
    // Arc lengths between which the edge lines stop, where a line painted
    // across the road (the start line) takes their place; none when equal.
    float edgeLineGapFrom = 0.0f;
    float edgeLineGapTo = 0.0f;
};

struct RoadMeshes {
    Mesh asphalt, paint, kerbRed, kerbWhite;
};

// Surface along the path: asphalt top whose edges slope down to the grass at
// y = 0.05, paint and kerbs just above its flat part.
void buildRoad(const RoadPath& path, const RoadStyle& style, RoadMeshes& out);

// Flat quad facing up, whatever the order of its corners.
void addTopQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);

}  // namespace assetgen
