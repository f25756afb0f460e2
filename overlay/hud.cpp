/*
 * Places the HUD's widgets for the window size and turns each frame's HudState into an ordered
 * list of shapes and texts. The constructor makes the widgets and lays them out; a new window size
 * goes through layout again. pressSliders offers a press to the sliders, and update runs them each
 * frame, while add only reads the widgets and the state it is given.
 */
#include "overlay/hud.h"

#include "platform/game_mode.h"
#include "platform/input.h"

static constexpr double statisticsWindow = 0.1; // seconds per frames-per-second figure

static const glm::vec4 sliderBackground(0.0f, 0.0f, 0.0f, 0.6f);
static const glm::vec4 barFill(0.9f, 0.6f, 0.0f, 0.5f);
static const glm::vec4 widgetLabel(0.95f, 0.95f, 0.95f, 1.0f); // light over the widgets' dark background

Hud::Hud(GLFWwindow* window, int width, int height)
    : width(width), height(height)
{
    const auto slider = [&](glm::vec4 handle) {
        return std::make_unique<Slider>(window, 0.0f, 1.0f, 1.0f, handle, sliderBackground, widgetLabel);
    };
    redSlider = slider(glm::vec4(1, 0, 0, 1));
    greenSlider = slider(glm::vec4(0, 1, 0, 1));
    blueSlider = slider(glm::vec4(0, 0, 1, 1));
    struggleBar = std::make_unique<StruggleBar>(0.5f, barFill, sliderBackground, widgetLabel);
    minimap = std::make_unique<Minimap>();
    // Comes last because layout uses all the widgets made above.
    layout(width, height);
}

void Hud::layout(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    projection = overlayProjection(width, height);

    // The sliders stand in a column near the right edge, 60 pixels apart.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float columnLeft = w - 400.0f;
    // The window width cancels out, leaving 260 pixels at any size. In a window 1280 wide,
    // columnLeft is 880 and the sliders start at 900.
    const float sliderWidth = w - columnLeft - 140.0f;
    redSlider->place(columnLeft + 20.0f, h - 140.0f, sliderWidth, 40.0f);
    greenSlider->place(columnLeft + 20.0f, h - 200.0f, sliderWidth, 40.0f);
    blueSlider->place(columnLeft + 20.0f, h - 260.0f, sliderWidth, 40.0f);
    struggleBar->layout(width, height);
    minimap->layout(width, height);
}

bool Hud::pressSliders()
{
    double cx = 0.0, cy = 0.0;
    // Any of the sliders would do here, since all were given the same window.
    input::cursorPosition(redSlider->window, cx, cy);
    const float mx = static_cast<float>(cx);
    const float my = static_cast<float>(height - cy); // window y runs down, HUD y up
    // Stops at the first slider that takes the press, so one press cannot begin two drags.
    for (Slider* slider : {redSlider.get(), greenSlider.get(), blueSlider.get()})
        if (slider->press(mx, my))
            return true;
    return false;
}

void Hud::update(float frameTime, bool slidersShown)
{
    frameCount += 1;
    frameTimeSum += frameTime;
    // Averages over whole frames: at 0.03 s each, the fourth brings the sum to 0.12 and fps to
    // about 33. The sum is at least the window's length here, so the division is never by zero,
    // and both counters restart together.
    if (static_cast<double>(frameTimeSum) >= statisticsWindow) {
        fps = frameCount / frameTimeSum;
        frameCount = 0;
        frameTimeSum = 0.0f;
    }

    redSlider->update(slidersShown);
    greenSlider->update(slidersShown);
    blueSlider->update(slidersShown);
}

void Hud::add(OverlayList& list, const HudState& now)
{
    const bool holding = now.struggling;
    const bool sliders = now.mode != Race;
    Slider* const column[] = {redSlider.get(), greenSlider.get(), blueSlider.get()};

    // The shapes first, then every text over them.
    if (now.mode == Race)
        minimap->add(list, now.cartPosition, now.cartHeading, now.chopsticksAt, now.openEnds,
                     now.ghostShown ? &now.ghostAt : nullptr);
    if (sliders)
        for (const Slider* slider : column)
            slider->addRects(list);
    if (holding)
        struggleBar->addRects(list);

    if (holding)
        struggleBar->addText(list);
    if (sliders)
        for (const Slider* slider : column)
            slider->addLabel(list);
    // These lines are placed by the width and height in now, while the widgets use the size last
    // given to layout; the two must agree or text and widgets drift apart.
    for (const HudLine& line : hudTextLines(now))
        list.items.push_back(OverlayText{line.text, line.x, line.y, line.scale, line.color});
}
