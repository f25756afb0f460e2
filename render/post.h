#pragma once
// The offscreen targets of the frame and the post passes between the scene
// pass and the composite: an edge pass at window size and a five-pass Kawase
// bloom at half size.
//
// Every pass expects the default framebuffer bound, face culling, depth
// testing and blending off, and the post sampler on units 0 and 1 with
// clamp-to-edge wrapping; each leaves the default framebuffer bound and its
// own program current. Each pass covers its whole target with opaque texels,
// by shading or by clearing to black.
#include <array>
#include <memory>
#include <vector>

#include "render/framebuffer.h"
#include "render/gl.h"
#include "render/pixel_rect.h"

class ScreenQuad;
class Shader;

// The texels of each blur pass's target that can be other than black.
constexpr int bloomPassCount = 5;
using BloomReach = std::array<std::vector<PixelRect>, bloomPassCount>;

struct PostTargets {
    std::unique_ptr<Framebuffer> sceneBuffer; // 0 lit colour, 1 bright part, 2 edge input
    std::unique_ptr<Framebuffer> edgeBuffer;  // 1 texture: the outlined scene
    std::unique_ptr<Framebuffer> blurBufferA; // half size; written by blur passes 0, 2, 4
    std::unique_ptr<Framebuffer> blurBufferB; // half size; written by blur passes 1, 3
    float blurTexelWidth = 0.0f;  // 1 / (windowWidth × 0.5), from the unrounded half size
    float blurTexelHeight = 0.0f; // 1 / (windowHeight × 0.5)

    // Makes the four targets for a window of that size in pixels, releasing
    // any held before, and the blur's texel size. Four console lines.
    void create(int windowWidth, int windowHeight);
    void release();

    // Each draws full-screen with quad. Returns the texture holding the outlined scene.
    GLuint drawEdgePass(const Shader& edgeShader, const ScreenQuad& quad) const;
    // The texels of each blur pass's target that can be other than black,
    // given the scene's pixels whose bright part may not be black: how far
    // the passes carry it, with a texel to spare.
    BloomReach bloomReach(const std::vector<PixelRect>& sourceRects) const;
    // Returns the texture holding the blurred bright part (blurBufferA's). Each
    // pass shades only the texels of reach and clears the rest to the black that
    // shading would give them; without reach it shades every texel.
    GLuint drawBloomPasses(const Shader& blurShader, const ScreenQuad& quad, const BloomReach* reach) const;

private:
    const Framebuffer& blurTarget(int pass) const;
};

// The window's pixels whose read of the finished bloom can be other than black.
std::vector<PixelRect> bloomWindowReach(const BloomReach& reach, int windowWidth, int windowHeight);
// Draws quad once in each of rects of the bound target's pixels, scissored
// to it; leaves the scissor test off.
void drawInRects(const ScreenQuad& quad, const std::vector<PixelRect>& rects);
