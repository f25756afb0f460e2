#pragma once
// The offscreen targets of the frame and the post passes between the scene
// pass and the composite: an edge pass at window size and a five-pass Kawase
// bloom at half size. Also the fixed 4096 × 4096 shadow map.
//
// Every pass expects the default framebuffer bound, face culling, depth
// testing and blending off, and the post sampler on units 0 and 1 with
// clamp-to-edge wrapping; each leaves the default framebuffer bound and its
// own program current. Each pass covers its whole target with opaque texels,
// by shading or by clearing to black.
#include <memory>
#include <vector>

#include "render/framebuffer.h"
#include "render/gl.h"
#include "render/pixel_rect.h"

class ScreenQuad;
class Shader;

struct PostTargets {
    std::unique_ptr<Framebuffer> sceneBuffer; // 0 lit colour, 1 bright part, 2 edge input
    std::unique_ptr<Framebuffer> edgeBuffer;  // 1 texture: the outlined scene
    std::unique_ptr<Framebuffer> blurBufferA; // half size; written by blur passes 0, 2, 4
    std::unique_ptr<Framebuffer> blurBufferB; // half size; written by blur passes 1, 3
    float blurTexelWidth = 0.0f;  // 1 / (windowWidth × 0.5), from the unrounded half size
    float blurTexelHeight = 0.0f; // 1 / (windowHeight × 0.5)

    // Never released: their names end with the GL context.
    GLuint shadowFramebuffer = 0;
    GLuint shadowDepthTexture = 0; // 4096 × 4096 depth, nearest, border depth 1 (farthest)
};
extern PostTargets post;

constexpr int shadowMapSize = 4096; // texels per side

// Makes sceneBuffer, edgeBuffer, blurBufferA, blurBufferB for a window of
// that size in pixels, replacing (and releasing first) any held before. Four
// console lines.
void createPostFramebuffers(int windowWidth, int windowHeight);
// Sets blurTexelWidth and blurTexelHeight for a window of that size.
void computeBlurTexelSize(int windowWidth, int windowHeight);
// Release and recreation after a resize to a non-zero size; the shadow map stays.
void recreatePostFramebuffers(int windowWidth, int windowHeight);
// Releases the three targets that the game's shutdown does not release by name.
void releasePostFramebuffers();

void createShadowMap();

// Each draws full-screen with quad. Returns the texture holding the outlined scene.
GLuint drawEdgePass(const Shader& edgeShader, const ScreenQuad& quad);
// Returns the texture holding the blurred bright part (blurBufferA's).
// sourceRects: the scene's pixels whose bright part may not be black; each
// pass then shades only as far as those can reach and clears the rest to
// black, as shading it would give. nullptr: shade every texel.
GLuint drawBloomPasses(const Shader& blurShader, const ScreenQuad& quad, const std::vector<PixelRect>* sourceRects);
