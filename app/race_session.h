#pragma once
// The game's one race, as the shell holds it: the race itself (clock, chase,
// grab, result: scene/race.h), the best score of every track with the key of
// the track raced (kept in the records file, app/race_records.h), and how the
// race began, for R to start it over on the spot.
#include <string>

#include <glm/glm.hpp>

#include "app/race_records.h"
#include "scene/race.h"

struct GLFWwindow;

struct RaceSession {
    vondo::scene::RaceState race; // the race under way, or the last one
    RaceRecords records;       // every track's best; read at the first race of the run
    bool recordsRead = false;
    PlayerFileState recordsFile = PlayerFileState::Missing; // what the records file was found to be
    std::string trackKey;      // the track being raced, taken when the race starts
    bool testDrive = false;    // the race began at the editor's cursor (T); a restart begins there again
    glm::vec2 testDriveCell{0.0f};                 // x and z of that cell's centre, metres
    glm::vec3 testDriveHeading{0.0f, 0.0f, 1.0f};  // the cursor's rotation as a unit vector
    int struggleTaps = 0;      // presses of P the input router hands to this frame's race
    int lapsSettled = 0;       // laps of this race already compared with the track's best lap
    float bestLapSetAt = -1.0f; // race seconds when this race last set the track's best lap; negative before
};
extern RaceSession raceSession;

// Back to the start-up state: no race, no records read, nothing raced (one
// step of resetting the whole game state).
void resetRaceSession();

// The chase as at start-up, its sticks over the cart; once the car and the
// HUD exist.
void setupRace();

// A race starts (Space from car selection, or T with testDrive and its cell
// set first) exactly as R restarts one: the cart at its start (a test drive's
// cell and heading), standing; the race's fields back with the chopsticks over
// the cart; the chase running, and the track as it stands: its key, its
// ghost, and the records file on the first race of the run.
void beginRace();
// The same start, in the same mode, camera and cursor.
void restartRace();

// The race is over (Space, or the sushi lost): its fields back, the chase
// stopped, the cart back at its start and no test drive.
void finishRace();

// Once per frame, after the struggle (which can lose the sushi): on the first
// frame of carrying away, compares the score with the track's best and, when
// it is longer, makes it the record and saves the file, and the race's
// recording becomes the track's ghost (app/ghosts.h).
void settleRace();

// Once per frame, after the race's step: when the race has counted a lap
// since the last call and its best lap beats the track's (or the track has
// none), makes it the track's best lap, reports NewBestLap and saves the file.
void settleLaps();

// The track's best score in seconds, or a negative value when it has none.
float bestTime();
// The track's best lap in seconds, or a negative value when it has none.
float bestLapTime();
