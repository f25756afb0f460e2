#pragma once
// The race's opponent: a pair of chopsticks that hovers over the cart's recent
// path, closes in when the cart drives straight or slowly, grabs the sushi and
// lifts it; the struggle bar decides whether it drops it back or carries it
// away. Keeps the race clock. Holds its model, car and bar without owning
// them; owns no GL names.
#include <cstdint>
#include <deque>

#include <glm/glm.hpp>

#include "render/draw_item.h"
#include "scene/scene_object.h"

class Model;
class StruggleBar;

namespace vondo::scene {

class Car;

// The chopsticks' fixed pose: 0.45 rad about +x.
extern const glm::mat4 chopstickTilt;

// The chase's program-wide state (there is one chase). Zero at start-up.
struct ChaseState {
    std::deque<glm::vec3> trail;    // car positions, newest first, at most 10
    float sampleTimer = 0.0f;       // seconds since the last sample
    int32_t sampleCount = 0;        // samples taken since start-up
    glm::vec3 lastDirection{0.0f};  // the car's heading at the last detected turn
    int32_t lastTurnSample = 0;     // sampleCount at that turn
    int32_t fromIndex = 0;          // trail points the sticks move between
    int32_t toIndex = 0;
    glm::vec3 chaseTarget{0.0f};    // the point the sticks hover over
    float catchTimer = 0.0f;        // seconds, each
    float lowerTimer = 0.0f;
    float liftTimer = 0.0f;
    float returnTimer = 0.0f;
    float wobbleTimer = 0.0f;
};
extern ChaseState chase;

// The race clock: the score is raceSeconds + raceSecondFraction seconds.
extern int32_t raceSeconds;      // whole seconds
extern float raceSecondFraction; // 0 to 1

// Puts the chase state, the race clock and the car's blinkPhase back to their
// start-up values.
void resetRaceState();

class Chopstick : public SceneObject {
public:
    // The grab sequence.
    bool lowering = false;
    bool holding = false;
    bool lifting = false;
    bool carryingAway = false;
    bool returning = false;
    bool caught = false;
    bool closingIn = false;
    bool wobbling = false;
    float carryTimer = 0.0f;       // seconds spent carrying away; past carryDuration the race is lost
    float carryDuration = 3.0f;    // seconds, each
    float returnDuration = 0.5f;
    float lowerDuration = 1.5f;
    float liftDuration = 0.7f;
    float catchDelay = 1.0f;       // on the cart this long before the grab
    float wobbleDuration = 0.25f;
    bool active = false;           // the chase runs (during a race)
    StruggleBar* bar = nullptr;    // the HUD's, not owned; may stay null
    Model* model = nullptr;        // one stick, drawn twice; not owned
    Car* car = nullptr;            // the chased car; not owned, must outlive the chopsticks
    glm::mat4 leftStick{1.0f};     // model matrices of the two sticks, rebuilt every update
    glm::mat4 rightStick{1.0f};

    // chaseTarget starts at the car's position.
    Chopstick(Model* model, Car* car);

    // While active: the race clock, sampling the trail, the target, the
    // grab's phases and the sticks; otherwise only the sticks at rest.
    void update(float dt) override;
    // Ends a chase: timers, flags, the cargo's lift, tilt and heading, the
    // trail and the bar's value (0.5). Leaves active, chaseTarget, the
    // sample count, turn and indices, and the race clock.
    void reset();

    // Both sticks as drawn, each counted as a model.
    void drawItems(DrawList& list) const;
    // Both sticks as shadow casters.
    void casterItems(std::vector<DrawItem>& items) const;
};

} // namespace vondo::scene
