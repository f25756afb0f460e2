#pragma once
// The game's sound as the shell plays it: once a frame the loops follow the
// cart, the race and the chopsticks, the listener follows the camera, and
// the frame's events (platform/game_events.h) play through the event table
// (audio/sound_table.h). The player's volume and mute (M, - and +), in
// soundSetting (app/player_settings.h), are kept in the settings file and shown for a moment on the status
// line. The device and its sounds are owned by the objects table's Audio.
#include <string>

#include "audio/sound_mix.h"
#include "track/editor_status.h"
#include "track/grid.h"

namespace vondo::scene {
class Car;
struct RaceState;
}

struct GameSound {
    EditorNotice notice;     // the last volume change, shown outside the editor
};
extern GameSound gameSound;

// What the loops follow, from the race, the cart, the code of the cell under
// it and the frame's time scale (1, or slow motion's factor).
SoundScene soundSceneOf(const vondo::scene::RaceState& race, const vondo::scene::Car& car, CellCode under,
                        float timeScale);

// After the update: the loops, the listener and the frame's events.
// frameTime is game time (scaled by slow motion), seconds.
void updateSound(float frameTime);

// The engine, the rumble and the whoosh stopped, for a frame of a paused game.
void silenceLoops();

// M, - and +: the setting changes, is heard at once, is saved, and the
// status line says so ("Sound off", "Volume 70%"); a change of volume plays a
// blip at the new level.
void toggleSound();
void changeVolume(int steps);

// The volume notice while it shows outside the editor, else "".
std::string soundNoticeText(double now);

// Back to the start-up state: no notice, no sounds waiting
// (one step of resetting the whole game state).
void resetGameSound();
