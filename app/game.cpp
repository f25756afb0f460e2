#include "app/game.h"

#include <GLFW/glfw3.h>
#include <IL/il.h>
#include <IL/ilu.h>

#include "app/keys.h"
#include "render/gl.h"
#include "render/shader.h"
#include "render/texture.h"

int32_t GameMode = 0;
int32_t windowWidth = 1280;
int32_t windowHeight = 768;
vondo::scene::Camera* currentCamera = nullptr;

GameObjects objects;
GameObjects::GameObjects() = default;
GameObjects::~GameObjects() = default;

void setupGame(GLFWwindow* window)
{
    ilInit();
    iluInit();
    // The HUD font is loaded here, before any shader or model, once text lands.

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    objects.sceneShader = std::make_unique<Shader>("shadow.vert", "shadow.frag");

    // The scene pass's second output (the bloom's bright part) is written unblended.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisablei(GL_BLEND, 1);

    objects.depthShader = std::make_unique<Shader>("depth.vert", "depth.frag");
    objects.edgeShader = std::make_unique<Shader>("edge.vert", "edge.frag");
    glUseProgram(objects.sceneShader->program);

    glfwGetFramebufferSize(window, &windowWidth, &windowHeight);
    glfwSetFramebufferSizeCallback(window, onWindowResize);

    objects.gridTexture = std::make_unique<Texture>("grid.png");

    objects.screenShader = std::make_unique<Shader>("ss.vert", "ss.frag");
    objects.blurShader = std::make_unique<Shader>("blur.vert", "blur.frag");

    createSamplers();
}

void updateGame(float frameTime)
{
    (void)frameTime;
}

void shutdownGame()
{
    objects.sceneShader.reset();
    objects.gridTexture.reset();
    objects.blurShader.reset();

    // The rest would otherwise outlive the GL context at process end.
    objects.screenShader.reset();
    objects.edgeShader.reset();
    objects.depthShader.reset();
}

void enterCarSelection()
{
    GameMode = CarSelection;
}

void startRace(GLFWwindow* window)
{
    GameMode = Race;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
}

void endRace(GLFWwindow* window)
{
    GameMode = Editor;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
}
