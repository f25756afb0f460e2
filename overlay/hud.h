#pragma once
// The heads-up display, drawn over every finished frame: statistics (F2), the
// help page (F1), the speed, the race clock, "GAME OVER" with the score, the
// car-selection row labels, the three colour sliders, the struggle bar and
// the race's minimap. Owns the text program, the screen quad its rectangles
// are drawn with, the sliders, the bar and the minimap. Draws from a HudState
// the game makes each frame. Positions are window pixels, origin bottom-left,
// y up.
#include <memory>

#include <glm/glm.hpp>

#include "overlay/hud_text.h"
#include "overlay/minimap.h"
#include "overlay/slider.h"
#include "overlay/struggle_bar.h"

struct GLFWwindow;
class Shader;
class ScreenQuad;

class Hud {
public:
    std::unique_ptr<ScreenQuad> screenQuad;
    int width = 0, height = 0;     // window, pixels, as last laid out
    int frameCount = 0;            // frames in the current statistics window
    float frameTimeSum = 0.0f;     // seconds in the current statistics window
    float fps = 0.0f;              // of the last completed window; 0 until one completes
    glm::mat4 projection{1.0f};    // window pixels to clip space
    std::unique_ptr<Shader> textShader;
    // Their values are the paint of the cart and the composite's colour
    // divisor; the mode changes set them.
    std::unique_ptr<Slider> redSlider, greenSlider, blueSlider;
    std::unique_ptr<StruggleBar> struggleBar;
    std::unique_ptr<Minimap> minimap; // drawn during a race; the game setup gives it the track's grid

    // Needs the GL context.
    Hud(GLFWwindow* window, int width, int height);
    // The text program first, then the minimap, the bar, the sliders and the screen quad.
    ~Hud();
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
    // Last in the frame, on the default framebuffer, with face culling off and
    // blending on as the post passes leave them. Leaves the text program
    // current and depth testing on.
    void draw(const HudState& state);
};
