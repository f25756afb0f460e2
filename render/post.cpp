#include "render/post.h"

#include <algorithm>

#include "render/screen_quad.h"
#include "render/shader.h"
#include "render/shader_locations.h"

// Sample distance of each blur pass, in half-size texels.
static constexpr int kawaseOffsets[bloomPassCount] = {0, 1, 2, 2, 3};

// Half the window, but never below one texel: a window one pixel wide or high
// still gets blur targets that can be complete.
static float blurSize(float windowSize) { return std::max(windowSize * 0.5f, 1.0f); }

void PostTargets::create(int windowWidth, int windowHeight)
{
    const float width = static_cast<float>(windowWidth);
    const float height = static_cast<float>(windowHeight);
    release();
    sceneBuffer = std::make_unique<Framebuffer>(width, height, 3);
    edgeBuffer = std::make_unique<Framebuffer>(width, height, 1);
    blurBufferA = std::make_unique<Framebuffer>(blurSize(width), blurSize(height), 1);
    blurBufferB = std::make_unique<Framebuffer>(blurSize(width), blurSize(height), 1);
    blurTexelWidth = 1.0f / (width * 0.5f);
    blurTexelHeight = 1.0f / (height * 0.5f);
}

void PostTargets::release()
{
    sceneBuffer.reset();
    edgeBuffer.reset();
    blurBufferA.reset();
    blurBufferB.reset();
}

// Binds target and sets its viewport. Nothing clears it: the full-screen quad
// writes every texel, opaque and unblended. Clears after it use black.
static void beginPass(const Framebuffer& target)
{
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.texelWidth(), target.texelHeight());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

GLuint PostTargets::drawEdgePass(const Shader& edgeShader, const ScreenQuad& quad) const
{
    glUseProgram(edgeShader.program);
    beginPass(*edgeBuffer);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneBuffer->colourTextures[0]);
    glUniform1i(uniform::sourceImage, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sceneBuffer->colourTextures[2]);
    glUniform1i(uniform::edgeInput, 1);
    quad.draw();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return edgeBuffer->colourTextures[0];
}

// Passes 0, 2 and 4 write blurBufferA, 1 and 3 blurBufferB.
const Framebuffer& PostTargets::blurTarget(int pass) const { return pass % 2 == 0 ? *blurBufferA : *blurBufferB; }

// A blur pass at offset k reads the half-size texels within k + 1 of each
// texel; the first, the two full-size pixels each way that its filtered taps
// touch. One more for rounding.
BloomReach PostTargets::bloomReach(const std::vector<PixelRect>& sourceRects) const
{
    BloomReach reach;
    std::vector<PixelRect> carried = halved(sourceRects);
    for (int i = 0; i < bloomPassCount; ++i) {
        const Framebuffer& target = blurTarget(i);
        carried = grown(carried, kawaseOffsets[i] + 2, target.texelWidth(), target.texelHeight());
        reach[static_cast<size_t>(i)] = carried;
    }
    return reach;
}

// A window pixel's filtered read of the half-size bloom touches the texels
// around half its position: two pixels each way cover them.
std::vector<PixelRect> bloomWindowReach(const BloomReach& reach, int windowWidth, int windowHeight)
{
    std::vector<PixelRect> doubled;
    for (const PixelRect& r : reach.back())
        doubled.push_back({2 * r.x0, 2 * r.y0, 2 * r.x1, 2 * r.y1});
    return grown(doubled, 2, windowWidth, windowHeight);
}

GLuint PostTargets::drawBloomPasses(const Shader& blurShader, const ScreenQuad& quad, const BloomReach* reach) const
{
    glUseProgram(blurShader.program);
    GLuint source = sceneBuffer->colourTextures[1];
    for (int i = 0; i < bloomPassCount; ++i) {
        const Framebuffer& target = blurTarget(i);
        beginPass(target);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source);
        glUniform1i(uniform::sourceImage, 0);
        const float k = static_cast<float>(kawaseOffsets[i]) + 0.5f;
        glUniform2f(uniform::blurOffset, blurTexelWidth * k, blurTexelHeight * k);
        if (reach) {
            glClear(GL_COLOR_BUFFER_BIT);
            drawInRects(quad, (*reach)[static_cast<size_t>(i)]);
        } else {
            quad.draw();
        }
        source = target.colourTextures[0];
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return blurBufferA->colourTextures[0];
}

void drawInRects(const ScreenQuad& quad, const std::vector<PixelRect>& rects)
{
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& r : rects) {
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        quad.draw();
    }
    glDisable(GL_SCISSOR_TEST);
}
