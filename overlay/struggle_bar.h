#pragma once
// The struggle bar: shown while the chopsticks hold the sushi; the player
// fills it by tapping P. Owned by the heads-up display; the race writes level
// and value and applies what the bar reports. Positions are HUD pixels
// (origin bottom-left, y up).
#include <glm/glm.hpp>

struct GLFWwindow;
class ScreenQuad;

// What one update of the bar came to.
enum class StruggleOutcome {
    None,
    Pressed, // P went down: the sushi shakes
    Won,     // full
    Lost,    // empty
};

class StruggleBar {
public:
    float level = 0.0f; // drain factor: the race writes 1 − its speed factor while it holds the sushi
    float value = 0.5f; // fill fraction, not clamped; the end of a grab puts it back to 0.5
    ScreenQuad* screenQuad = nullptr; // the HUD's, not owned
    GLFWwindow* window = nullptr;     // not owned; read for the P key
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // set by the layout
    float fillWidth = 0.0f;  // width × value
    bool keyDown = false;    // P was down at the previous update
    glm::vec4 fillColor{0.0f};
    glm::vec4 backgroundColor{0.0f};

    StruggleBar(GLFWwindow* window, ScreenQuad* screenQuad, float value, glm::vec4 fillColor,
                glm::vec4 backgroundColor);

    // Drains the bar and counts P releases. Reports full or empty before a
    // fresh press of P, and a fresh press before nothing.
    StruggleOutcome update(float frameTime);
    void layout(int windowWidth, int windowHeight);
    void drawRects() const;
    void drawText() const;
};
