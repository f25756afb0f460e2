#pragma once
// One race as it runs, and its rules: the clock, the chopsticks' pursuit of
// the cart's trail, their grab of the sushi, the struggle's outcome and the
// settled score. A plain value: the shell holds the game's one race; tests
// make their own. The rules move the car's cargo (lift, tilt, held heading)
// and the struggle bar's drain and fill, and nothing else outside the race;
// what happens in it is reported on the game's event list
// (platform/game_events.h): the grab, every counted tap, the struggle won or
// lost, the game over and a new record.
#include <cstdint>
#include <deque>

#include <glm/glm.hpp>

#include "overlay/struggle_bar.h"
#include "scene/ghost.h"
#include "scene/laps.h"

class Track;

namespace vondo::scene {

class Car;

// The grab's timings, seconds.
inline constexpr float catchDelay = 1.0f;      // on the cart this long before the grab
inline constexpr float lowerDuration = 1.5f;
inline constexpr float liftDuration = 0.7f;
inline constexpr float carryDuration = 3.0f;   // past it, the race is lost
inline constexpr float returnDuration = 0.5f;
inline constexpr float wobbleDuration = 0.25f;

// The race clock: the score is seconds + fraction.
struct RaceClock {
    int32_t seconds = 0;    // whole seconds
    float fraction = 0.0f;  // 0 to 1

    bool operator==(const RaceClock&) const = default;
};

// The chopsticks' pursuit of the cart's recent path.
struct ChaseState {
    std::deque<glm::vec3> trail;    // car positions, newest first, at most 10
    float sampleTimer = 0.0f;       // seconds since the last sample
    int32_t sampleCount = 0;        // samples taken since the chase began
    glm::vec3 lastDirection{0.0f};  // the car's heading at the last detected turn
    int32_t lastTurnSample = 0;     // sampleCount at that turn
    int32_t fromIndex = 0;          // trail points the sticks move between
    int32_t toIndex = 0;
    glm::vec3 chaseTarget{0.0f};    // the point the sticks hover over

    bool operator==(const ChaseState&) const = default;
};

// The grab: which of its phases are on, and their timers (seconds).
struct Grab {
    bool closingIn = false;     // on the cart, counting down to the grab
    bool caught = false;        // the sticks ride with the cart until the sushi is back
    bool lowering = false;
    bool lifting = false;
    bool holding = false;       // the struggle runs
    bool carryingAway = false;  // the struggle is lost
    bool returning = false;     // the struggle is won
    bool wobbling = false;      // a press of P shakes the sushi
    float catchTimer = 0.0f;
    float lowerTimer = 0.0f;
    float liftTimer = 0.0f;
    float carryTimer = 0.0f;    // keeps counting past carryDuration
    float returnTimer = 0.0f;
    float wobbleTimer = 0.0f;

    bool operator==(const Grab&) const = default;
};

// The chopsticks at rest: open, this high over their target.
inline constexpr float restHeight = 7.0f;         // metres
inline constexpr float openSpread = 0.117809735f; // radians per stick, tips apart
inline constexpr float grabHeight = 5.0f;         // metres over the target at the bottom of the lowering
inline constexpr float pinchSpread = -0.007853982f; // radians per stick: tips together on the sushi

// Where the last step left the chopsticks, about the chase's target.
struct StickPose {
    glm::mat4 heading{1.0f};     // the cart's (held) heading while racing; unturned at rest
    float height = restHeight;   // metres above the target
    float spread = openSpread;   // radians per stick; positive opens the tips

    bool operator==(const StickPose&) const = default;
};

// Before a race from car selection, and after R: "3", "2", "1", then GO, the
// cart held and the chase and the clock still until then. Seconds.
inline constexpr float startCountdown = 3.0f;
inline constexpr float restartCountdown = 1.5f;

struct RaceState {
    bool active = false;    // a race is on: the chase runs and the clock counts
    float countdown = 0.0f; // seconds left before GO: nothing moves but the cameras
    float countdownLength = 0.0f; // seconds the race's countdown began with; 0 for a race begun at once
    RaceClock clock;
    ChaseState chase;
    Grab grab;
    StickPose sticks;
    bool settled = false;   // the sushi is being carried away: the score is final
    bool newBest = false;   // the settled score beat the track's best
    LapCourse course;       // the circuit's checkpoints and start line; empty on an open track
    LapState laps;          // followed while the race runs, until the sushi is lost
    GhostRecorder recording; // the cart's pose from GO while the clock runs: the ghost a record leaves
    glm::vec3 grabbedAt{0.0f}; // metres: where the cart was when the tips last closed on the sushi
    glm::vec3 lostAt{0.0f};    // and when the sushi was last lost

