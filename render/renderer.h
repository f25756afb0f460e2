#pragma once
// The frame's renderer: the one owner of every GL object the frame draws
// with (its programs and their variants, the post targets, the shadow map and
// its cache, the samplers, the passes' screen quad, and through its overlay
// renderer the HUD's program, glyphs, masks and pictures), of the light
// matrix and of the frame counters. Made once the GL context exists; what it
// made is released in reverse order of making, with the holder. Draws a frame
// from a FrameInput alone: shadow map, lit scene into the scene target, edge
// and bloom passes, composite onto the window, then the 2D list over it.
// Leaves the default framebuffer bound, face culling off and the post sampler
// bound to units 0 and 1 with repeat wrapping.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "render/depth_tiles.h"
#include "render/frame_input.h"
#include "render/gl.h"
#include "render/overlay_renderer.h"
#include "render/pixel_rect.h"
#include "render/post.h"
#include "render/samplers.h"
#include "render/screen_quad.h"
#include "render/shader.h"
#include "render/shadow_cache.h"

// What the renderer found out about the GL implementation at setup.
struct RendererCapabilities {
    bool softwareRasteriser = false; // Mesa's llvmpipe: the frame's passes run on the game's own cores
};

// The shadow map: depth seen from the light, 4096 texels a side, nearest,
// reading farthest (lit) outside.
struct ShadowMap {
    GLuint framebuffer = 0;
    GLuint depthTexture = 0;
    ShadowCache cache; // its still casters' copy, beside it

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void create();
    void release();
};

class Renderer;

// One step of renderFrame. Each leaves the GL state the next one expects, so
// the frame benchmark can run them one by one and time each.
struct RenderPhase {
    const char* name;
    void (Renderer::*run)(const FrameInput& input);
};

class Renderer {
public:
    RendererCapabilities capabilities;
    std::unique_ptr<Shader> sceneShader;
    std::unique_ptr<Shader> opaqueSceneShader;       // the scene program for draws of alpha 1, never discarding
    std::unique_ptr<Shader> quickSceneShader;        // the two with 2 x 2 shadow filtering: made at the first
    std::unique_ptr<Shader> quickOpaqueSceneShader;  // frame that asks for it
    std::unique_ptr<Shader> sceneDepthShader;        // the scene's vertex stage, depth only
    std::unique_ptr<Shader> depthShader;             // the shadow pass
    std::unique_ptr<Shader> edgeShader;
    std::unique_ptr<Shader> screenShader;            // the composite
    std::unique_ptr<Shader> outlinedScreenShader;    // the composite with the edge pass drawn into it
    std::unique_ptr<Shader> outlinedUnbloomedShader; // the same where the bloom is black
    std::unique_ptr<Shader> blurShader;
    std::unique_ptr<ScreenQuad> screenQuad;          // the passes' full-screen quad
    std::unique_ptr<OverlayRenderer> overlay;        // the 2D list's program and textures
    PostTargets post;
    ShadowMap shadowMap;
    Samplers samplers;
    glm::mat4 lightSpaceMatrix{1.0f}; // the light's orthographic projection × view; identity until the first frame
    int renderedModels = 0;           // of the last scene pass: models drawn
    int renderedTriangles = 0;        // and their triangles
    // Of the last scene pass: items whose colour step was skipped, lying
    // wholly behind the depth already drawn (not part of the statistics).
    int itemsLeftHidden = 0;

    // Needs the GL context. Compiles every program, makes the targets for a
    // window of width × height pixels, the shadow map and the samplers, and
    // sets the GL state every frame starts from.
    Renderer(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A new window size: new targets. A zero width or height (a minimised
    // window) keeps the last ones.
    void resize(int width, int height);

    // The scene's targets for the window at the plan's pixel size: a
    // pixelSize-th of the window each way, rounded up.
    int targetWidth() const;
    int targetHeight() const;

    // The passes below, in order; the 2D list is drawOverlay's.
    void renderFrame(const FrameInput& input);

    // In the order renderFrame runs them: "light" (face culling on, blending,
    // lightSpaceMatrix), "shadow", "scene" (counting models and triangles),
    // "edge", "bloom", "composite" (onto the window).
    static const RenderPhase phases[6];
    void beginFrame(const FrameInput& input);
    void drawShadowPass(const FrameInput& input);
    void drawScenePass(const FrameInput& input);
    void drawEdge(const FrameInput& input);
    void drawBloom(const FrameInput& input);
    void drawComposite(const FrameInput& input);

    // The input's 2D list over the composite, with the post sampler still
    // bound: the HUD's text follows F4 too. Leaves depth testing on.
    void drawOverlay(const FrameInput& input);
    // The window cleared (in the clear colour the last composite left) and
    // the input's 2D list alone over it: for a screen that covers the whole window.
    void drawOverlayAlone(const FrameInput& input);
    // The frame, its 2D list included, drawn into an offscreen target of the
    // input's width × height (the window's: the targets are made for it) and
    // read back: RGBA rows bottom-up. Leaves the window's framebuffer bound.
    std::vector<uint8_t> drawOffscreen(FrameInput input);

    // A picture for the 2D list: uploaded now, drawn by handle until
    // released (or until the renderer goes); 0 for a picture without pixels.
    PictureHandle addPicture(const Picture& picture);
    // 0 or a handle already released does nothing.
    void releasePicture(PictureHandle picture);

private:
    int windowWidth = 0, windowHeight = 0; // pixels: the window the targets were made for
    int targetsPixelSize = 1;              // window pixels a side per texel of the targets
    // The composite at the targets' size, scaled up onto the window, when the
    // pixel size is over 1.
    std::unique_ptr<Framebuffer> blockOutput;
    // What the post passes hand on: the outlined (or plain) scene and the bloom.
    GLuint sceneImage = 0;
    GLuint bloomImage = 0;
    // The outline is drawn into the composite, in the same pass, unless it is
    // off or the frame is drawn the plain way, with an edge pass of its own.
    bool outlineInComposite = false;
    // The window's pixels whose read of the bloom can be other than black;
    // where bloomEverywhere, all of them.
    bool bloomEverywhere = true;
    std::vector<PixelRect> bloomInWindow;
    DepthTiles depthTiles;               // the scene's depth, read back in a crowded scene
    std::vector<DrawItem> shownItems;    // kept between frames for its storage

    void makeTargets(int width, int height, int pixelSize);
    void setSceneUniforms(GLuint program, const FrameInput& input) const;
    void drawSceneStartDepthFirst(const FrameInput& input, const Shader& opaqueScene, const Shader& scene);
    const std::vector<DrawItem>& itemsThatMayShow(const FrameInput& input);
    std::vector<PixelRect> bloomSourceRects(const FrameInput& input) const;
    void useComposite(const Shader& shader, const FrameInput& input) const;
};
