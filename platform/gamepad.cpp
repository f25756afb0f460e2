#include "platform/gamepad.h"

#include <algorithm>
#include <cmath>

#include "platform/key_table.h"

static float beyondDeadZone(float amount)
{
    return !std::isfinite(amount) || std::abs(amount) < padDeadZone ? 0.0f : amount;
}

// The axis the key table gives action; false without a pad or such an axis.
static bool axisOf(Action action, size_t& axis)
{
    if (!input::gamepad().connected)
        return false;
    for (const Chord& chord : padChordsFor(action))
        if (chord.device == Device::PadAxis && chord.code >= 0 &&
            chord.code < static_cast<int>(input::gamepad().axes.size())) {
            axis = static_cast<size_t>(chord.code);
            return true;
        }
    return false;
}

// A trigger reads -1 released and 1 pulled full.
static float triggerPull(Action action)
{
    size_t axis = 0;
    if (!axisOf(action, axis))
        return 0.0f;
    return std::clamp(beyondDeadZone((input::gamepad().axes[axis] + 1.0f) * 0.5f), 0.0f, 1.0f);
}

// Steering right is the stick tilted right, its positive side.
float padSteering()
{
    size_t axis = 0;
    if (!axisOf(Action::SteerRight, axis))
        return 0.0f;
    return std::clamp(beyondDeadZone(input::gamepad().axes[axis]), -1.0f, 1.0f);
}

float padThrottle() { return triggerPull(Action::Accelerate); }
float padBrake() { return triggerPull(Action::Reverse); }

bool padDown(PadButton button)
{
    const size_t index = static_cast<size_t>(button);
    return index < input::gamepad().buttons.size() && input::gamepad().buttons[index];
}

bool padPressed(PadButton button)
{
    const size_t index = static_cast<size_t>(button);
    return padDown(button) && !input::previousGamepad().buttons[index];
}
