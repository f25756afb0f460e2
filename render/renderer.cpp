#include "render/renderer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/framebuffer.h"
#include "render/gl_names.h"
#include "render/glow.h"
#include "render/light_space.h"
#include "render/scene_constants.h"
#include "render/scene_draw_state.h"
#include "render/shader_locations.h"

static constexpr GLint shadowMapUnit = 2;
static constexpr GLint edgeInputUnit = 2; // in the composite, long after the scene pass's shadow map

// The window's clear colour until the first composite sets the sky: what the
// scene target of the very first frame is cleared to.
static constexpr glm::vec4 startClearColour{0.14f, 0.25f, 0.43f, 0.0f};

// Every pass clears first and sets the clear colour for the next one: the
// scene target and the window's next frame clear to the sky, the rest to black.
static void setSkyClearColour()
{
    const glm::vec4& sky = sceneConstants::skyClear;
    glClearColor(sky.r, sky.g, sky.b, sky.a);
}
static void setBlackClearColour() { glClearColor(0.0f, 0.0f, 0.0f, 1.0f); }

static void setMatrixByName(GLuint program, const char* name, const glm::mat4& m)
{
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(m));
}

// Mesa's software renderer, which runs the frame's passes on the same two
// cores as the game.
static RendererCapabilities readCapabilities()
{
    RendererCapabilities capabilities;
    const GLubyte* renderer = glGetString(GL_RENDERER);
    capabilities.softwareRasteriser =
        renderer != nullptr && std::strstr(reinterpret_cast<const char*>(renderer), "llvmpipe") != nullptr;
    return capabilities;
}

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::create()
{
    release();
    const int size = sceneConstants::shadowMapSize;
    framebuffer = glNames::makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    depthTexture = glNames::makeTexture();
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Outside the map everything reads as farthest depth: lit.
    const float border[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);

    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    cache.create(framebuffer, size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::release()
{
    cache.release();
    glNames::deleteTexture(depthTexture);
    glNames::deleteFramebuffer(framebuffer);
}

Renderer::Renderer(int width, int height) : capabilities(readCapabilities())
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    sceneShader = std::make_unique<Shader>("shadow.vert", "shadow.frag");
    opaqueSceneShader = std::make_unique<Shader>("shadow.vert", "shadow.frag", std::vector<std::string>{"OPAQUE_DRAWS"});
    sceneDepthShader = std::make_unique<Shader>("shadow.vert", "depth.frag");

    // The scene pass's second output (the bloom's bright part) is written unblended.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisablei(GL_BLEND, 1);

    depthShader = std::make_unique<Shader>("depth.vert", "depth.frag");
    edgeShader = std::make_unique<Shader>("edge.vert", "edge.frag");
    outlinedScreenShader = std::make_unique<Shader>("ss.vert", "edge.frag", std::vector<std::string>{"COMPOSITE"});
    outlinedUnbloomedShader =
        std::make_unique<Shader>("ss.vert", "edge.frag", std::vector<std::string>{"COMPOSITE", "NO_BLOOM"});
    screenShader = std::make_unique<Shader>("ss.vert", "ss.frag");
    blurShader = std::make_unique<Shader>("blur.vert", "blur.frag");
    glUseProgram(sceneShader->program);

    screenQuad = std::make_unique<ScreenQuad>();
    makeTargets(width, height, 1);
    shadowMap.create();
    samplers.create();
    overlay = std::make_unique<OverlayRenderer>();

    glClearColor(startClearColour.r, startClearColour.g, startClearColour.b, startClearColour.a);
    glViewport(0, 0, width, height);
}

Renderer::~Renderer()
{
    overlay.reset();
    samplers.release();
    shadowMap.release();
    blockOutput.reset();
    post.release();
    screenQuad.reset();
    blurShader.reset();
    screenShader.reset();
    outlinedUnbloomedShader.reset();
    outlinedScreenShader.reset();
    edgeShader.reset();
    depthShader.reset();
    sceneDepthShader.reset();
    quickOpaqueSceneShader.reset();
    quickSceneShader.reset();
    opaqueSceneShader.reset();
    sceneShader.reset();
}

static int blocksFor(int pixels, int pixelSize) { return (pixels + pixelSize - 1) / pixelSize; }

void Renderer::makeTargets(int width, int height, int pixelSize)
{
    windowWidth = width;
    windowHeight = height;
    targetsPixelSize = pixelSize;
    post.create(blocksFor(width, pixelSize), blocksFor(height, pixelSize));
    blockOutput.reset();
    if (pixelSize > 1)
        blockOutput = std::make_unique<Framebuffer>(static_cast<float>(targetWidth()),
                                                    static_cast<float>(targetHeight()), 1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int Renderer::targetWidth() const { return blocksFor(windowWidth, targetsPixelSize); }
int Renderer::targetHeight() const { return blocksFor(windowHeight, targetsPixelSize); }

void Renderer::resize(int width, int height)
{
    glViewport(0, 0, width, height);
    if (width > 0 && height > 0)
        makeTargets(width, height, targetsPixelSize);
}

const RenderPhase Renderer::phases[6] = {
    {"light", &Renderer::beginFrame},   {"shadow", &Renderer::drawShadowPass},
    {"scene", &Renderer::drawScenePass}, {"edge", &Renderer::drawEdge},
    {"bloom", &Renderer::drawBloom},     {"composite", &Renderer::drawComposite},
};

void Renderer::renderFrame(const FrameInput& input)
{
    for (const RenderPhase& phase : phases)
        (this->*phase.run)(input);
}

static void applyBlending(bool on)
{
    if (!on) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisablei(GL_BLEND, 1);
}

void Renderer::beginFrame(const FrameInput& input)
{
    // A new quality: targets of its size (a resize brings the window's own).
    const int pixelSize = std::max(input.plan.pixelSize, 1);
    if (pixelSize != targetsPixelSize && windowWidth > 0 && windowHeight > 0)
        makeTargets(windowWidth, windowHeight, pixelSize);
    glEnable(GL_CULL_FACE);
    applyBlending(input.plan.blending);
    lightSpaceMatrix = lightSpaceFor(input.plan.lightPosition);
}

void Renderer::drawShadowPass(const FrameInput& input)
{
    const GLuint program = depthShader->program;
    glUseProgram(program);
    setMatrixByName(program, "lightSpaceMatrix", lightSpaceMatrix);
    glViewport(0, 0, sceneConstants::shadowMapSize, sceneConstants::shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.framebuffer);
    shadowMap.cache.draw(input.casters, lightSpaceMatrix, input.plan.plainWay);
    // Measured on the software renderer: a race frame is about 6 ms shorter
    // when the map's update is finished here than when it is rasterised while
    // the scene pass is being set up. A GPU would only lose the overlap.
    if (input.plan.finishShadowMapFirst)
        glFinish();

    // The window's depth is not cleared here: nothing after this pass tests against it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, input.width, input.height);
}

// Into both scene programs: the one for every draw and the one for opaque draws.
void Renderer::setSceneUniforms(GLuint program, const FrameInput& input) const
{
    const glm::vec3 lightDirection = glm::normalize(input.plan.lightPosition);
    glUseProgram(program);
    glUniformMatrix4fv(uniform::viewProjection, 1, GL_FALSE, glm::value_ptr(input.camera.viewProjection));
    glUniform3fv(uniform::lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3f(uniform::lightColour, 1.0f, 1.0f, 1.0f);
    glUniform3fv(uniform::cameraPosition, 1, glm::value_ptr(input.camera.position));
    setMatrixByName(program, "lightSpaceMatrix", lightSpaceMatrix);
    glUniform1i(glGetUniformLocation(program, "depthMap"), shadowMapUnit);
}

// One item with its material, through the scene program current.
static void drawItem(const DrawItem& item)
{
    if (item.texture != 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        glUniform1f(uniform::textured, 1.0f);
    } else {
        glUniform1f(uniform::textured, 0.0f);
    }
    sceneDrawState::forDraw(item.texture != 0, item.opaque);
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix4fv(uniform::model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(uniform::normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(uniform::colour, 1, glm::value_ptr(item.colour));
    glUniform1f(uniform::emission, item.emission);
    if (item.colourOnly) {
        glColorMaski(1, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glColorMaski(2, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    }
    glBindVertexArray(item.vertexArray);
    glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    if (item.colourOnly) {
        glColorMaski(1, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glColorMaski(2, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

static void drawItems(const std::vector<DrawItem>& items)
{
    for (const DrawItem& item : items)
        drawItem(item);
}

static bool allOpaque(const std::vector<DrawItem>& items)
{
    return std::all_of(items.begin(), items.end(), [](const DrawItem& item) { return item.opaque; });
}

// Worth reading the depth back for: below this many items the colour step
// is quicker than finding which of them are hidden.
static constexpr size_t hiddenItemsWorthFinding = 1500;

// The scene's items whose colour can still show once their depth is drawn:
// all of them, or in a crowded scene without the boxed ones lying wholly
// behind what is drawn (the depth of the scene's target, bound).
const std::vector<DrawItem>& Renderer::itemsThatMayShow(const FrameInput& input)
{
    const std::vector<DrawItem>& items = input.scene.items;
    itemsLeftHidden = 0;
    if (items.size() < hiddenItemsWorthFinding)
        return items;
    depthTiles.read(post.sceneBuffer->texelWidth(), post.sceneBuffer->texelHeight());
    shownItems.clear();
    for (const DrawItem& item : items)
        if (!item.bounded || depthTiles.mayShow(item.boundsMin, item.boundsMax, input.camera.viewProjection))
            shownItems.push_back(item);
    itemsLeftHidden = static_cast<int>(items.size() - shownItems.size());
    return shownItems;
}

// A tile's layers lie on each other (grass under asphalt under paint), tiles
// hide tiles and the ground, and the cart hides all three, so where they are
// all opaque they are drawn in two steps for the same picture: their depth
// alone, then their colour only where a fragment lies exactly at the depth
// that won, and so shaded once a pixel. Where fragments tie at that depth the
// first drawn keeps the pixel, as it does in one pass with a less-than test:
// the stencil marks the pixel taken.
void Renderer::drawSceneStartDepthFirst(const FrameInput& input, const Shader& opaqueScene, const Shader& scene)
{
    glUseProgram(sceneDepthShader->program);
    glUniformMatrix4fv(uniform::viewProjection, 1, GL_FALSE, glm::value_ptr(input.camera.viewProjection));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawDepth(input.scene.items);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    glUseProgram(opaqueScene.program);
    glDepthFunc(GL_EQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    drawItems(itemsThatMayShow(input));
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glUseProgram(scene.program);
}

// The statistics' triangles of a list: its counted items' and those it left out.
static int64_t countedTriangles(const DrawList& list)
{
    int64_t triangles = list.hiddenTriangles;
    for (const DrawItem& item : list.items)
        if (item.counted)
            triangles += item.indexCount / 3;
    return triangles;
}

void Renderer::drawScenePass(const FrameInput& input)
{
    const FramePlan& plan = input.plan;
    const Framebuffer& target = *post.sceneBuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.texelWidth(), target.texelHeight());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    setBlackClearColour();

    if (!plan.softShadows && !quickSceneShader) {
        const std::vector<std::string> quick{"QUICK_SHADOWS"}, quickOpaque{"QUICK_SHADOWS", "OPAQUE_DRAWS"};
        quickSceneShader = std::make_unique<Shader>("shadow.vert", "shadow.frag", quick);
        quickOpaqueSceneShader = std::make_unique<Shader>("shadow.vert", "shadow.frag", quickOpaque);
    }
    const Shader& opaqueScene = plan.softShadows ? *opaqueSceneShader : *quickOpaqueSceneShader;
    const Shader& scene = plan.softShadows ? *sceneShader : *quickSceneShader;
    setSceneUniforms(opaqueScene.program, input);
    setSceneUniforms(scene.program, input);
    if (plan.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glActiveTexture(GL_TEXTURE0 + shadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture);
    const GLuint material = samplers.material(plan.nearestSampling, plan.mipmaps);
    glBindSampler(0, material);
    glBindSampler(1, material);
    renderedModels = input.scene.models + input.overScene.models;
    itemsLeftHidden = 0;
    // A 32-bit counter: a level can hold more triangles than it counts.
    renderedTriangles = static_cast<int>(std::min<int64_t>(
        countedTriangles(input.scene) + countedTriangles(input.overScene), std::numeric_limits<int>::max()));

    sceneDrawState::begin(material, samplers.samplerNearest);
    // The wireframe view is drawn the plain way: its lines are for looking, not for speed.
    if (!plan.plainWay && !plan.wireframe && allOpaque(input.scene.items))
        drawSceneStartDepthFirst(input, opaqueScene, scene);
    else
        drawItems(input.scene.items);
    drawItems(input.overScene.items);
    sceneDrawState::end();

    if (plan.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

static void setPostSamplerWrap(GLuint sampler, GLint wrap)
{
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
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

// The post state every post pass expects, then the edge pass where it has one.
void Renderer::drawEdge(const FrameInput& input)
{
    const GLuint sampler = samplers.post(input.plan.nearestSampling);
    glBindSampler(0, sampler);
    glBindSampler(1, sampler);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_CULL_FACE);
    beginPostState();
    setPostSamplerWrap(sampler, GL_CLAMP_TO_EDGE);

    const bool outlined = input.plan.outline;
    outlineInComposite = outlined && !input.plan.plainWay;
    sceneImage = outlined && !outlineInComposite ? post.drawEdgePass(*edgeShader, *screenQuad)
                                                 : post.sceneBuffer->colourTextures[0];
}

// The bloom brings out only glowing geometry and the sky's clear (see
// blur.frag): its source is black wherever the ground lies under the pixel
// and nothing glowing covers it. The rest, in cells of the window: where the
// ground may not reach, and around each glowing item in sight. Empty when the
// bloom can only be black.
std::vector<PixelRect> Renderer::bloomSourceRects(const FrameInput& input) const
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
    const glm::mat4& viewProjection = input.camera.viewProjection;
    std::vector<bool> open = input.ground.fillsCells(viewProjection, cuts(columns, width), cuts(rows, height));
    open.flip();
    std::vector<PixelRect> rects = openCells(open, columns, rows, cell, width, height);
    for (const DrawList* list : {&input.scene, &input.overScene})
        for (const DrawItem& item : list->items) {
            if (item.emission == 0.0f)
                continue;
            const PixelRect rect = glowScreenRect(item, viewProjection, width, height);
            if (!rect.empty())
                rects.push_back(rect);
        }
    return grown(rects, 0, width, height);
}

void Renderer::drawBloom(const FrameInput& input)
{
    bloomEverywhere = false;
    bloomInWindow.clear();
    bloomImage = 0; // texture 0 reads black
    if (!input.plan.bloom)
        return;
    // The plain way, and the wireframe view, whose lines leave the ground's cells open, bloom everywhere.
    if (input.plan.plainWay || input.plan.wireframe) {
        bloomEverywhere = true;
        bloomImage = post.drawBloomPasses(*blurShader, *screenQuad, nullptr);
        return;
    }
    const std::vector<PixelRect> sourceRects = bloomSourceRects(input);
    if (sourceRects.empty())
        return;
    const BloomReach reach = post.bloomReach(sourceRects);
    bloomImage = post.drawBloomPasses(*blurShader, *screenQuad, &reach);
    // The bloom's texels match the window's pixels only once a resize has reached the targets.
    const bool targetsFitWindow = input.width == windowWidth && input.height == windowHeight;
    bloomEverywhere = !targetsFitWindow;
    bloomInWindow = bloomWindowReach(reach, targetWidth(), targetHeight());
}

// The composite's program with the frame's textures and colour divisor.
void Renderer::useComposite(const Shader& shader, const FrameInput& input) const
{
    glUseProgram(shader.program);
    glUniform1i(uniform::sourceImage, 0);
    glUniform3fv(uniform::colourDivisor, 1, glm::value_ptr(input.plan.colourDivisor));
    if (outlineInComposite)
        glUniform1i(uniform::edgeInput, edgeInputUnit);
    if (&shader != outlinedUnbloomedShader.get()) // the one composite that never reads the bloom
        glUniform1i(uniform::bloomImage, 1);
}

void Renderer::drawComposite(const FrameInput& input)
{
    // Black beyond the viewport, should the window have grown before its
    // resize arrives; the depth for the HUD. The window's only clear.
    glBindFramebuffer(GL_FRAMEBUFFER, input.target);
    // Where the blocks cover the whole target, only its depth.
    const bool blocksCover = blockOutput && targetWidth() * targetsPixelSize >= input.width &&
                             targetHeight() * targetsPixelSize >= input.height;
    glClear(blocksCover ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setSkyClearColour();
    // In blocks, the targets' size; otherwise the window's, which a resize on its way may not have reached yet.
    const int width = blockOutput ? targetWidth() : input.width;
    const int height = blockOutput ? targetHeight() : input.height;
    if (blockOutput)
        glBindFramebuffer(GL_FRAMEBUFFER, blockOutput->framebuffer);
    glViewport(0, 0, width, height);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneImage);
    if (outlineInComposite) {
        glActiveTexture(GL_TEXTURE0 + edgeInputUnit);
        glBindTexture(GL_TEXTURE_2D, post.sceneBuffer->colourTextures[2]);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomImage);
    setPostSamplerWrap(samplers.post(input.plan.nearestSampling), GL_REPEAT);

    const ScreenQuad& quad = *screenQuad;
    if (!outlineInComposite) {
        useComposite(*screenShader, input);
        quad.draw();
    } else if (bloomEverywhere) {
        useComposite(*outlinedScreenShader, input);
        quad.draw();
    } else {
        // Where the bloom is black, a composite that does not read it.
        useComposite(*outlinedScreenShader, input);
        drawInRects(quad, bloomInWindow);
        useComposite(*outlinedUnbloomedShader, input);
        drawInRects(quad, uncovered(bloomInWindow, width, height));
    }
    if (blockOutput) {
        // Each texel becomes a block of pixels, sharp; the blocks past the window's edge are cut.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, blockOutput->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, input.target);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width * targetsPixelSize, height * targetsPixelSize,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, input.target);
        glViewport(0, 0, input.width, input.height);
    }
    endPostState();
}

void Renderer::drawOverlay(const FrameInput& input) { overlay->draw(input.overlay); }

void Renderer::drawOverlayAlone(const FrameInput& input)
{
    glBindFramebuffer(GL_FRAMEBUFFER, input.target);
    glViewport(0, 0, input.width, input.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawOverlay(input);
}

std::vector<uint8_t> Renderer::drawOffscreen(FrameInput input)
{
    const int width = input.width, height = input.height;
    std::vector<uint8_t> drawn(static_cast<size_t>(width) * height * 4);
    Framebuffer target(static_cast<float>(width), static_cast<float>(height), 1);
    input.target = target.framebuffer;
    renderFrame(input);
    if (!input.overlay.items.empty())
        drawOverlay(input);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return drawn;
}

PictureHandle Renderer::addPicture(const Picture& picture) { return overlay->addPicture(picture); }

void Renderer::releasePicture(PictureHandle picture) { overlay->releasePicture(picture); }
