#pragma once
// A colour slider of the HUD: a rectangle with a handle that the player drags
// with the left mouse button. Positions are HUD pixels (origin bottom-left, y up).
#include <glm/glm.hpp>

struct GLFWwindow;
class ScreenQuad;

class Slider {
public:
    float value = 0.0f;
    ScreenQuad* screenQuad = nullptr; // the HUD's, not owned
    GLFWwindow* window = nullptr;     // not owned; read for the mouse
    float minValue = 0.0f, maxValue = 1.0f;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // set by place
    float handleX = 0.0f;             // centre of the handle, pixels
    glm::vec4 handleColor{0.0f};
    glm::vec4 backgroundColor{0.0f};  // the rectangle and the value label
    bool takesDrag = true;            // the input router's: a held left button reaches the slider this frame

    Slider(GLFWwindow* window, ScreenQuad* screenQuad, float minValue, float maxValue, float value,
           glm::vec4 handleColor, glm::vec4 backgroundColor);

    // Gives the slider its rectangle. The first placement also puts the handle
    // at rest; later ones leave it for the next update to move.
    void place(float x, float y, float width, float height);
    // Where the handle's centre rests for value: x + 20 at minValue, x + width − 20 at maxValue.
    float restX() const;
    // One frame of mouse input; windowHeight (pixels) turns the cursor's y round.
    // While the handle is dragged, value trails it by one frame; on release,
    // or in a frame that the drag does not reach it, the handle snaps back to
    // the rest position of value.
    void update(int windowHeight);
    // Whether a press at (mx, my), HUD pixels, takes hold of the handle.
    bool grabs(float mx, float my) const;
    // The text program is current in rectangle mode.
    void draw() const;
    // The value with 2 decimals on the handle; the text program is in glyph mode.
    void drawLabel() const;
};
