#pragma once
// The game's world as a whole: its setup in a fixed order, its per-frame
// update and its shutdown in reverse order, over the shell's state and
// objects (app/shell.h) and the mode changes (app/modes.h).
#include "app/modes.h"
#include "app/shell.h"

struct GLFWwindow;

void setupGame(GLFWwindow* window);
// Puts every piece of program-wide game state (mode, window size, current
// camera, switches and latches, the editor's pending input, the race with
// its records and how it began, the ghosts and the catches, the frame's
// events and the sound's setting)
// back to its start-up value.
// The objects table is
// not touched: shutdownGame releases it. Tests start several games in one
// process and call this before each.
void resetGameState();
// Seconds, already scaled by slow motion. Ends the frame's events
// (platform/game_events.h), plays them with the frame's sound and counts
// the catches among them.
void updateGame(float frameTime);
void shutdownGame();

