#include "app/game.h"

#include <GLFW/glfw3.h>
#include <IL/il.h>
#include <IL/ilu.h>
#include <glm/gtc/matrix_transform.hpp>

#include "app/keys.h"
#include "app/race_session.h"
#include "overlay/hud.h"
#include "overlay/text.h"
#include "platform/assets.h"
#include "render/frame.h"
#include "render/frustum.h"
#include "render/gl.h"
#include "render/model.h"
#include "render/post.h"
#include "render/screen_quad.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "scene/chopstick.h"
#include "scene/quad.h"
#include "track/editor_input.h"
#include "track/track.h"

int32_t GameMode = 0;
int32_t windowWidth = 1280;
int32_t windowHeight = 768;
vondo::scene::Camera* currentCamera = nullptr;

GameObjects objects;
GameObjects::GameObjects() = default;
GameObjects::~GameObjects() = default;

void resetGameState()
{
    GameMode = 0;
    windowWidth = 1280;
    windowHeight = 768;
    currentCamera = nullptr;
    resetKeyState();
    lightSpaceMatrix = glm::mat4(1.0f);
    renderedModels = 0;
    renderedTriangles = 0;
    editorInput = {};
    vondo::scene::blinkPhase = 0.0f;
    resetRaceSession();
}

void setupGame(GLFWwindow* window)
{
    ilInit();
    iluInit();
    loadFont(assetRoot + "helsinki.ttf");

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    objects.sceneShader = std::make_unique<Shader>("shadow.vert", "shadow.frag");
    objects.opaqueSceneShader = std::make_unique<Shader>("shadow.vert", "shadow.frag", std::vector<std::string>{"OPAQUE_DRAWS"});
    objects.sceneDepthShader = std::make_unique<Shader>("shadow.vert", "depth.frag");

    // The scene pass's second output (the bloom's bright part) is written unblended.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisablei(GL_BLEND, 1);

    objects.depthShader = std::make_unique<Shader>("depth.vert", "depth.frag");
    objects.edgeShader = std::make_unique<Shader>("edge.vert", "edge.frag");
    objects.outlinedScreenShader = std::make_unique<Shader>("ss.vert", "edge.frag", std::vector<std::string>{"COMPOSITE"});
    objects.outlinedUnbloomedShader =
        std::make_unique<Shader>("ss.vert", "edge.frag", std::vector<std::string>{"COMPOSITE", "NO_BLOOM"});
    glUseProgram(objects.sceneShader->program);

    glfwGetFramebufferSize(window, &windowWidth, &windowHeight);
    glfwSetFramebufferSizeCallback(window, onWindowResize);

    // The ground: 1000 m square, 0.1 m below the track, grid repeating once per 10 m cell.
    objects.groundQuad = std::make_unique<vondo::scene::Quad>(
        glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.1f, 0.0f)), glm::vec4(0.15f, 0.45f, 0.3f, 1.0f), 10.0f,
        1000.0f);
    objects.gridTexture = std::make_unique<Texture>("grid.png");
    objects.overviewCamera = std::make_unique<vondo::scene::OverviewCamera>(window, windowWidth, windowHeight, false);
    objects.carCamera = std::make_unique<vondo::scene::CarCamera>(windowWidth, windowHeight);
    currentCamera = objects.overviewCamera.get();
    objects.frustum = std::make_unique<Frustum>();
    objects.frustum->camera = currentCamera;

    objects.sushiModels.emplace_back("salmon_maki.dae");
    objects.sushiModels.emplace_back("shrimp_sushi.dae");
    objects.cartModels.emplace_back("cart1.dae");
    objects.cartModels.emplace_back("cart2.dae");
    objects.chopstickModel = std::make_unique<Model>("chopstick.dae");

    // The cart starts on the default circuit's start straight, in orange.
    objects.car = std::make_unique<vondo::scene::Car>(window, objects.carCamera.get(), &objects.cartModels[0],
                                                      &objects.sushiModels[0], glm::vec3(3.25f, 0.1f, 1.75f),
                                                      glm::vec4(1.0f, 0.4f, 0.1f, 1.0f));
    objects.chopstick = std::make_unique<vondo::scene::Chopstick>(objects.chopstickModel.get(), &raceSession.race);
    objects.hud = std::make_unique<Hud>(window, &raceSession.race, windowWidth, windowHeight);
    setupRace();
    objects.carSelectCamera = std::make_unique<vondo::scene::CarSelectCamera>(
        objects.hud.get(), objects.car.get(), objects.cartModels, objects.sushiModels, windowWidth, windowHeight, 7.0f);

    // The track reads the tile catalogue and the start-up level and takes the window's mouse buttons and scroll.
    objects.track = std::make_unique<Track>(window, currentCamera);
    objects.hud->minimap->grid = &objects.track->grid;

    objects.screenShader = std::make_unique<Shader>("ss.vert", "ss.frag");
    objects.blurShader = std::make_unique<Shader>("blur.vert", "blur.frag");
    computeBlurTexelSize(windowWidth, windowHeight);
    createPostFramebuffers(windowWidth, windowHeight);
    createShadowMap();

    createSamplers();
}

