#include "render/frame.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/game.h"
#include "app/keys.h"
#include "render/depth_draw.h"
#include "render/frame_plan.h"
#include "render/frustum.h"
#include "render/glow.h"
#include "render/gl.h"
#include "render/model.h"
#include "render/post.h"
#include "render/screen_quad.h"
#include "render/scene_draw_state.h"
#include "render/shader.h"
#include "render/shader_locations.h"
#include "render/shadow_cache.h"
#include "render/texture.h"
#include "overlay/hud.h"
#include "overlay/status_line.h"
#include "platform/input.h"
#include "scene/camera.h"
#include "scene/car_select_camera.h"
#include "scene/car.h"
#include "scene/chopstick.h"
#include "scene/quad.h"
#include "track/editor_status.h"
#include "track/track.h"

glm::mat4 lightSpaceMatrix{1.0f};
bool forceFullRedraw = false;

// What this frame draws; decided once by beginFrame for the phases that follow.
static FramePlan plan;

static constexpr GLint shadowMapUnit = 2;
static constexpr GLint edgeInputUnit = 2; // in the composite, long after the scene pass's shadow map

// Every pass clears first and sets the clear colour for the next one: the
// scene target and the window's next frame clear to the sky, the rest to black.
static void setSkyClearColour() { glClearColor(0.5f, 0.7f, 0.8f, 0.35f); }
static void setBlackClearColour() { glClearColor(0.0f, 0.0f, 0.0f, 1.0f); }

// What the post passes hand on: the outlined (or plain) scene and the bloom.
static GLuint sceneImage = 0;
static GLuint bloomImage = 0;
// The outline is drawn into the composite, in the same pass, unless it is off
// or the frame is drawn the plain way, with an edge pass of its own.
static bool outlineInComposite = false;
// The window's pixels whose read of the bloom can be other than black; where
// bloomEverywhere, all of them.
static bool bloomEverywhere = true;
static std::vector<PixelRect> bloomInWindow;

static glm::mat4 computeLightSpaceMatrix(const glm::vec3& light)
{
    const glm::mat4 projection = glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, 5.0f, 200.0f);
    return projection * glm::lookAt(light, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

static void setMatrixByName(GLuint program, const char* name, const glm::mat4& m)
{
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(m));
}

// This frame's shadow casters: the placed tiles and the ground stand still;
// the preview tile, the cart and the chopsticks may move.
static const ShadowCasters& gatherShadowCasters()
{
    static ShadowCasters casters;
    casters.still.clear();
    casters.moving.clear();
    if (plan.trackCastsShadows) {
        objects.track->placedDepthDraws(casters.still);
        objects.track->previewDepthDraws(casters.moving.emplace_back());
    }
    casters.still.push_back(objects.groundQuad->depthDraw());
    if (plan.carDrawn)
        objects.car->shadowDraws(casters.moving.emplace_back());
    if (plan.chopsticksDrawn)
        objects.chopstick->shadowDraws(casters.moving.emplace_back());
    return casters;
}

// Mesa's software renderer, which runs the frame's passes on the same two
// cores as the game.
static bool softwareRenderer()
{
    static const bool software = [] {
        const GLubyte* renderer = glGetString(GL_RENDERER);
        return renderer != nullptr && std::strstr(reinterpret_cast<const char*>(renderer), "llvmpipe") != nullptr;
    }();
    return software;
}

static void drawDepthPass()
{
    const GLuint program = objects.depthShader->program;
    glUseProgram(program);
    setMatrixByName(program, "lightSpaceMatrix", lightSpaceMatrix);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, post.shadowFramebuffer);
    shadowCache.draw(gatherShadowCasters(), lightSpaceMatrix, forceFullRedraw);
    // Measured on the software renderer: a race frame is about 6 ms shorter
    // when the map's update is finished here than when it is rasterised while
    // the scene pass is being set up. A GPU would only lose the overlap.
    if (softwareRenderer())
        glFinish();

    // The window's depth is not cleared here: nothing after this pass tests against it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
}

