#pragma once
// One placed tile and the matrix that puts its model on the grid.
#include <glm/glm.hpp>

// Anchor and turn of one tile: four floats, in this order.
struct TilePlacement {
    float x = 0.0f;        // anchor x, metres (a multiple of 10 when placed in the editor)
    float y = 0.0f;        // anchor height, metres (0 in the editor; levels may differ)
    float z = 0.0f;        // anchor z, metres
    float rotation = 0.0f; // quarter turns about +y; 0 to 3 in the editor, any value from a level

    bool operator==(const TilePlacement&) const = default;
};

// T(half a cell) · T(anchor) · R(rotation quarter turns about +y) · T(-half a cell):
// the model's square from 0 to 10 in x and z lands on the anchor's cell, turned
// about its centre. One quarter turn carries +z onto +x.
glm::mat4 tileTransform(const TilePlacement& placement);

// The rotation truncated toward zero, as the grid rules read it. Exact for
// |rotation| < 2^30; beyond that the result keeps the sign, stays beyond ±2^30
// (so it is never mistaken for a turn from 0 to 3) and keeps the value modulo
// 256. Infinities give ±2^30, NaN gives 0.
int truncatedTurns(float rotation);

// The bounding box (0 to 3) used to cull a tile: the truncated rotation
// wrapped into 0 to 3, so -1 uses box 3 and 5 uses box 1.
int cullingTurns(float rotation);
