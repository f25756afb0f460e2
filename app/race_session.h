#pragma once
// The racer's tools around a race: R starts it over on the spot, and the
// score of a lost race is held against the best score of the track raced,
// which is kept in the records file (app/race_records.h).
#include <string>

#include <glm/glm.hpp>

#include "app/race_records.h"

struct GLFWwindow;

struct RaceSession {
    RaceRecords records;       // every track's best; read at the first race of the run
    bool recordsRead = false;
    std::string trackKey;      // the track being raced, taken when the race starts
    bool settled = false;      // the sushi is being carried away: the score is final
    bool newBest = false;      // the settled score set the track's record
    bool testDrive = false;    // the race began at the editor's cursor (T); a restart begins there again
    glm::vec2 testDriveCell{0.0f};                 // x and z of that cell's centre, metres
    glm::vec3 testDriveHeading{0.0f, 0.0f, 1.0f};  // the cursor's rotation as a unit vector
};
extern RaceSession raceSession;

// Back to the start-up state: no records read, nothing raced (part of
// resetting the whole game state).
void resetRaceSession();

// A race starts on the track as it stands: its key, and the records file on
// the first race of the run. Called by startRace and by a restart.
void beginRace();

// The cart back at its start (a test drive's cell and heading), standing;
// the chase as at start-up, its sticks over the cart; the race clock at zero;
// the race goes on in the same mode, camera and cursor.
void restartRace();

// Once per frame, after the HUD's update (where the struggle can be lost):
// on the first frame of carrying away, compares the score with the track's
// best and, when it is longer, makes it the record and saves the file.
void settleRace();

// The track's best score in seconds, or a negative value when it has none.
float bestTime();