// Into both scene programs: the one for every draw and the one for opaque draws.
static void setSceneUniforms(GLuint program, const glm::vec3& lightDirection)
{
    glUseProgram(program);
    const glm::mat4 viewProjection = currentCamera->viewProjection();
    glUniformMatrix4fv(uniform::viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uniform::lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(glGetUniformLocation(program, "light_pos"), 1, glm::value_ptr(lightDirection));
    glUniform3f(uniform::lightColour, 1.0f, 1.0f, 1.0f);
    const glm::vec3 cameraPosition = currentCamera->position();
    glUniform3fv(uniform::cameraPosition, 1, glm::value_ptr(cameraPosition));
    setMatrixByName(program, "lightSpaceMatrix", lightSpaceMatrix);
    glUniform1i(glGetUniformLocation(program, "depthMap"), shadowMapUnit);
}

static void drawTrack()
{
    switch (plan.trackInScene) {
    case TrackDraw::None: break;
    case TrackDraw::Plain: objects.track->draw(); break;
    case TrackDraw::Culled: objects.track->drawCulled(*objects.frustum); break;
    }
}

static bool groundOpaque()
{
    return plan.groundGrid ? objects.gridTexture->opaque : objects.groundQuad->colour.a == 1.0f;
}

static void drawGround()
{
    if (plan.groundGrid) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, objects.gridTexture->id);
        glUniform1f(uniform::textured, 1.0f);
    } else {
        // A plain ground must not pick up the last tile's texture.
        glUniform1f(uniform::textured, 0.0f);
    }
    sceneDrawState::forDraw(plan.groundGrid, groundOpaque());
    objects.groundQuad->draw();
}

// The scene's first draws: the track, the ground and the cart, before its
// see-through sushi and the chopsticks.
static void drawSceneStart()
{
    drawTrack();
    drawGround();
    if (plan.carDrawn)
        objects.car->drawCart();
}

// Depth draws of what drawSceneStart draws, in its order.
static void sceneStartDepthDraws(std::vector<DepthDraw>& draws)
{
    if (plan.trackInScene != TrackDraw::None)
        objects.track->visibleDepthDraws(plan.trackInScene == TrackDraw::Culled ? objects.frustum.get() : nullptr,
                                         draws);
    draws.push_back(objects.groundQuad->depthDraw());
    if (plan.carDrawn)
        objects.car->cartDepthDraws(draws);
}

static bool sceneStartOpaque()
{
    return (plan.trackInScene == TrackDraw::None || objects.track->opaque()) && groundOpaque() &&
           (!plan.carDrawn || objects.car->cartOpaque());
}

