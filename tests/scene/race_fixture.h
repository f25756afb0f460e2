#pragma once
// A car on a hand-made grid with models made in memory and scripted keys,
// and a race after it: no window, no GL context, no files. Nothing here may
// draw.
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input.h"
#include "render/model.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "overlay/struggle_bar.h"
#include "scene/chopstick.h"
#include "scene/race.h"
#include "track/track.h"

namespace race {

inline const glm::mat4 identity(1.0f);
inline const glm::vec3 startPosition(3.25f, 0.1f, 1.75f); // the game's
inline const glm::vec4 paint(1.0f, 0.4f, 0.1f, 1.0f);
inline const std::vector<std::string> cartParts = {"chassis", "light", "wheel_front_left", "wheel_front_right",
                                                   "wheels_back"};

// Keys held down, read through the input seam.
class Keys : public input::Source {
public:
    std::set<int> held;

    Keys() { input::install(this); }
    ~Keys() override { input::install(nullptr); }
    bool keyDown(GLFWwindow*, int key) override { return held.count(key) != 0; }
    bool mouseButtonDown(GLFWwindow*, int) override { return false; }
    void cursorPosition(GLFWwindow*, double& x, double& y) override { x = y = 0.0; }
    double time() override { return 0.0; }
};

// A model whose meshes carry the given names and distinct rest transforms, without GL names.
inline Model modelWith(const std::vector<std::string>& names)
{
    Model model;
    for (size_t i = 0; i < names.size(); ++i) {
        Mesh mesh;
        mesh.name = names[i];
        mesh.color = glm::vec4(0.5f);
        mesh.transform = glm::translate(identity, glm::vec3(0.4f * i, 0.3f, -0.2f * i)) *
                         glm::rotate(identity, 1.5707964f, glm::vec3(0.0f, 1.0f, 0.0f));
        model.meshes.push_back(mesh);
    }
    return model;
}

// The car of the game on a track whose every cell is Road, controls enabled.
struct Rig {
    Keys keys;
    vondo::scene::CarCamera camera{1280, 768};
    Model cart;
    Model sushi = modelWith({"rice", "fish"});
    Track track;
    std::unique_ptr<vondo::scene::Car> car;

    explicit Rig(const std::vector<std::string>& parts = cartParts) : cart(modelWith(parts))
    {
        track.grid.fill(Road);
        car = std::make_unique<vondo::scene::Car>(nullptr, &camera, &cart, &sushi, startPosition, paint);
        car->controlsEnabled = true;
    }

    void setCell(float x, float z, CellCode code) { track.grid[cellIndex(x, z)] = code; }

    // frames of dt each; returns the frames run.
    int drive(float seconds, float dt)
    {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
            car->update(dt, &track);
        return frames;
    }
};

// The rig's car in a race, chased by sticks made in memory, with a struggle
// bar that has nothing to draw with. The car rolls on by itself.
struct ChaseRig : Rig {
    Model sticks = modelWith({"stick"});
    vondo::scene::RaceState race;
    StruggleBar bar{0.5f, glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(1.0f)};
    vondo::scene::Chopstick chopstick{&sticks, &race};

    // A race as the game starts its first: the chase running, its sticks over the cart.
    explicit ChaseRig(const std::vector<std::string>& parts = cartParts) : Rig(parts)
    {
        vondo::scene::resetRace(race, *car, bar, vondo::scene::ChopsticksStart::OverTheCart);
        race.active = true;
        car->controlsEnabled = false;
    }

    // The car rolls straight on at a constant speed (no keys, no coasting loss).
    void roll(float speed)
    {
        car->speed = speed;
        car->acceleration = 0.0f;
    }

    // The race's own step and the sticks placed after it, without the car's.
    void step(float dt)
    {
        vondo::scene::advanceRace(race, *car, bar, dt);
        chopstick.update(dt);
    }

    // One frame of the chase: the car, then the race. Nobody struggles: the
    // bar stands still.
    void frame(float dt)
    {
        car->update(dt, &track);
        step(dt);
    }

    // One frame as the game runs it, in steps: the car, the chase and the
    // struggle, with taps presses of P; then the sticks placed.
    void gameFrame(float dt, int taps = 0)
    {
        vondo::scene::advanceFrame(race, *car, &track, bar, dt, taps);
        chopstick.update(dt);
    }

    // Frames of dt until framesRun, the frames run so far, reaches target.
    void frameTo(int& framesRun, int target, float dt)
    {
        for (; framesRun < target; ++framesRun)
            frame(dt);
    }

    int run(float seconds, float dt)
    {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
            frame(dt);
        return frames;
    }
};

// Heading angle about +y from +z, radians.
inline float headingOf(const glm::vec3& d) { return std::atan2(d.x, d.z); }

inline glm::vec3 apply(const glm::mat4& m, const glm::vec4& v) { return glm::vec3(m * v); }

inline bool finite(const glm::mat4& m)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r]))
                return false;
    return true;
}

} // namespace race
