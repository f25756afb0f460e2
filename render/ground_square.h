#pragma once
// The ground as the frame sees it: a square in the y = 0 plane of its model
// matrix, seen from above. The bloom reads black wherever it lies under a
// pixel and nothing glowing covers it.
#include <vector>

#include <glm/glm.hpp>

struct GroundSquare {
    glm::mat4 model{1.0f}; // world from square coordinates
    float size = 0.0f;     // edge length, metres

    // For each cell of the view of viewProjection cut at the normalised device
    // coordinates xs (left to right) and ys (bottom to top), row by row from
    // the bottom ((xs.size() - 1) × (ys.size() - 1) answers): true when its
    // upper face is under every pixel of the cell, between the clip planes;
    // false when in doubt.
    std::vector<bool> fillsCells(const glm::mat4& viewProjection, const std::vector<float>& xs,
                                 const std::vector<float>& ys) const;
};
