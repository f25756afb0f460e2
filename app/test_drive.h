#pragma once
// Test drive: T in the editor starts a race at once, exactly as Space does
// from the car-selection screen, with the current cart and colours, but with
// the cart standing on the hovered cell and facing the cursor's rotation. The
// race ends as every race does (Space, or the sushi lost) and returns to the
// editor with its cursor and camera as they were; the cart's start position
// is never moved, so the next race from car selection starts where it always did.
#include <glm/glm.hpp>

struct GLFWwindow;

// Stands the cart on the centre of the cursor's cell and starts the race
// (the input router calls it for a press of T in the editor). On a blocked
// cell or off the grid nothing starts and the status line says why; returns
// whether the race started.
bool startTestDrive(GLFWwindow* window);

// The cart's heading for a tile rotation in quarter turns: 0 faces +z, one
// quarter turn +x (the way a turn carries +z); truncated and wrapped as culling does.
glm::vec3 headingOf(float rotation);
