#pragma once
// A colour slider of the HUD: a rectangle with a handle that the player drags
// with the left mouse button, from a press on the handle or anywhere on the track. Positions are HUD pixels (origin bottom-left, y up).
#include <glm/glm.hpp>

#include "render/overlay_list.h"

struct GLFWwindow;

class Slider {
public:
    float value = 0.0f;
    GLFWwindow* window = nullptr;     // not owned; read for the mouse
    float minValue = 0.0f, maxValue = 1.0f;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // set by place
    float handleX = 0.0f;             // centre of the handle, pixels
    glm::vec4 handleColor{0.0f};
    glm::vec4 backgroundColor{0.0f};  // the rectangle
    glm::vec4 labelColor{0.0f};       // the value on the handle
    bool dragging = false;            // a press took the slider; it follows the cursor until the button is up

    Slider(GLFWwindow* window, float minValue, float maxValue, float value, glm::vec4 handleColor,
           glm::vec4 backgroundColor, glm::vec4 labelColor);

    // Gives the slider its rectangle. The first placement also puts the handle
    // at rest; later ones leave it for the next update to move.
    void place(float x, float y, float width, float height);
    // Where the handle's centre rests for value: x + 20 at minValue, x + width − 20 at maxValue.
    float restX() const;
    // Whether a press at (mx, my), HUD pixels, lands on the slider: on its
    // track, or in the handle's grab zone (which reaches past the track's right end).
    bool grabs(float mx, float my) const;
    // A press of the left button at (mx, my): on the slider it begins a drag,
    // the handle jumping to the cursor. Returns whether the slider took it.
    bool press(float mx, float my);
    // One frame of mouse input. While a drag goes on and the left button is still down, the
    // handle follows the cursor (held to the track) however far it moved, and
    // the value with it; otherwise the drag ends and the handle rests at value.
    // A slider not shown loses its drag.
    void update(bool shown);
    // The track and the handle.
    void addRects(OverlayList& list) const;
    // The value with 2 decimals on the handle.
    void addLabel(OverlayList& list) const;

private:
    // The handle's centre at mx, held to the track, and the value there.
    void follow(float mx);
};
