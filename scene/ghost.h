#pragma once
// The ghost of a run: the cart's pose taken 20 times a second of race time
// while a race runs, and played back later in step with another race's
// clock as a see-through cart that casts no shadow and meets nothing. Plain
// values and functions; the shell keeps each track's ghost on disk.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "render/draw_item.h"

namespace vondo::scene {

class Car;

inline constexpr float ghostSamplePeriod = 0.05f;   // seconds of race time between two samples
inline constexpr size_t maxGhostSamples = 72000;     // an hour of racing; a longer run keeps its first hour
inline constexpr float ghostFadeTime = 1.0f;         // seconds a ghost takes to fade once its run is over
inline constexpr glm::vec4 ghostTint{0.55f, 0.85f, 1.0f, 0.45f}; // RGBA of the see-through cart

// Where the cart was and how it stood.
struct GhostPose {
    glm::vec3 position{0.0f}; // metres
    float heading = 0.0f;     // radians about +y from +z, -pi to pi
    float steer = 0.0f;       // radians the front wheels were turned
    float lift = 0.0f;        // metres the sushi was lifted off its place on the cart

    bool operator==(const GhostPose&) const = default;
};

// The cart's pose now.
GhostPose poseOf(const Car& car);

// Between a (t = 0) and b (t = 1): the heading turns the short way round.
GhostPose blendPoses(const GhostPose& a, const GhostPose& b, float t);

// A run: its pose at GO and then every ghostSamplePeriod of race time.
struct GhostRun {
    std::vector<GhostPose> samples;

    // Seconds from GO to the last sample; 0 without samples.
    float duration() const;
    bool operator==(const GhostRun&) const = default;
};

// Records a race by its clock, whatever the steps it takes: the first pose
// given is the run's pose at GO; after it, the pose at every multiple of the
// period that the clock passes, interpolated between the two poses given
// around it. A clock that stands still or goes back adds nothing, and the
// run stops growing at maxGhostSamples.
struct GhostRecorder {
    GhostRun run;
    float lastTime = 0.0f;  // race seconds of the last pose given
    GhostPose lastPose;

    void record(float raceTime, const GhostPose& pose);
    bool operator==(const GhostRecorder&) const = default;
};

// The ghost as a race at raceTime seconds shows it.
struct GhostView {
    GhostPose pose;
    float opacity = 0.0f; // 1 while the run lasts, down to 0 over ghostFadeTime after its end; 0 without samples
    bool shown() const { return opacity > 0.0f; }
};

// The run's pose at raceTime, interpolated between the samples around it; at
// its first sample before GO, at its last (fading) after its end.
GhostView ghostAt(const GhostRun& run, float raceTime);

// The see-through cart of the ghost, on the car's cart and sushi models: the
// same parts in ghostTint, its opacity times the view's, steered and the
// sushi lifted as recorded, drawn into the lit colour alone (no glow, no
// outline) and counted as the car's models are. Nothing for a hidden view.
void ghostItems(const Car& car, const GhostView& ghost, DrawList& list);

} // namespace vondo::scene
