#pragma once
// The heads-up display, shown over every finished frame: statistics (F2), the
// help page (F1), the speed, the race clock, "GAME OVER" with the score, the
// car-selection row labels, the three colour sliders, the struggle bar and
// the race's minimap. Owns the sliders, the bar and the minimap, and hands
// the renderer what it shows as a 2D list, made from a HudState the game
// makes each frame. Positions are window pixels, origin bottom-left, y up.
#include <memory>

#include <glm/glm.hpp>

#include "overlay/hud_text.h"
#include "overlay/minimap.h"
#include "overlay/slider.h"
#include "overlay/struggle_bar.h"
#include "render/overlay_list.h"

struct GLFWwindow;

class Hud {
public:
    int width = 0, height = 0;     // window, pixels, as last laid out
    int frameCount = 0;            // frames in the current statistics window
    float frameTimeSum = 0.0f;     // seconds in the current statistics window
    float fps = 0.0f;              // of the last completed window; 0 until one completes
    glm::mat4 projection{1.0f};    // window pixels to clip space
    // Their values are the paint of the cart and the composite's colour
    // divisor; the mode changes set them.
    std::unique_ptr<Slider> redSlider, greenSlider, blueSlider;
    std::unique_ptr<StruggleBar> struggleBar;
    std::unique_ptr<Minimap> minimap; // shown during a race; the game setup gives it the track's grid

    // window is read for the mouse; needs no GL context.
    Hud(GLFWwindow* window, int width, int height);
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // A new window size: the projection, the sliders along the right edge, the bar and the minimap.
    void layout(int width, int height);
    // Frame statistics and the sliders' drag; sliders not shown (in a race)
    // lose any drag. frameTime in seconds.
    void update(float frameTime, bool slidersShown);
    // A left press at the cursor: the slider under it, if any, takes it and
    // begins a drag. Returns whether one did.
    bool pressSliders();
    // What the HUD shows in state, added to list in drawing order: the
    // minimap in a race, the sliders outside one, the struggle bar while the
    // sushi is held, then their labels and the text lines over them.
    void add(OverlayList& list, const HudState& state);
};
