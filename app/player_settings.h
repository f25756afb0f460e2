#pragma once
// The player's settings as the game holds them: the sound's and the
// window's here, the graphics quality in graphicsQuality
// (app/frame_plan.h) and the keys in the key table (platform/key_table.h). The file (app/settings.h) is read once a run and written
// whole whenever one of them changes.
#include "app/settings.h"

struct GLFWwindow;

// The window the game opens, and the settings screen changes.
extern WindowSetting windowSetting;
// The sound's volume and mute, as the player set them (M, - and +, the settings screen).
extern SoundSetting soundSetting;

// Reads the settings file, once a run (runGame before it opens the window,
// or setupGame): the sound, the quality, the keys and the window. Keys that
// would put two actions of one mode on one key warn once and stay at the
// defaults.
void readPlayerSettings();
// Every setting as the game has it now into the file.
void savePlayerSettings();

// Applies windowSetting to the game's window: full screen on the primary
// monitor at its size and 60 Hz, or a window of its size.
void applyWindowSetting(GLFWwindow* window);

// Not read yet, the sound and the window at their defaults (part of resetting the whole game state).
void resetPlayerSettings();
