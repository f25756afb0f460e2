#include "render/ground_square.h"

#include <cmath>

// The ray through each corner of a cell, from the near to the far plane, must
// meet the face inside its edges. The cell and the face are convex, and across
// a plane the depth changes one way only from corner to corner, so what holds
// at the four corners holds for every pixel between them. The margins keep
// float rounding at the edges and the clip planes on the safe side.
static bool cornerOnFace(const glm::mat4& toQuad, glm::vec2 corner, float reach)
{
    constexpr float depthMargin = 0.001f; // of the span from the near to the far plane
    const glm::vec4 nearPoint = toQuad * glm::vec4(corner, -1.0f, 1.0f);
    const glm::vec4 farPoint = toQuad * glm::vec4(corner, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    // Seen from above (from below the face is culled), crossed before the far plane.
    if (!(a.y > 0.0f && b.y < 0.0f))
        return false;
    const float t = a.y / (a.y - b.y);
    const glm::vec3 hit = a + t * (b - a);
    return t > depthMargin && t < 1.0f - depthMargin && std::abs(hit.x) < reach && std::abs(hit.z) < reach;
}

std::vector<bool> GroundSquare::fillsCells(const glm::mat4& viewProjection, const std::vector<float>& xs,
                                         const std::vector<float>& ys) const
{
    if (xs.size() < 2 || ys.size() < 2)
        return {};
    constexpr float edgeMargin = 1.0f; // metres inside the edges
    const glm::mat4 toQuad = glm::inverse(viewProjection * model);
    const float reach = 0.5f * size - edgeMargin;
    std::vector<bool> onFace; // per corner, row by row
    for (float y : ys)
        for (float x : xs)
            onFace.push_back(cornerOnFace(toQuad, {x, y}, reach));

    const size_t columns = xs.size() - 1;
    std::vector<bool> filled;
    for (size_t row = 0; row + 1 < ys.size(); ++row)
        for (size_t column = 0; column < columns; ++column) {
            const size_t corner = row * xs.size() + column;
            filled.push_back(onFace[corner] && onFace[corner + 1] && onFace[corner + xs.size()] &&
                             onFace[corner + xs.size() + 1]);
        }
    return filled;
}

