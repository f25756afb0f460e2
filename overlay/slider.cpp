/*
 * Keeps a slider's value and its handle's position in step. press starts a drag, and update, run
 * once a frame, either carries it on through follow or puts the handle back where value says.
 * place has to come first, as the geometry is zero until then.
 */
#include "overlay/slider.h"

#include <algorithm>

#include "overlay/text.h"
#include "platform/input.h"
#include "platform/key_table.h"

// The handle is drawn 20 pixels to each side of its centre, but the zone that
// grabs it reaches 40 pixels to the right.
static constexpr float handleHalfWidth = 20.0f;
static constexpr float grabReachRight = 40.0f;

Slider::Slider(GLFWwindow* window, float minValue, float maxValue, float value, glm::vec4 handleColor,
               glm::vec4 backgroundColor, glm::vec4 labelColor)
    : value(value), window(window), minValue(minValue), maxValue(maxValue), handleColor(handleColor),
      backgroundColor(backgroundColor), labelColor(labelColor)
{
}

void Slider::place(float newX, float newY, float newWidth, float newHeight)
{
    // A zero size means not yet placed.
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
    // The inverse of follow: with x 100, width 240 and a range of 0 to 1, value 0.25 rests at 0.25
    // * 200 + 120 = 170. The range must not be empty.
    return (value - minValue) / (maxValue - minValue) * (width - 2.0f * handleHalfWidth) + (x + handleHalfWidth);
}

bool Slider::grabs(float mx, float my) const
{
    if (!(y < my && my < y + height))
        return false;
    const bool onTrack = x <= mx && mx <= x + width;
    const bool onHandle = handleX - handleHalfWidth < mx && mx < handleX + grabReachRight;
    return onTrack || onHandle;
}

void Slider::follow(float mx)
{
    const float left = x + handleHalfWidth;
    const float right = x + width - handleHalfWidth;
    // The width must exceed the handle's 40 pixels, or the clamp's bounds cross or the division
    // below is by zero.
    handleX = std::clamp(mx, left, right);
    value = (handleX - left) / (right - left) * (maxValue - minValue) + minValue;
}

bool Slider::press(float mx, float my)
{
    if (!grabs(mx, my))
        return false;
    dragging = true;
    follow(mx);
    return true;
}

void Slider::update(bool shown)
{
    if (!shown || !actionDown(window, Action::DragSlider))
        dragging = false;
    // Recomputing the handle here picks up a value or rectangle changed from outside since the
    // last frame.
    if (!dragging) {
        handleX = restX();
        return;
    }
    double cx = 0.0, cy = 0.0;
    input::cursorPosition(window, cx, cy); // only x moves the handle
    follow(static_cast<float>(cx));
}

void Slider::addRects(OverlayList& list) const
{
    list.items.push_back(OverlayRect{x, y, width, height, backgroundColor});
    list.items.push_back(OverlayRect{handleX - handleHalfWidth, y, 2.0f * handleHalfWidth, height, handleColor});
}

void Slider::addLabel(OverlayList& list) const
{
    list.items.push_back(OverlayText{fixedText(value, 2), handleX - 16.0f, y + 12.0f, 0.35f, labelColor});
}
