#pragma once
// The frame as the shell draws it: one frame input gathered from the game's
// objects (render/frame_input.h), the renderer's passes, then the 2D list of
// the HUD, the editor's status line and the screens over the composite.
#include <string>

#include "app/frame_plan.h"
#include "overlay/hud_text.h"
#include "render/frame_input.h"
#include "scene/ghost.h"

class Frustum;
class Model;
class Track;
namespace vondo::scene {
class Car;
class Chopstick;
}

// The world's objects as a frame takes them: none is drawn here.
struct WorldObjects {
    const Track& track;
    DrawItem ground;               // as the mode shows it (with the grid's texture or in its own colour)
    GroundSquare groundSquare;     // where it lies
    const vondo::scene::Car& car;  // with its sushi
    const vondo::scene::Chopstick& chopsticks;
    const Model* openEndMarker = nullptr; // stood on each open end of the track, where the mode marks them
    // See-through over the rest and casting nothing, where the mode shows them:
    // the best run's ghost, on the car's models, and the catch heat over the cells.
    vondo::scene::GhostView ghost{};          // hidden unless a ghost runs
    const std::vector<DrawItem>* catchHeat = nullptr;
};

// Every object of the world, each once: what it draws, in drawing order (the
// track, the ground and the cart hide each other; the sushi and the
// chopsticks come after them), and what shadow it casts (still, or moving
// from frame to frame), into frame's lists. The scene's lists are emptied
// first; the still casters are kept while the placed tiles, the light and
// frame.plan's way of drawing stay as they were. view is the frustum of the
// camera the frame is seen through: tiles that cannot show in it are left out
// (and still counted, unless content's culling leaves them out of the
// statistics too), and so are still casters outside the light's box; the plain
// way leaves nothing out. In the editor the track check's open ends in view
// are marked after the track, drawn but not counted. The ghost and the catch
// heat come last, over everything, and cast nothing. A new object joins here.
void gatherObjects(const SceneContent& content, const WorldObjects& world, const Frustum& view, FrameInput& frame);

// This frame's input: the plan for the mode and the switches, the current
// camera, the casters, the scene's items in drawing order. Valid until the
// next call.
const FrameInput& gatherFrameInput();

// What the HUD reads this frame: the mode, the switches, the frame counters,
// the race clock, the chopsticks and the cart.
HudState hudState();

// The editor's status line (track/editor_status.h), then " | " and the catch
// counts under the cursor where the editor shows the catch heat (app/catch_log.h).
std::string editorStatusLine();

// Gathers the input, renders it and draws the 2D list over it (the HUD, the
// status line and the screens); under the track browser, the browser alone.
void drawFrame();

// One step of drawFrame, for the frame benchmark: each leaves the GL state
// the next one expects.
struct FramePhase {
    const char* name;
    void (*run)();
};
// In drawFrame's order: "light" (the input gathered, then the renderer's
// first step), "shadow", "scene", "edge", "bloom", "composite", "hud" (the
// 2D list gathered and drawn).
extern const FramePhase framePhases[7];
