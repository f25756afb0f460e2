/*
 * Checks the offscreen render targets by asking GL for the sizes, attachments and names they
 * really have, first for a single framebuffer and then for the set the renderer keeps across
 * window resizes. Each test makes its Driver first, because the GL calls after it need a current
 * context. Captured stdout shows how many framebuffers a step created, since each one prints a
 * line.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <glm/glm.hpp>

#include "app/game.h"
#include "app/keys.h"
#include "render/framebuffer.h"
#include "render/renderer.h"
#include "render/scene_constants.h"
#include "tests/support/driver.h"

namespace {

constexpr int mapSize = sceneConstants::shadowMapSize; // texels a side

const std::string createdLine = "Created framebuffer successfully\n";

// Size of mipmap level 0 as GL holds it, not as the owner recorded it. Leaves no texture bound on
// the active unit, so a caller that needs its binding must make it again.
glm::ivec2 textureSize(GLuint texture)
{
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, 0);
    return {width, height};
}

// Unlike textureSize, this leaves the renderbuffer it was given bound.
glm::ivec2 renderbufferSize(GLuint renderbuffer)
{
    GLint width = 0, height = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    return {width, height};
}

TEST(Framebuffer, ColourTexturesAndDepthAtTheTruncatedSize)
{
    Driver driver;
    struct Case {
        float width, height;
        int count;
        glm::ivec2 texels;
    } cases[] = {{641.0f, 480.0f, 3, {641, 480}}, {320.5f, 240.9f, 1, {320, 240}}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        Framebuffer target(c.width, c.height, c.count);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), createdLine);
        // The members keep the size as asked for, fraction included, while the storage is
        // truncated: 320.5 x 240.9 stays so here but gives 320 x 240 texels.
        EXPECT_EQ(target.width, c.width);
        EXPECT_EQ(target.height, c.height);
        ASSERT_EQ(target.colourTextures.size(), static_cast<size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(textureSize(target.colourTextures[i]), c.texels);
            GLint attached = 0, drawBuffer = 0;
            // Both queries read whichever framebuffer is bound, and nothing here binds one, so
            // this relies on the constructor leaving its own bound. Draw buffer i must name
            // attachment i, or a shader's output i would not reach colour texture i.
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i,
                                                  GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
            glGetIntegerv(GL_DRAW_BUFFER0 + i, &drawBuffer);
            EXPECT_EQ(static_cast<GLuint>(attached), target.colourTextures[i]);
            EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT0 + i);
        }
        EXPECT_EQ(renderbufferSize(target.depthRenderbuffer), c.texels);
    }
}

TEST(Framebuffer, DestructionDeletesItsNames)
{
    Driver driver;
    GLuint framebuffer = 0, depth = 0, colour = 0;
    {
        Framebuffer target(64.0f, 32.0f, 2);
        framebuffer = target.framebuffer;
        depth = target.depthRenderbuffer;
        // The second of the two textures, so that deleting just the first would not pass.
        colour = target.colourTextures[1];
        // The target goes out of scope with the window's framebuffer bound. The names were copied
        // out because the object is gone when they are queried again.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_TRUE(glIsFramebuffer(framebuffer));
    }
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsRenderbuffer(depth));
    EXPECT_FALSE(glIsTexture(colour));
}

TEST(Framebuffer, IncompleteTargetEndsTheGame)
{
    Driver driver;
    // An attachment with no width or height leaves a framebuffer incomplete. EXPECT_EXIT runs the
    // statement in a child process, so the exit does not end the test run, and matches the pattern
    // against the child's stderr.
    EXPECT_EXIT(Framebuffer(0.0f, 0.0f, 1), testing::ExitedWithCode(1), "^Failed to create framebuffer\n$");
}

TEST(PostTargets, OddWindowGivesHalfSizeRoundedDownAndTexelSizeFromTheUnroundedHalf)
{
    Driver driver(1281, 769);
    EXPECT_EQ(textureSize(objects.renderer->post.sceneBuffer->colourTextures[2]), glm::ivec2(1281, 769));
    EXPECT_EQ(textureSize(objects.renderer->post.edgeBuffer->colourTextures[0]), glm::ivec2(1281, 769));
    // Half of 1281 x 769 is 640.5 x 384.5. The buffer keeps that fraction and the texel size is 1
    // / 640.5, though the texture itself is 640 texels wide.
    EXPECT_EQ(objects.renderer->post.blurBufferA->width, 640.5f);
    EXPECT_EQ(textureSize(objects.renderer->post.blurBufferA->colourTextures[0]), glm::ivec2(640, 384));
    EXPECT_EQ(textureSize(objects.renderer->post.blurBufferB->colourTextures[0]), glm::ivec2(640, 384));
    EXPECT_EQ(objects.renderer->post.blurTexelWidth, 1.0f / 640.5f);
    EXPECT_EQ(objects.renderer->post.blurTexelHeight, 1.0f / 384.5f);
    EXPECT_EQ(textureSize(objects.renderer->shadowMap.depthTexture), glm::ivec2(mapSize, mapSize));
}

TEST(PostTargets, ResizeRecreatesTheFourTargetsButNotTheShadowMap)
{
    Driver driver;
    driver.frame();
    const GLuint shadowMap = objects.renderer->shadowMap.depthTexture;
    // Capturing starts once the first frame is drawn, so the output holds what the resize alone
    // creates: one line for each of the four targets. A shadow map made again through a
    // framebuffer of this kind would add a fifth.
    testing::internal::CaptureStdout();
    driver.resize(800, 600);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "resize: 800x600\n" + createdLine + createdLine +
                                                          createdLine + createdLine);
    EXPECT_EQ(textureSize(objects.renderer->post.sceneBuffer->colourTextures[0]), glm::ivec2(800, 600));
    EXPECT_EQ(textureSize(objects.renderer->post.blurBufferB->colourTextures[0]), glm::ivec2(400, 300));
    EXPECT_EQ(objects.renderer->post.blurTexelWidth, 1.0f / 400.0f);
    EXPECT_EQ(objects.renderer->shadowMap.depthTexture, shadowMap);
    EXPECT_EQ(textureSize(shadowMap), glm::ivec2(mapSize, mapSize));

    // The next frame fills the new window: no black border where the old size ended.
    ASSERT_TRUE(driver.frame());
    // A pixel is packed with red in the highest byte and alpha in the lowest. The mask drops
    // alpha, as opaque black would otherwise count as not zero.
    EXPECT_NE(driver.pixel(790, 590) & 0xFFFFFF00u, 0u);
}

TEST(PostTargets, ZeroSizedWindowKeepsTheTargetsAndTheGameRunning)
{
    Driver driver;
    driver.frame();
    // Kept to compare after each resize: the same name, with no creation line printed, shows that
    // the target was left alone.
    const GLuint sceneTexture = objects.renderer->post.sceneBuffer->colourTextures[0];
    // Both sides zero, then each side alone, since one zero side is enough to make a target
    // incomplete and end the game.
    for (glm::ivec2 size : {glm::ivec2(0, 0), glm::ivec2(0, 600), glm::ivec2(800, 0)}) {
        testing::internal::CaptureStdout();
        onWindowResize(driver.window, size.x, size.y);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "resize: " + std::to_string(size.x) + "x" + std::to_string(size.y) + "\n");
        EXPECT_EQ(objects.renderer->post.sceneBuffer->colourTextures[0], sceneTexture);
        driver.frame();
    }
    // The window comes back: everything is made for its size again.
    testing::internal::CaptureStdout();
    onWindowResize(driver.window, 640, 480);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "resize: 640x480\n" + createdLine + createdLine + createdLine + createdLine);
    EXPECT_EQ(textureSize(objects.renderer->post.sceneBuffer->colourTextures[0]), glm::ivec2(640, 480));
}

} // namespace
