#pragma once
// The struggle bar: shown while the chopsticks hold the sushi; the player
// fills it by tapping P, every press counting. Owned by the heads-up display; the race writes level
// and value and applies what the bar reports. Positions are HUD pixels
// (origin bottom-left, y up).
#include <glm/glm.hpp>

#include "render/overlay_list.h"

// What one update of the bar came to.
enum class StruggleOutcome {
    None,
    Pressed, // P was tapped: the sushi shakes
    Won,     // full
    Lost,    // empty
};

class StruggleBar {
public:
    float level = 0.0f; // drain factor: the race writes 1 − its speed factor while it holds the sushi
    float value = 0.5f; // fill fraction, not clamped; the end of a grab puts it back to 0.5
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f; // set by the layout
    float fillWidth = 0.0f;  // width × value
    glm::vec4 fillColor{0.0f};
    glm::vec4 backgroundColor{0.0f};

    glm::vec4 labelColor{0.0f};

    StruggleBar(float value, glm::vec4 fillColor, glm::vec4 backgroundColor, glm::vec4 labelColor);

    // Drains the bar over frameTime seconds and fills it by each of taps
    // presses of P. Reports full or empty before a tap, and a tap before nothing.
    StruggleOutcome update(float frameTime, int taps);
    void layout(int windowWidth, int windowHeight);
    // The background and the fill.
    void addRects(OverlayList& list) const;
    // "Press 'P'" over them.
    void addText(OverlayList& list) const;
};
