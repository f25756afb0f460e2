#include "overlay/struggle_bar.h"

#include "overlay/text.h"
#include "platform/key_table.h"
#include "render/screen_quad.h"

static constexpr float drainPerSecond = 0.18f;     // with no help from driving
static constexpr float levelDrainPerSecond = 0.2f; // more, the slower the cart
static constexpr float tapFill = 0.05f;            // per release of P

StruggleBar::StruggleBar(GLFWwindow* window, ScreenQuad* screenQuad, float value, glm::vec4 fillColor,
                         glm::vec4 backgroundColor)
    : value(value), screenQuad(screenQuad), window(window), fillColor(fillColor), backgroundColor(backgroundColor)
{
}

StruggleOutcome StruggleBar::update(float frameTime)
{
    value = value - frameTime * drainPerSecond - frameTime * levelDrainPerSecond * level;

    StruggleOutcome outcome = StruggleOutcome::None;
    const bool down = actionDown(window, Action::Struggle);
    if (down && !keyDown) {
        keyDown = true;
        outcome = StruggleOutcome::Pressed;
    } else if (!down && keyDown) {
        value += tapFill; // a tap counts when P comes up, so holding it down does nothing
        keyDown = false;
    }
    fillWidth = width * value;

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

void StruggleBar::drawRects() const
{
    screenQuad->drawRect(x, y, width, height, backgroundColor);
    screenQuad->drawRect(x, y, fillWidth, height, fillColor);
}

void StruggleBar::drawText() const
{
    renderText("Press 'P'", x + 20.0f, y + height * 0.35f, 0.7f, backgroundColor);
}