// A tile's layers lie on each other (grass under asphalt under paint), tiles
// hide tiles and the ground, and the cart hides all three, so where they are
// all opaque they are drawn in two steps for the same picture: their depth
// alone, then their colour only where a fragment lies exactly at the depth
// that won, and so shaded once a pixel. Where fragments tie at that depth the
// first drawn keeps the pixel, as it does in one pass with a less-than test:
// the stencil marks the pixel taken.
static void drawSceneStartDepthFirst()
{
    static std::vector<DepthDraw> draws;
    draws.clear();
    sceneStartDepthDraws(draws);
    glUseProgram(objects.sceneDepthShader->program);
    const glm::mat4 viewProjection = currentCamera->viewProjection();
    glUniformMatrix4fv(uniform::viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawDepthDraws(draws);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    glUseProgram(objects.opaqueSceneShader->program);
    glDepthFunc(GL_EQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    drawSceneStart();
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glUseProgram(objects.sceneShader->program);
}

static void drawScenePass()
{
    const glm::vec3 lightDirection = glm::normalize(plan.lightPosition);
    const Framebuffer& target = *post.sceneBuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.texelWidth(), target.texelHeight());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    setBlackClearColour();

    setSceneUniforms(objects.opaqueSceneShader->program, lightDirection);
    setSceneUniforms(objects.sceneShader->program, lightDirection);
    if (renderSetting(RenderSwitch::wireframe))
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glActiveTexture(GL_TEXTURE0 + shadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, post.shadowDepthTexture);
    glBindSampler(0, samplers.currentSampler);
    glBindSampler(1, samplers.currentSampler);
    renderedModels = 0;
    renderedTriangles = 0;
    glowDraws.clear();

    sceneDrawState::begin(samplers.currentSampler, samplers.samplerNearest);
    // The wireframe view is drawn the plain way: its lines are for looking, not for speed.
    if (!forceFullRedraw && !renderSetting(RenderSwitch::wireframe) && sceneStartOpaque())
        drawSceneStartDepthFirst();
    else
        drawSceneStart();
    if (plan.carDrawn)
        objects.car->drawCargo();
    if (plan.chopsticksDrawn)
        objects.chopstick->draw();
    sceneDrawState::end();

    if (renderSetting(RenderSwitch::wireframe))
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

static void setPostSamplerWrap(GLuint sampler, GLint wrap)
{
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
}

// Per-channel divisor of the composite: the reciprocals of the HUD's colour
// sliders where the plan says so (on the car-selection screen they paint the
// cart instead).
static glm::vec3 colourDivisor()
{
    if (!plan.colourFromSliders)
        return glm::vec3(1.0f);
    const Hud& hud = *objects.hud;
    return glm::vec3(1.0f / hud.redSlider->value, 1.0f / hud.greenSlider->value, 1.0f / hud.blueSlider->value);
}

static GLuint postSampler()
{
    return renderSetting(RenderSwitch::nearestSampling) ? samplers.samplerNearest : samplers.samplerLinear;
}

// The post passes write opaque colour over whole targets: blending would give
// the same texels at the cost of reading each one first, and no depth is
// tested. Blending of the draw buffers that have it is put back for the HUD.
static constexpr GLuint drawBufferSlots = 8; // every GL 4.1 context has at least these
static bool blendingBeforePost[drawBufferSlots] = {};

static void beginPostState()
{
    glDisable(GL_DEPTH_TEST);
    for (GLuint i = 0; i < drawBufferSlots; ++i)
        blendingBeforePost[i] = glIsEnabledi(GL_BLEND, i);
    glDisable(GL_BLEND);
}

static void endPostState()
{
    glEnable(GL_DEPTH_TEST);
    for (GLuint i = 0; i < drawBufferSlots; ++i)
        if (blendingBeforePost[i])
            glEnablei(GL_BLEND, i);
}

// The composite's program with the frame's textures and colour divisor.
static void useComposite(const Shader& shader)
{
    glUseProgram(shader.program);
    glUniform1i(uniform::sourceImage, 0);
    const glm::vec3 divisor = colourDivisor();
    glUniform3fv(uniform::colourDivisor, 1, glm::value_ptr(divisor));
    if (outlineInComposite)
        glUniform1i(uniform::edgeInput, edgeInputUnit);
    glUniform1i(uniform::bloomImage, 1);
}

static void drawComposite()
{
    // Black beyond the viewport, should the window have grown before its
    // resize arrives; the depth for the HUD. The window's only clear.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setSkyClearColour();
    glViewport(0, 0, windowWidth, windowHeight);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneImage);
    if (outlineInComposite) {
        glActiveTexture(GL_TEXTURE0 + edgeInputUnit);
        glBindTexture(GL_TEXTURE_2D, post.sceneBuffer->colourTextures[2]);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomImage);
    setPostSamplerWrap(postSampler(), GL_REPEAT);

    const ScreenQuad& quad = *objects.hud->screenQuad;
    if (!outlineInComposite) {
        useComposite(*objects.screenShader);
        quad.draw();
    } else if (bloomEverywhere) {
        useComposite(*objects.outlinedScreenShader);
        quad.draw();
    } else {
        // Where the bloom is black, a composite that does not read it.
        useComposite(*objects.outlinedScreenShader);
        drawInRects(quad, bloomInWindow);
        useComposite(*objects.outlinedUnbloomedShader);
        drawInRects(quad, uncovered(bloomInWindow, windowWidth, windowHeight));
    }
    endPostState();
}

static void beginFrame()
{
    glEnable(GL_CULL_FACE);
    plan = planFrame(GameMode, RenderSettings);
    lightSpaceMatrix = computeLightSpaceMatrix(plan.lightPosition);
}

// The post state every post pass expects, then the edge pass where it has one.
static void drawEdge()
{
    const GLuint sampler = postSampler();
    glBindSampler(0, sampler);
    glBindSampler(1, sampler);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_CULL_FACE);
    beginPostState();
    setPostSamplerWrap(sampler, GL_CLAMP_TO_EDGE);

    const bool outlined = !renderSetting(RenderSwitch::skipEdge);
    outlineInComposite = outlined && !forceFullRedraw;
    sceneImage = outlined && !outlineInComposite ? drawEdgePass(*objects.edgeShader, *objects.hud->screenQuad)
                                                 : post.sceneBuffer->colourTextures[0];
}

