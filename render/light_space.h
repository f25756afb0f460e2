#pragma once
// Where the sun's shadow map looks: an orthographic box around the origin.
#include <glm/glm.hpp>

// Projection times view of the shadow map for a sun at light (metres)
// looking at the origin; only what lies inside its box casts a shadow.
glm::mat4 lightSpaceFor(const glm::vec3& light);
