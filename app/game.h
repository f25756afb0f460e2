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

void setupGame(GLFWwindow* window);
// Puts every piece of program-wide game state (mode, window size, current
// camera, switches and latches, samplers, frame counters and light, the
// editor's pending input, the cart's lamp, and the race with its records and
// how it began) back to its start-up value. The objects table is
// not touched: shutdownGame releases it. Tests start several games in one
// process and call this before each.
void resetGameState();
void updateGame(float frameTime); // seconds, already scaled by slow motion
void shutdownGame();

// Mode transitions, triggered by Space or a lost race.
void enterCarSelection();            // from Editor
void startRace(GLFWwindow* window);  // from CarSelection
void endRace(GLFWwindow* window);    // from Race

class Shader;
class Texture;
class Model;
class Frustum;
class ScreenQuad;
class Track;
class Hud;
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
struct GameObjects {
    std::unique_ptr<Shader> sceneShader;
    std::unique_ptr<Shader> opaqueSceneShader; // the scene program for draws of alpha 1, never discarding
    std::unique_ptr<Shader> sceneDepthShader;  // the scene's vertex stage, depth only
    std::unique_ptr<Shader> depthShader;
    std::unique_ptr<Shader> edgeShader;
    std::unique_ptr<Shader> outlinedScreenShader; // the composite with the edge pass drawn into it
    std::unique_ptr<Shader> outlinedUnbloomedShader; // the same where the bloom is black
    std::unique_ptr<vondo::scene::Quad> groundQuad;
    std::unique_ptr<Texture> gridTexture;
    std::unique_ptr<vondo::scene::OverviewCamera> overviewCamera;
    std::unique_ptr<vondo::scene::CarCamera> carCamera;
    std::unique_ptr<Frustum> frustum; // bound to the overview camera for the whole run
    std::vector<Model> sushiModels;   // filled once, before anything points into them
    std::vector<Model> cartModels;
    std::unique_ptr<Model> chopstickModel;
    std::unique_ptr<vondo::scene::Car> car;             // drives over the track in every mode
    std::unique_ptr<vondo::scene::Chopstick> chopstick; // placed by the race, drawn during one
    std::unique_ptr<Hud> hud; // owns the screen quad that the post passes draw with
    std::unique_ptr<vondo::scene::CarSelectCamera> carSelectCamera;
    std::unique_ptr<Track> track;           // the level in memory and its editor
    std::unique_ptr<Shader> screenShader;
    std::unique_ptr<Shader> blurShader;

    GameObjects();
    ~GameObjects();
};
extern GameObjects objects;
