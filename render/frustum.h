#pragma once
// Six normalised clip planes of one camera, recomputed once per frame.
// A point p is inside a plane (a, b, c, d) when a·p.x + b·p.y + c·p.z + d >= 0.
// Plane order: 0 top, 1 bottom, 2 left, 3 right, 4 far, 5 near.
#include <glm/glm.hpp>

namespace vondo::scene { class Camera; }

class Frustum {
public:
    vondo::scene::Camera* camera = nullptr; // not owned; bound once after construction
    glm::vec4 planes[6] = {};

    // Recomputes planes from camera's projection × view.
    void update();
};
