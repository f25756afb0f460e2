/*
 * Builds the matrix that sets a placed tile's model on the grid and reduces a level's arbitrary
 * float rotation to whole quarter turns.
 */
#include "track/tile_placement.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "track/grid.h"

static constexpr float halfCell = 0.5f * cellSize;
// A tile turns about its first cell's centre.
static const glm::mat4 tilePivot = glm::translate(glm::mat4(1.0f), glm::vec3(halfCell, 0.0f, halfCell));
static const glm::mat4 tilePivotInverse = glm::translate(glm::mat4(1.0f), glm::vec3(-halfCell, 0.0f, -halfCell));

static constexpr float quarterTurn = 1.5707964f; // radians, π/2 in single precision

glm::mat4 tileTransform(const TilePlacement& placement)
{
    const glm::mat4 anchor = glm::translate(glm::mat4(1.0f), glm::vec3(placement.x, placement.y, placement.z));
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), placement.rotation * quarterTurn, glm::vec3(0.0f, 1.0f, 0.0f));
    // Read from the right: the model's cell centre moves to the origin, turns there, then goes to
    // the anchor and back by half a cell.
    return tilePivot * anchor * turn * tilePivotInverse;
}

int truncatedTurns(float rotation)
{
    constexpr int far = 1 << 30; // a multiple of 256, so adding it keeps the value modulo 256
    if (std::isnan(rotation))
        return 0;
    const double whole = std::trunc(static_cast<double>(rotation));
    if (std::fabs(whole) < far)
        return static_cast<int>(whole);
    if (std::isinf(whole))
        return whole > 0 ? far : -far;
    const int residue = static_cast<int>(std::fmod(whole, 256.0)); // exact, in (-256, 256)
    // The largest magnitude is 2^30 + 255, which fits an int; 2^30 + 128 has residue 128 and comes
    // back unchanged.
    return whole > 0 ? far + residue : -far + residue;
}

int cullingTurns(float rotation)
{
    // The remainder of a negative number is negative or zero, hence the added 4: -6 gives -2, then
    // 2.
    return (truncatedTurns(rotation) % 4 + 4) % 4;
}
