#pragma once
// How high the road lies on a cell, from its cell code: what the cart rides
// on, what the editor's heat squares lie on, and what the tile models must
// show. Metres, world space.
#include <glm/glm.hpp>

#include "track/grid.h"

inline constexpr float roadTop = 0.1f;    // a flat road's top; the ground's cells read the same
inline constexpr float deckHeight = 5.0f; // the bridge deck's top, where the ramps arrive

// The surface at (x, z) on a cell of code: a ramp's slope (rising across its
// cell by 2.5 m, from 0 on a low half and from 2.5 m on a high one, towards
// +z, +x, -z or -x by its turn), the deck's top, or roadTop on any other cell.
float surfaceHeight(CellCode code, float x, float z);

// The surface's rise per metre along x and along z: (0, 0) but on a ramp.
glm::vec2 surfaceSlope(CellCode code);

inline bool isRamp(CellCode code) { return code >= RampLow && code < BridgeDeck; }
