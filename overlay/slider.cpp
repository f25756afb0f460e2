#include "overlay/slider.h"

#include "overlay/text.h"
#include "platform/input.h"
#include "platform/key_table.h"
#include "render/screen_quad.h"

// The handle is drawn 20 pixels to each side of its centre, but the zone that
// grabs it reaches 40 pixels to the right.
static constexpr float handleHalfWidth = 20.0f;
static constexpr float grabReachRight = 40.0f;

Slider::Slider(GLFWwindow* window, ScreenQuad* screenQuad, float minValue, float maxValue, float value,
               glm::vec4 handleColor, glm::vec4 backgroundColor)
    : value(value), screenQuad(screenQuad), window(window), minValue(minValue), maxValue(maxValue),
      handleColor(handleColor), backgroundColor(backgroundColor)
{
}

void Slider::place(float newX, float newY, float newWidth, float newHeight)
{
    const bool first = width == 0.0f && height == 0.0f;
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    if (first)
        handleX = restX();
}

float Slider::restX() const
{
    return (value - minValue) / (maxValue - minValue) * (width - 2.0f * handleHalfWidth) + (x + handleHalfWidth);
}

bool Slider::grabs(float mx, float my) const
{
    return handleX - handleHalfWidth < mx && mx < handleX + grabReachRight && y < my && my < y + height;
}

void Slider::update(int windowHeight)
{
    if (!takesDrag || !actionDown(window, Action::DragSlider)) {
        handleX = restX();
        return;
    }
    double cx = 0.0, cy = 0.0;
    input::cursorPosition(window, cx, cy);
    const float mx = static_cast<float>(cx);
    const float my = static_cast<float>(windowHeight - cy); // window y runs down, HUD y up

    if (!grabs(mx, my))
        return;

    // The value of where the handle was before this frame's move.
    const float v =
        (handleX - (x + handleHalfWidth)) / (width - 2.0f * handleHalfWidth) * (maxValue - minValue) + minValue;
    if (v < minValue) {
        handleX = x + handleHalfWidth;
        value = minValue;
    } else if (v > maxValue) {
        value = maxValue;
        handleX = x + width - handleHalfWidth;
    } else {
        handleX = mx;
        value = v;
    }
}

void Slider::draw() const
{
    screenQuad->drawRect(x, y, width, height, backgroundColor);
    screenQuad->drawRect(handleX - handleHalfWidth, y, 2.0f * handleHalfWidth, height, handleColor);
}

void Slider::drawLabel() const
{
    renderText(fixedText(value, 2), handleX - 16.0f, y + 12.0f, 0.35f, backgroundColor);
}
