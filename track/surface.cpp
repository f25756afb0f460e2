#include "track/surface.h"

#include <cmath>

static constexpr float rampRise = 2.5f; // metres across one cell

// Quarter turns of a ramp: it rises towards +z, +x, -z, -x.
static int rampTurn(CellCode code) { return (code - RampLow) % 4; }

float surfaceHeight(CellCode code, float x, float z)
{
    if (code == BridgeDeck)
        return deckHeight;
    if (!isRamp(code))
        return roadTop;
    const bool high = code >= RampHigh;
    const float low = high ? 2.5f : 0.0f;
    const float top = high ? 5.0f : 2.5f;
    const int rotation = rampTurn(code);
    const float u = rotation % 2 == 0 ? z : x;
    const float t = (u - std::floor(u * cellsPerMetre) * cellSize) / cellSize; // 0 to 1 within the cell
    if (rotation < 2)
        return (1.0f - t) * low + t * top;
    return (1.0f - t) * top + t * low;
}

glm::vec2 surfaceSlope(CellCode code)
{
    if (!isRamp(code))
        return glm::vec2(0.0f);
    const int rotation = rampTurn(code);
    const float slope = (rotation < 2 ? rampRise : -rampRise) / cellSize;
    return rotation % 2 == 0 ? glm::vec2(0.0f, slope) : glm::vec2(slope, 0.0f);
}
