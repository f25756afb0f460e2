/*
 * Turns the cursor into a view ray by unprojecting it at two depths, intersects the ray with the
 * ground plane and snaps the hit to a cell corner.
 */
#include "track/picking.h"

#include <cfloat>
#include <cmath>

#include "track/grid.h"

// A point of the view ray at clip depth ndcZ, back in world space.
static glm::vec4 unproject(const glm::mat4& inverseViewProjection, float nx, float ny, float ndcZ)
{
    const glm::vec4 point = inverseViewProjection * glm::vec4(nx, ny, ndcZ, 1.0f);
    return point / point.w;
}

bool pickGroundCell(const glm::mat4& viewProjection, int width, int height, double cursorX, double cursorY,
                    float& anchorX, float& anchorZ)
{
    if (width <= 0 || height <= 0) // a minimised window
        return false;
    const float mx = static_cast<float>(cursorX);
    const float my = static_cast<float>(height - cursorY); // origin bottom-left
    const glm::mat4 inverse = glm::inverse(viewProjection);
    // Pixels map to -1 to 1 across the viewport: with width 800, mx 200 gives 0.25 * 2 - 1 = -0.5.
    const float nx = (mx / width) * 2.0f - 1.0f;
    const float ny = (my / height) * 2.0f - 1.0f;
    const glm::vec4 a = unproject(inverse, nx, ny, -2.0f);
    const glm::vec4 b = unproject(inverse, nx, ny, 0.0f);
    const glm::vec3 origin(a);
    const glm::vec3 direction = glm::normalize(glm::vec3(b - a));
    const glm::vec3 groundNormal(0.0f, 1.0f, 0.0f);
    const float slope = glm::dot(direction, groundNormal);
    // The negated comparison also rejects a NaN slope.
    if (!(slope < -FLT_EPSILON)) // level or upward rays never reach the ground
        return false;
    const float distance = glm::dot(glm::vec3(0.0f) - origin, groundNormal) / slope;
    const glm::vec3 hit = origin + distance * direction;
    // floor rather than truncation keeps negative cells right: with 10 m cells, x = -3.2 gives
    // floor(-0.32) = -1, so the anchor is -10, not 0.
    anchorX = std::floor(hit.x * cellsPerMetre) * cellSize;
    anchorZ = std::floor(hit.z * cellsPerMetre) * cellSize;
    return true;
}
