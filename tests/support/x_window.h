#pragma once
// The real game's window on the X server, for tests and benchmarks that run
// the game executable and must see its frames or press its keys.
#include <X11/Xlib.h>

// The viewable top-level window titled "Vondo", or 0. With a process id, only
// a window that process made (its _NET_WM_PID): tests running side by side
// each open windows of that title.
Window findGameWindow(Display* display, int pid = 0);

// Fraction of pixels, sampled every 16 in each direction over width x height,
// that are not black.
double litFraction(Display* display, Window window, int width, int height);

// Waits up to 60 s for the game process pid's window to show a frame (90 %
// of width x height lit). Returns the window, or 0 when none appeared; lit is
// the fraction last seen.
Window waitForLitWindow(Display* display, int pid, int width, int height, double& lit);

// Presses and releases Escape over the window (a bare X server sends keys to
// the window under the pointer).
void pressEscape(Display* display, Window window);
