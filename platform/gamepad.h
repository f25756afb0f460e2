#pragma once
// The game's controls on a gamepad, read from the input seam's pad
// (platform/input.h) as the last poll left it. The key table's gamepad
// controls (platform/key_table.h) say which button or axis does what: the
// buttons are chords of the actions they trigger, read through actionDown and
// actionPresses like keys; the stick and the triggers are read here by how
// far they are tilted or pulled (the stick steers, the right trigger
// accelerates, the left brakes and reverses).
#include "platform/input.h"

// The standard layout's buttons, in the window system's order.
enum class PadButton : int {
    A, B, X, Y, LeftBumper, RightBumper, Back, Start, Guide, LeftThumb, RightThumb,
    DpadUp, DpadRight, DpadDown, DpadLeft,
};

// The standard layout's axes, in the window system's order: sticks -1 to 1
// (y down), triggers -1 released to 1 full.
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// Tilts and pulls below this read as none; past it they count as they are,
// so that a half tilt steers half as hard.
inline constexpr float padDeadZone = 0.15f;

// The stick the key table gives steering, across: -1 full left to 1 full
// right, 0 inside the dead zone.
float padSteering();
// The trigger the key table gives accelerating: 0 released (or inside the
// dead zone) to 1 full.
float padThrottle();
// The trigger it gives braking and reversing, the same way.
float padBrake();
// The button is down at the last poll.
bool padDown(PadButton button);
// The button went down between the poll before and the last: one press.
bool padPressed(PadButton button);
