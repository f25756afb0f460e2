#pragma once
// The ground cell under the mouse cursor, found by casting the camera's view
// ray through the cursor onto the plane y = 0.
#include <glm/glm.hpp>

// What the editor picks through: a view of the ground and its viewport. The
// editor's camera is one.
class PickingView {
public:
    virtual ~PickingView() = default;
    virtual glm::mat4 viewProjection() = 0;
    virtual glm::ivec2 viewport() const = 0; // pixels
};

// cursorX, cursorY: window pixels, origin top-left. width, height: the
// camera's viewport in pixels. Returns false (anchor untouched) when the
// viewport is empty or the ray does not point down onto the ground; else
// true with the anchor, the minimum corner of the 10 × 10 m cell hit.
bool pickGroundCell(const glm::mat4& viewProjection, int width, int height, double cursorX, double cursorY,
                    float& anchorX, float& anchorZ);
