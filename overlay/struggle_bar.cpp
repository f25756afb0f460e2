/*
 * Runs a tug-of-war meter: time drains the fill, key presses raise it, and update reports when
 * either end is reached. layout must run before the rectangles and the label are added, because
 * update derives fillWidth from the width that layout stored.
 */
#include "overlay/struggle_bar.h"

static constexpr float drainPerSecond = 0.18f;     // with no help from driving
static constexpr float levelDrainPerSecond = 0.2f; // more, the slower the cart
static constexpr float tapFill = 0.05f;            // per press of P

StruggleBar::StruggleBar(float value, glm::vec4 fillColor, glm::vec4 backgroundColor, glm::vec4 labelColor)
    : value(value), fillColor(fillColor), backgroundColor(backgroundColor), labelColor(labelColor)
{
}

StruggleOutcome StruggleBar::update(float frameTime, int taps)
{
    // At level 1 the drain is 0.38 a second, so an untouched bar at 0.5 empties in about 1.3
    // seconds; holding it steady takes 7.6 presses a second.
    value = value - frameTime * drainPerSecond - frameTime * levelDrainPerSecond * level;
    value += tapFill * static_cast<float>(taps);
    fillWidth = width * value;

    StruggleOutcome outcome = taps > 0 ? StruggleOutcome::Pressed : StruggleOutcome::None;

    if (value >= 1.0f)
        outcome = StruggleOutcome::Won;
    else if (value <= 0.0f)
        outcome = StruggleOutcome::Lost;
    return outcome;
}

void StruggleBar::layout(int windowWidth, int windowHeight)
{
    x = windowWidth * 0.25f;
    y = windowHeight * 0.25f;
    width = windowWidth * 0.5f;
    height = 80.0f;
    fillWidth = value * width;
}

void StruggleBar::addRects(OverlayList& list) const
{
    list.items.push_back(OverlayRect{x, y, width, height, backgroundColor});
    list.items.push_back(OverlayRect{x, y, fillWidth, height, fillColor});
}

void StruggleBar::addText(OverlayList& list) const
{
    list.items.push_back(OverlayText{"Press 'P'", x + 20.0f, y + height * 0.35f, 0.7f, labelColor});
}
