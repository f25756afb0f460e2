#include "platform/gamepad.h"

#include <algorithm>
#include <cmath>

#include <GLFW/glfw3.h>

static float beyondDeadZone(float amount)
{
    return !std::isfinite(amount) || std::abs(amount) < padDeadZone ? 0.0f : amount;
}

// A trigger reads -1 released and 1 pulled full.
static float triggerPull(int axis)
{
    if (!input::gamepad().connected)
        return 0.0f;
    const float raw = input::gamepad().axes[static_cast<size_t>(axis)];
    return std::clamp(beyondDeadZone((raw + 1.0f) * 0.5f), 0.0f, 1.0f);
}

float padSteering()
{
    if (!input::gamepad().connected)
        return 0.0f;
    return std::clamp(beyondDeadZone(input::gamepad().axes[GLFW_GAMEPAD_AXIS_LEFT_X]), -1.0f, 1.0f);
}

float padThrottle() { return triggerPull(GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER); }
float padBrake() { return triggerPull(GLFW_GAMEPAD_AXIS_LEFT_TRIGGER); }

bool padDown(PadButton button) { return input::gamepad().buttons[static_cast<size_t>(button)]; }

bool padPressed(PadButton button)
{
    const size_t index = static_cast<size_t>(button);
    return input::gamepad().buttons[index] && !input::previousGamepad().buttons[index];
}
