#pragma once
// The shell's state: the mode, the window size, the current camera, the time
// scale, and the table of program-wide objects that the game's setup makes
// (app/game.h). Every object has exactly one owner here; everything else
// holds plain, non-owning pointers. The shell's modules reach the objects
// through this table alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/game_mode.h"

namespace vondo::scene { class Camera; }

extern int32_t GameMode; // a GameModeValue; 0 only while setupGame runs

extern int32_t windowWidth;  // drawable size in pixels, default 1280
extern int32_t windowHeight; // default 768

extern vondo::scene::Camera* currentCamera; // not owned

// How fast game time runs against the clock this frame: 1, or slowMotionFactor while I is held.
extern float timeScale;
inline constexpr float slowMotionFactor = 0.3f;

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