    bool operator==(const RaceState&) const = default;
};

// Where a race's chopsticks begin. R sends them back over the cart to follow
// a fresh trail; the end of a race, and a race started from car selection or
// the editor, leave them where the last race had them, so that they hover
// there until the new race's trail fills.
enum class ChopsticksStart {
    WhereTheyWere, // keeps the target, the sample count, the last turn and the trail indices
    OverTheCart,   // the chase as at start-up, its target on the cart
};

// Puts back every field a race starts from: the grab over (endGrab), the
// clock at zero, no countdown, no laps, no settled score, nothing recorded
// and no place of a grab or a loss, the sticks at rest, and the chase as sticks says. The course stays. Leaves active and the car's place alone. Start, restart and
// end of a race all come here.
void resetRace(RaceState& race, Car& car, StruggleBar& bar, ChopsticksStart sticks);

// The sushi back on the cart: no phase on, no grab timer running, the trail
// empty, the cargo unlifted, straight and turning with the cart, and the bar
// half full. The clock, the result and the rest of the chase stay.
void endGrab(RaceState& race, Car& car, StruggleBar& bar);

// One step of dt seconds, after the car's own step. While active: the clock
// (stopped once the sushi is lost), the trail, the target, the catch and the
// grab's phases (writing the bar's drain while the sushi is held; Grab when
// the tips close on the sushi, GameOver when the carry ends); otherwise only
// the sticks at rest.
void advanceRace(RaceState& race, Car& car, StruggleBar& bar, float dt);

// While the chopsticks hold the sushi: the bar's update over dt seconds with
// taps presses of P, and its outcome applied. Returns whether the bar ran
// (the taps counted: one TapCounted each).
bool updateStruggle(RaceState& race, StruggleBar& bar, float dt, int taps);

// The longest step the car, the race and the struggle take, seconds: a race
// plays the same at any frame rate.
inline constexpr float maxStep = 1.0f / 120.0f;
// The most race time one frame can add, seconds: a stall, a suspended process
// or a slow file is not time survived.
inline constexpr float maxFrameAdvance = 0.25f;

// The equal steps of at most maxStep that a frame of frameTime seconds (at
// most maxFrameAdvance) takes: one for a frame of maxStep or less.
int stepsFor(float frameTime);

// Holds the race for seconds before GO, reporting CountdownBeep for its
// first number.
void beginCountdown(RaceState& race, float seconds);

// The number the countdown shows: 3 in its first third to 1 in its last; 0
// once it is over, or for a race begun at once.
int countdownNumber(const RaceState& race);

// One frame of the world's motion in stepsFor equal steps: the car's driving
// step over track (which may be null), the race's step and the struggle's,
// the cart's pose recorded by the race clock from GO (race.recording);
// while the race counts down, only the countdown, reporting CountdownBeep
// for each next number it shows and CountdownGo when it is over.
// The taps, presses of P in this frame, are spread evenly over its steps,
// the first in the first step; a tap that falls where the chopsticks do not
// hold the sushi waits for the frame's next step in which they do, and a
// frame with no such step drops it.
void advanceFrame(RaceState& race, Car& car, Track* track, StruggleBar& bar, float frameTime, int taps);

// Won: the sushi returns; lost: it is carried away; pressed: it wobbles.
// Won and lost are reported (StruggleWon, StruggleLost). Outside a race
// nothing happens.
void applyStruggle(RaceState& race, StruggleOutcome outcome);

// Seconds survived.
float score(const RaceState& race);

// The sushi has been carried away for longer than carryDuration.
bool raceLost(const RaceState& race);

// On the first call while the sushi is carried away in a race, the score
// becomes final and is held against best (seconds, negative when the track
// has none). Returns whether this call set a new best (and then reports
// NewRecord).
bool settle(RaceState& race, float best);

} // namespace vondo::scene
