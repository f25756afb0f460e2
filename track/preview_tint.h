#pragma once
// The warning look of the editor's preview tile: while it would stand on a
// cell that a placed tile already uses, or off the grid, its items are drawn
// reddened. A textured tile takes its colour from the texture and shows no
// tint (the tiles have none).
#include <glm/glm.hpp>

// The colour a mesh of colour shows in the warning: mostly red, its alpha kept.
glm::vec4 warningTint(const glm::vec4& colour);
