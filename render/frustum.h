#pragma once
// Six normalised clip planes of a view-projection matrix. A point p is inside
// a plane (a, b, c, d) when a·p.x + b·p.y + c·p.z + d >= 0.
// Plane order: 0 top, 1 bottom, 2 left, 3 right, 4 far, 5 near.
#include <glm/glm.hpp>

class Frustum {
public:
    glm::vec4 planes[6] = {};

    // The planes of viewProjection (projection × view).
    void update(const glm::mat4& viewProjection);
};
