#pragma once
// The text lines of the heads-up display, worked out from what the HUD reads
// in a frame, without drawing: the HUD renders them, tests read them.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// Everything the HUD draws from, as the game tells it each frame.
struct HudState {
    int width = 0, height = 0;      // window, pixels
    int32_t mode = 0;               // GameMode
    bool showHelp = false;          // F1
    bool showFps = false;           // F2
    bool cartRowSelected = false;   // car selection: Left/Right change the cart, not the sushi
    float fps = 0.0f;               // 0 until the first statistics window completes
    int renderedModels = 0;
    int renderedTriangles = 0;
    float speed = 0.0f;             // the car's, m/s, signed
    float raceClock = 0.0f;         // seconds survived: the score
    bool chopsticksActive = false;
    bool carryingAway = false;
    float carryTimer = 0.0f;        // seconds
    float carryDuration = 1.0f;     // seconds
    bool hasBest = false;           // the track raced has a best score
    float best = 0.0f;              // seconds: the track's record, including one this race has just set
    bool newBest = false;           // this race's score set the record
    // The minimap's dots and the struggle bar.
    glm::vec3 cartPosition{0.0f};   // metres
    glm::vec3 cartHeading{0.0f, 0.0f, 1.0f}; // unit, horizontal
    glm::vec3 chopsticksAt{0.0f};   // metres: the point the chopsticks hover over
    bool ghostShown = false;        // the best run's ghost is on the track: a third dot
    glm::vec3 ghostAt{0.0f};        // metres: where it is
    bool struggling = false;        // the chopsticks hold the sushi: the struggle bar shows
    // Laps, on a closed circuit.
    bool lapsCounted = false;       // the race counts laps
    int lapsCompleted = 0;
    float lapTime = 0.0f;           // seconds into the lap being driven
    float lastLap = -1.0f;          // seconds of the last lap; negative before the first
    float bestLap = -1.0f;          // seconds of the race's best lap; negative before the first
    float sinceBestLap = -1.0f;     // race seconds since the race set the track's best lap; negative if it has not
    int countdownNumber = 0;        // what the countdown shows, 3 to 1; 0 once it is over
    float countdownLength = 0.0f;   // seconds the countdown began with; 0 for a race begun at once
    std::vector<glm::vec2> openEnds; // metres (x, z): where the track's road leads nowhere, red on the minimap
};

// One text line: its baseline start in HUD pixels (origin bottom-left, y up).
struct HudLine {
    std::string text;
    float x = 0.0f, y = 0.0f;
    float scale = 1.0f;
    glm::vec4 color{0.0f};
};

// The lines in drawing order: statistics and help page down the left edge,
// "GAME OVER", the score and the results line ("New best!" or "Best: "), the
// car-selection row labels, the speed, the race clock and the track's best
// under it.
std::vector<HudLine> hudTextLines(const HudState& state);

// After a race on a closed circuit: "Laps: 3 · best lap 38.4 s", or "Laps: 0"
// before the first lap.
std::string lapsResultText(const HudState& state);

// In a race that counts down: the countdown's number ("3", "2", "1"), then
// "GO!" for the race's first second; otherwise empty.
std::string countdownText(const HudState& state);
