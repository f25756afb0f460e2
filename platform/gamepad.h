#pragma once
// The game's controls on a gamepad, read from the input seam's pad
// (platform/input.h) as the last poll left it: the left stick steers by its
// tilt, the right trigger accelerates, the left brakes and reverses; the
// buttons stand in for keys (the input router and the car ask here).
#include "platform/input.h"

// The standard layout's buttons, in the window system's order.
enum class PadButton : int {
    A, B, X, Y, LeftBumper, RightBumper, Back, Start, Guide, LeftThumb, RightThumb,
    DpadUp, DpadRight, DpadDown, DpadLeft,
};

// Tilts and pulls below this read as none; past it they count as they are,
// so that a half tilt steers half as hard.
inline constexpr float padDeadZone = 0.15f;

// The left stick across: -1 full left to 1 full right, 0 inside the dead zone.
float padSteering();
// The right trigger: 0 released (or inside the dead zone) to 1 full.
float padThrottle();
// The left trigger, the same way.
float padBrake();
// The button is down at the last poll.
bool padDown(PadButton button);
// The button went down between the poll before and the last: one press.
bool padPressed(PadButton button);
