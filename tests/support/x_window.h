#pragma once
// The real game's window on the X server, for tests and benchmarks that run
// the game executable and must see its frames or press its keys. Windows
// that vanish while these look at them (a game quitting, other tests' games
// on the same display) are passed over, never an X error that ends the process.
#include <X11/Xlib.h>

// The viewable window made by process pid, found by the _NET_WM_PID that the
// window library sets, anywhere in the tree of windows and whatever its title
// (the game puts the track's name in it within its first frames), or 0.
Window findGameWindow(Display* display, int pid);

// Fraction of pixels, sampled every 16 in each direction over width x height,
// that are not black; 0 for a window that cannot be read.
double litFraction(Display* display, Window window, int width, int height);

// Waits for the game process pid's window to appear and show a frame (90 % of
// width x height lit), for up to 120 s of wall clock: starting a process, its
// GL context and its first frame on a busy machine's software renderer can
// take many seconds, and nothing of the game's own can be read sooner.
// Returns the window, or 0 when none appeared; lit is the fraction last seen.
Window waitForLitWindow(Display* display, int pid, int width, int height, double& lit);

// Waits as waitForLitWindow does for the window only, whether it shows a frame or not.
Window waitForGameWindow(Display* display, int pid);

// Presses and releases Escape over the window (a bare X server sends keys to
// the window under the pointer).
void pressEscape(Display* display, Window window);