// The bloom brings out only glowing geometry and the sky's clear (see
// blur.frag): its source is black wherever the ground lies under the pixel
// and nothing glowing covers it. The rest, in cells of the window: where the
// ground may not reach, and around each glowing draw in sight. Empty when the
// bloom can only be black.
static std::vector<PixelRect> bloomSourceRects()
{
    constexpr int cell = 32; // pixels
    const int width = post.sceneBuffer->texelWidth(), height = post.sceneBuffer->texelHeight();
    const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
    auto cuts = [](int count, int size) {
        std::vector<float> ndc;
        for (int i = 0; i <= count; ++i)
            ndc.push_back(static_cast<float>(std::min(i * cell, size)) / static_cast<float>(size) * 2.0f - 1.0f);
        return ndc;
    };
    const glm::mat4 viewProjection = currentCamera->viewProjection();
    std::vector<bool> open = objects.groundQuad->fillsCells(viewProjection, cuts(columns, width), cuts(rows, height));
    open.flip();
    std::vector<PixelRect> rects = openCells(open, columns, rows, cell, width, height);
    for (const GlowDraw& draw : glowDraws) {
        const PixelRect rect = glowScreenRect(draw, viewProjection, width, height);
        if (!rect.empty())
            rects.push_back(rect);
    }
    return grown(rects, 0, width, height);
}

static void drawBloom()
{
    const ScreenQuad& quad = *objects.hud->screenQuad;
    bloomEverywhere = false;
    bloomInWindow.clear();
    bloomImage = 0; // texture 0 reads black
    if (renderSetting(RenderSwitch::skipBloom))
        return;
    // The plain way, and the wireframe view, whose lines leave the ground's cells open, bloom everywhere.
    if (forceFullRedraw || renderSetting(RenderSwitch::wireframe)) {
        bloomEverywhere = true;
        bloomImage = drawBloomPasses(*objects.blurShader, quad, nullptr);
        return;
    }
    const std::vector<PixelRect> sourceRects = bloomSourceRects();
    if (sourceRects.empty())
        return;
    const BloomReach reach = bloomReach(sourceRects);
    bloomImage = drawBloomPasses(*objects.blurShader, quad, &reach);
    // The bloom's texels match the window's pixels only once a resize has reached the targets.
    const bool targetsFitWindow =
        post.sceneBuffer->texelWidth() == windowWidth && post.sceneBuffer->texelHeight() == windowHeight;
    bloomEverywhere = !targetsFitWindow;
    bloomInWindow = bloomWindowReach(reach, windowWidth, windowHeight);
}

// Last, with the post sampler still bound: so the HUD text follows F4 too.
static void drawHud()
{
    const bool showHelp = renderSetting(RenderSwitch::showHelp);
    const bool showFps = renderSetting(RenderSwitch::showFps);
    const bool cartRowSelected = objects.carSelectCamera->cartRowSelected;
    if (plan.hudDrawn)
        objects.hud->draw(*objects.car, showHelp, showFps, cartRowSelected);
    if (plan.statusLineDrawn)
        drawStatusLine(*objects.hud, editorStatusText(*objects.track, input::time()),
                       objects.hud->state(*objects.car, showHelp, showFps, cartRowSelected));
}

const FramePhase framePhases[7] = {
    {"light", beginFrame}, {"shadow", drawDepthPass}, {"scene", drawScenePass}, {"edge", drawEdge},
    {"bloom", drawBloom},  {"composite", drawComposite}, {"hud", drawHud},
};

void renderFrame()
{
    for (const FramePhase& phase : framePhases)
        phase.run();
}
