#include "app/game.h"

#include <GLFW/glfw3.h>
#include <IL/il.h>
#include <IL/ilu.h>
#include <glm/gtc/matrix_transform.hpp>

#include "app/autosave.h"
#include "app/catch_log.h"
#include "app/ghosts.h"
#include "app/game_sound.h"
#include "app/input_router.h"
#include "app/keys.h"
#include "app/player_settings.h"
#include "app/race_session.h"
#include "app/track_browser.h"
#include "app/settings_screen.h"
#include "audio/audio.h"
#include "overlay/hud.h"
#include "platform/assets.h"
#include "platform/game_events.h"
#include "render/font.h"
#include "render/model.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "scene/chopstick.h"
#include "scene/quad.h"
#include "track/editor_input.h"
#include "track/track.h"

void resetGameState()
{
    GameMode = 0;
    windowWidth = 1280;
    windowHeight = 768;
    currentCamera = nullptr;
    timeScale = 1.0f;
    resetKeyState();
    resetInputRouter();
    resetQuitGuard();
    editorInput = {};
    resetRaceSession();
    resetGhosts();
    resetCatchLog();
    gameEvents.clear();
    resetGameSound();
    trackLibrary = TrackLibrary{};
    resetPlayerSettings();
    resetSettingsScreen();
    resetKeyBindings();
}

void setupGame(GLFWwindow* window)
{
    ilInit();
    iluInit();
    loadFont(assetRoot + "helsinki.ttf");

    glfwGetFramebufferSize(window, &windowWidth, &windowHeight);
    glfwSetFramebufferSizeCallback(window, onWindowResize);

    // The ground: as wide as the grid, 0.1 m below the track, its texture repeating once a cell.
    objects.groundQuad = std::make_unique<vondo::scene::Quad>(
        glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.1f, 0.0f)), glm::vec4(0.15f, 0.45f, 0.3f, 1.0f), cellSize,
        gridSide * cellSize);
    objects.heatCell = std::make_unique<vondo::scene::Quad>(glm::mat4(1.0f), glm::vec4(1.0f), cellSize, cellSize);
    objects.gridTexture = std::make_unique<Texture>("grid.png");
    objects.overviewCamera = std::make_unique<vondo::scene::OverviewCamera>(window, windowWidth, windowHeight, false);
    objects.carCamera = std::make_unique<vondo::scene::CarCamera>(windowWidth, windowHeight);
    currentCamera = objects.overviewCamera.get();

    objects.sushiModels.emplace_back("salmon_maki.dae");
    objects.sushiModels.emplace_back("shrimp_sushi.dae");
    objects.cartModels.emplace_back("cart1.dae");
    objects.cartModels.emplace_back("cart2.dae");
    objects.chopstickModel = std::make_unique<Model>("chopstick.dae");
    objects.openEndModel = std::make_unique<Model>("open_end.dae");

    // The cart starts on the default circuit's start straight, in orange.
    objects.car = std::make_unique<vondo::scene::Car>(window, objects.carCamera.get(), &objects.cartModels[0],
                                                      &objects.sushiModels[0], glm::vec3(3.25f, 0.1f, 1.75f),
                                                      glm::vec4(1.0f, 0.4f, 0.1f, 1.0f));
    objects.chopstick = std::make_unique<vondo::scene::Chopstick>(objects.chopstickModel.get(), &raceSession.race);
    objects.hud = std::make_unique<Hud>(window, windowWidth, windowHeight);
    setupRace();
    objects.carSelectCamera = std::make_unique<vondo::scene::CarSelectCamera>(
        objects.hud.get(), objects.car.get(), objects.cartModels, objects.sushiModels, windowWidth, windowHeight, 7.0f);

    // The track reads the tile catalogue and the start-up level and takes the window's mouse buttons and scroll.
    objects.track = std::make_unique<Track>(window, currentCamera);
    startCatchLog(*objects.track);
    objects.hud->minimap->grid = &objects.track->grid;

    // The sound starts once there is a game to hear, at the player's volume.
    readPlayerSettings();
    objects.audio = std::make_unique<Audio>(soundFolder);
    objects.audio->setMasterGain(masterGain(soundSetting));

    objects.renderer = std::make_unique<Renderer>(windowWidth, windowHeight);
}

// Under the open settings screen the world stands still: no camera, editor,
// cart, race, chopsticks or slider moves, and the loops fall silent. The
// frame's statistics, events and sounds (the volume's blip) go on.
static void updatePausedGame(float frameTime)
{
    editorInput = {};
    objects.hud->update(frameTime, false);
    gameEvents.endFrame();
    updateSound(0.0f);
    silenceLoops();
}

void updateGame(float frameTime)
{
    updateLibraryPictures();
    if (gamePaused()) {
        updatePausedGame(frameTime);
        return;
    }
    // On the car-selection screen the orbit of the car replaces the camera
    // step; under the track library's screens the editor's camera and its step wait.
    if (GameMode == CarSelection)
        objects.carSelectCamera->orbit(objects.car->position, frameTime);
    else if (!libraryShown())
        currentCamera->update(frameTime);
    // The editor steps (its requests, the cursor's cell) only while it is
    // shown; a request left from the frame that left it is dropped, not kept
    // for its return.
    if (GameMode == Editor && !libraryShown())
        objects.track->update();
    else
        editorInput = {};
    vondo::scene::advanceFrame(raceSession.race, *objects.car, objects.track.get(), *objects.hud->struggleBar,
                               frameTime, raceSession.struggleTaps);
    raceSession.struggleTaps = 0;
    objects.chopstick->update(frameTime);
    objects.hud->update(frameTime, GameMode != Race);
    settleRace(); // after the struggle, which can lose the sushi
    settleLaps();
    gameEvents.endFrame();
    updateSound(frameTime);
    listenForCatches(raceSession.race, raceSession.trackKey);
}

void shutdownGame()
{
    closeLibrary();
    objects.renderer.reset();
    objects.audio.reset();
    objects.track.reset();
    objects.carSelectCamera.reset();
    objects.hud.reset();
    objects.chopstick.reset();
    objects.car.reset();
    objects.openEndModel.reset();
    objects.chopstickModel.reset();
    objects.cartModels.clear();
    objects.sushiModels.clear();
    objects.carCamera.reset();
    objects.overviewCamera.reset();
    objects.gridTexture.reset();
    objects.heatCell.reset();
    objects.groundQuad.reset();
}
