#include "render/frame.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/game.h"
#include "app/keys.h"
#include "render/gl.h"
#include "render/model.h"
#include "render/post.h"
#include "render/screen_quad.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/quad.h"
#include "track/track.h"

glm::mat4 lightSpaceMatrix{1.0f};

// Uniform locations.
static constexpr GLint viewProjectionLocation = 0;  // scene
static constexpr GLint modelMatrixLocation = 4;     // scene, depth
static constexpr GLint textureSwitchLocation = 22;  // scene
static constexpr GLint colourDivisorLocation = 24;  // composite
static constexpr GLint sceneImageLocation = 25;     // composite
static constexpr GLint bloomImageLocation = 26;     // composite
static constexpr GLint lightDirectionLocation = 30; // scene
static constexpr GLint lightColourLocation = 31;    // scene
static constexpr GLint cameraPositionLocation = 32; // scene

static constexpr GLint shadowMapUnit = 2;

// Every pass clears first and sets the clear colour for the next one: the
// scene target and the window's next frame clear to the sky, the rest to black.
static void setSkyClearColour() { glClearColor(0.5f, 0.7f, 0.8f, 0.35f); }
static void setBlackClearColour() { glClearColor(0.0f, 0.0f, 0.0f, 1.0f); }

// Sun position in metres; from the +x side on the car-selection screen.
static glm::vec3 lightPosition()
{
    return GameMode == CarSelection ? glm::vec3(50.0f, 100.0f, 50.0f) : glm::vec3(-50.0f, 100.0f, 50.0f);
}

static glm::mat4 computeLightSpaceMatrix(const glm::vec3& light)
{
    const glm::mat4 projection = glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, 5.0f, 200.0f);
    return projection * glm::lookAt(light, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

static void setMatrixByName(GLuint program, const char* name, const glm::mat4& m)
{
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(m));
}

static void drawGroundDepth()
{
    const vondo::scene::Quad& ground = *objects.groundQuad;
    glUniformMatrix4fv(modelMatrixLocation, 1, GL_FALSE, glm::value_ptr(ground.model));
    glBindVertexArray(ground.vertexArray);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void drawDepthPass()
{
    const GLuint program = objects.depthShader->program;
    glUseProgram(program);
    setMatrixByName(program, "lightSpaceMatrix", lightSpaceMatrix);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, post.shadowFramebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);

    // Casters in order: the track's tiles (not on the car-selection screen),
    // the car, in a race the two chopsticks, then the ground.
    if (GameMode != CarSelection)
        objects.track->drawDepth();
    drawGroundDepth();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClear(GL_DEPTH_BUFFER_BIT);
}

static void setSceneUniforms(const glm::vec3& lightDirection)
{
    const GLuint program = objects.sceneShader->program;
    glUseProgram(program);
    const glm::mat4 viewProjection = currentCamera->viewProjection();
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lightDirectionLocation, 1, glm::value_ptr(lightDirection));
    glUniform3fv(glGetUniformLocation(program, "light_pos"), 1, glm::value_ptr(lightDirection));
    glUniform3f(lightColourLocation, 1.0f, 1.0f, 1.0f);
    const glm::vec3 cameraPosition = currentCamera->position();
    glUniform3fv(cameraPositionLocation, 1, glm::value_ptr(cameraPosition));
    setMatrixByName(program, "lightSpaceMatrix", lightSpaceMatrix);
}

void drawScenePass()
{
    const glm::vec3 lightDirection = glm::normalize(lightPosition());
    const Framebuffer& target = *post.sceneBuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.texelWidth(), target.texelHeight());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setBlackClearColour();

    setSceneUniforms(lightDirection);
    if (renderSetting(wireframe))
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glActiveTexture(GL_TEXTURE0 + shadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, post.shadowDepthTexture);
    glUniform1i(glGetUniformLocation(objects.sceneShader->program, "depthMap"), shadowMapUnit);
    glBindSampler(0, currentSampler);
    glBindSampler(1, currentSampler);
    renderedModels = 0;
    renderedTriangles = 0;

    // The track's tiles draw here (not on the car-selection screen): culled in
    // the editor while frustum culling is on, otherwise all of them.
    if (GameMode != CarSelection) {
        if (renderSetting(frustumCulling) && GameMode != Race)
            objects.track->drawCulled(*objects.frustum);
        else
            objects.track->draw();
    }

    if (GameMode == Editor || GameMode == CarSelection) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, objects.gridTexture->id);
        glUniform1f(textureSwitchLocation, 1.0f);
    } else {
        // The race's ground is plain: it must not pick up a tile's texture.
        glUniform1f(textureSwitchLocation, 0.0f);
    }
    objects.groundQuad->draw();
    // The car draws here, then in a race the chopsticks.

    if (renderSetting(wireframe))
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

static void setPostSamplerWrap(GLuint sampler, GLint wrap)
{
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
}

// Per-channel divisor of the composite: the reciprocals of the HUD's colour
// sliders, except on the car-selection screen. The sliders join with the HUD;
// until then they stand at 1.
static glm::vec3 colourDivisor()
{
    return glm::vec3(1.0f);
}

static void drawComposite(GLuint sampler, GLuint sceneImage, GLuint bloomImage)
{
    glUseProgram(objects.screenShader->program);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setSkyClearColour();
    glViewport(0, 0, windowWidth, windowHeight);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneImage);
    glUniform1i(sceneImageLocation, 0);
    const glm::vec3 divisor = colourDivisor();
    glUniform3fv(colourDivisorLocation, 1, glm::value_ptr(divisor));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomImage);
    glUniform1i(bloomImageLocation, 1);

    setPostSamplerWrap(sampler, GL_REPEAT);
    fullScreenQuad().draw();
}

void beginFrame()
{
    glEnable(GL_CULL_FACE);
    lightSpaceMatrix = computeLightSpaceMatrix(lightPosition());
}

void drawPostPasses()
{
    const GLuint sampler = renderSetting(nearestSampling) ? samplerNearest : samplerLinear;
    glBindSampler(0, sampler);
    glBindSampler(1, sampler);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_CULL_FACE);
    setPostSamplerWrap(sampler, GL_CLAMP_TO_EDGE);

    const GLuint sceneImage = renderSetting(skipEdge) ? post.sceneBuffer->colourTextures[0] : drawEdgePass();
    const GLuint bloomImage = renderSetting(skipBloom) ? 0 : drawBloomPasses();
    drawComposite(sampler, sceneImage, bloomImage);
}

void renderFrame()
{
    beginFrame();
    drawDepthPass();
    drawScenePass();
    drawPostPasses();
    // The heads-up display draws here, with the post sampler still bound.
}