void updateGame(float frameTime)
{
    // On the car-selection screen the orbit of the car replaces the camera step.
    if (GameMode == CarSelection)
        objects.carSelectCamera->orbit(objects.car->position, frameTime);
    else
        currentCamera->update(frameTime);
    // A left press on a colour slider's handle drags the slider: it is not
    // also a click that places a tile under the cursor.
    if (GameMode != Race && editorInput.placeRequested && objects.hud->sliderUnderCursor())
        editorInput.placeRequested = false;
    objects.track->update();
    objects.car->update(frameTime, objects.track.get());
    vondo::scene::advanceRace(raceSession.race, *objects.car, *objects.hud->struggleBar, frameTime);
    objects.chopstick->update(frameTime);
    objects.frustum->update();
    objects.hud->update(frameTime);
    vondo::scene::updateStruggle(raceSession.race, *objects.hud->struggleBar, frameTime);
    settleRace(); // after the struggle, which can lose the sushi
    objects.hud->bestTime = bestTime();
    objects.hud->newBest = raceSession.race.settled && raceSession.race.newBest;
}

void shutdownGame()
{
    objects.sceneShader.reset();
    objects.opaqueSceneShader.reset();
    objects.sceneDepthShader.reset();
    objects.groundQuad.reset();
    objects.gridTexture.reset();
    objects.overviewCamera.reset();
    objects.carCamera.reset();
    objects.carSelectCamera.reset();
    objects.hud.reset();
    objects.car.reset();
    post.sceneBuffer.reset();
    objects.blurShader.reset();

    // The rest would otherwise outlive the GL context at process end.
    objects.screenShader.reset();
    objects.edgeShader.reset();
    objects.outlinedScreenShader.reset();
    objects.outlinedUnbloomedShader.reset();
    objects.depthShader.reset();
    objects.frustum.reset();
    objects.chopstick.reset();
    objects.track.reset();
    objects.sushiModels.clear();
    objects.cartModels.clear();
    objects.chopstickModel.reset();
    releasePostFramebuffers();
}

// The HUD's three colour sliders: the paint of the cart on the car-selection
// screen, and the composite's colour divisor elsewhere.
static void setSliderColour(float red, float green, float blue)
{
    objects.hud->redSlider->value = red;
    objects.hud->greenSlider->value = green;
    objects.hud->blueSlider->value = blue;
}

void enterCarSelection()
{
    GameMode = CarSelection;
    setSliderColour(0.9f, 0.7f, 0.1f); // the cart's suggested paint
    currentCamera = objects.carSelectCamera.get();
}

void startRace(GLFWwindow* window)
{
    objects.car->controlsEnabled = true;
    currentCamera = objects.carCamera.get();
    objects.carCamera->active = true;
    objects.track->editorActive = false;
    GameMode = Race;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    setSliderColour(1.0f, 1.0f, 1.0f);
    raceSession.testDrive = false;
    beginRace();
}

void endRace(GLFWwindow* window)
{
    objects.car->controlsEnabled = true; // stays on: the arrow keys drive the cart in the editor too
    currentCamera = objects.overviewCamera.get();
    objects.carCamera->active = false;
    objects.track->editorActive = true;
    GameMode = Editor;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    finishRace();
    setSliderColour(1.0f, 1.0f, 1.0f);
}
