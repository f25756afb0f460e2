/*
 * Extracts the clip planes by adding each axis row of the matrix to its w row, or subtracting it.
 */
#include "render/frustum.h"

#include <cmath>

void Frustum::update(const glm::mat4& viewProjection)
{
    const glm::mat4& m = viewProjection;
    // GLM indexes columns first, so fixing k across four columns gathers row k.
    auto row = [&m](int k) { return glm::vec4(m[0][k], m[1][k], m[2][k], m[3][k]); };
    planes[0] = row(3) - row(1); // top
    planes[1] = row(3) + row(1); // bottom
    planes[2] = row(3) + row(0); // left
    planes[3] = row(3) - row(0); // right
    planes[4] = row(3) - row(2); // far
    planes[5] = row(3) + row(2); // near
    for (glm::vec4& plane : planes)
        plane /= std::sqrt(glm::dot(plane, plane));
}
