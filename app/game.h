#pragma once
// The game's world: the mode, the window size, the current camera and the
// table of program-wide objects, with their setup, per-frame update and
// shutdown order. Every object has exactly one owner here; everything else
// holds plain, non-owning pointers.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/game_mode.h"

struct GLFWwindow;

namespace vondo::scene { class Camera; }

extern int32_t GameMode; // a GameModeValue; 0 only while setupGame runs

extern int32_t windowWidth;  // drawable size in pixels, default 1280
extern int32_t windowHeight; // default 768

extern vondo::scene::Camera* currentCamera; // not owned

// How fast game time runs against the clock this frame: 1, or slowMotionFactor while I is held.
extern float timeScale;
inline constexpr float slowMotionFactor = 0.3f;

void setupGame(GLFWwindow* window);
// Puts every piece of program-wide game state (mode, window size, current
// camera, switches and latches, the editor's pending input, the race with
// its records and how it began, the ghosts and the catches, the frame's
// events and the sound's setting)
// back to its start-up value.
// The objects table is
// not touched: shutdownGame releases it. Tests start several games in one
// process and call this before each.
void resetGameState();
// Seconds, already scaled by slow motion. Ends the frame's events
// (platform/game_events.h), plays them with the frame's sound and counts
// the catches among them.
void updateGame(float frameTime);
void shutdownGame();

// Mode transitions, triggered by Space or a lost race.
void enterCarSelection();            // from Editor
void startRace(GLFWwindow* window);  // from CarSelection, or a test drive (see app/test_drive.h)
void endRace(GLFWwindow* window);    // from Race

class Texture;
class Model;
class Renderer;
class Track;
class Hud;
class Audio;
namespace vondo::scene {
class Quad;
class OverviewCamera;
class CarCamera;
class Car;
class Chopstick;
class CarSelectCamera;
}

// The table of program-wide objects. Objects of later subsystems join it, in
// their place of the setup order, as they land.
// Made by setupGame in the order of the fields, released by shutdownGame in reverse.
struct GameObjects {
    std::unique_ptr<vondo::scene::Quad> groundQuad;
    std::unique_ptr<vondo::scene::Quad> heatCell; // one cell's square: the editor's catch heat
    std::unique_ptr<Texture> gridTexture;
    std::unique_ptr<vondo::scene::OverviewCamera> overviewCamera;
    std::unique_ptr<vondo::scene::CarCamera> carCamera;
    std::vector<Model> sushiModels;   // filled once, before anything points into them
    std::vector<Model> cartModels;
    std::unique_ptr<Model> chopstickModel;
    std::unique_ptr<Model> openEndModel; // the editor's marker on a road that leads nowhere
    std::unique_ptr<vondo::scene::Car> car;             // drives over the track in every mode
    std::unique_ptr<vondo::scene::Chopstick> chopstick; // placed by the race, drawn during one
    std::unique_ptr<Hud> hud;
    std::unique_ptr<vondo::scene::CarSelectCamera> carSelectCamera;
    std::unique_ptr<Track> track;           // the level in memory and its editor
    std::unique_ptr<Audio> audio;           // the sound device and every sound
    std::unique_ptr<Renderer> renderer;     // every GL object of the frame; made last

    GameObjects();
    ~GameObjects();
};
extern GameObjects objects;
