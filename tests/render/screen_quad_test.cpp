#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "render/framebuffer.h"
#include "render/screen_quad.h"
#include "render/shader.h"
#include "render/shader_locations.h"
#include "tests/support/driver.h"

namespace {

constexpr int width = 64, height = 48;

// Draws into a small offscreen target with the HUD's program in rectangle mode.
class ScreenQuadTest : public ::testing::Test {
protected:
    Driver driver;
    Shader textShader{"../Shader/text.vert", "../Shader/text.frag"};
    Framebuffer target{float(width), float(height), 1};
    ScreenQuad quad;

    void SetUp() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(textShader.program);
        glUniform1f(uniform::rectangleMode, 1.0f);
        quad.projection = glm::ortho(0.0f, float(width), 0.0f, float(height));
    }

    // Red channel of every pixel, rows bottom-up.
    std::vector<uint8_t> red() const
    {
        std::vector<uint8_t> rgba(width * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<uint8_t> r(width * height);
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = rgba[i * 4];
        return r;
    }

    // Bounds of the red pixels as (x0, y0, x1, y1), exclusive ends; all zero when none.
    glm::ivec4 redBox() const
    {
        const std::vector<uint8_t> r = red();
        glm::ivec4 box(width, height, 0, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (r[y * width + x] > 128)
                    box = glm::ivec4(std::min(box.x, x), std::min(box.y, y), std::max(box.z, x + 1), std::max(box.w, y + 1));
        return box.z == 0 ? glm::ivec4(0) : box;
    }
};

TEST_F(ScreenQuadTest, RectanglesCoverTheirPixelsFromTheBottomLeft)
{
    struct Case {
        float x, y, w, h;
        glm::ivec4 box; // x0, y0, x1, y1
    } cases[] = {
        {10, 20, 30, 8, {10, 20, 40, 28}},
        {40, 5, -25, 10, {15, 5, 40, 15}}, // a negative width reaches left of x
        {10, 20, 0, 8, {0, 0, 0, 0}},      // no width, nothing visible
        {10, 20, 30, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        quad.drawRect(c.x, c.y, c.w, c.h, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(redBox(), c.box) << c.x << ", " << c.y << ", " << c.w << " x " << c.h;
    }
}

TEST_F(ScreenQuadTest, FullScreenDrawCoversTheViewportWhateverTheProjection)
{
    Shader screenShader("ss.vert", "ss.frag");
    glUseProgram(screenShader.program);
    // A white scene image and no bloom: the composite paints every pixel white.
    Framebuffer white(float(width), float(height), 1);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white.colourTextures[0]);
    glUniform1i(uniform::sourceImage, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUniform1i(uniform::bloomImage, 1);
    glUniform3f(uniform::colourDivisor, 1.0f, 1.0f, 1.0f);
    quad.projection = glm::mat4(0.0f);
    quad.draw();
    EXPECT_EQ(redBox(), glm::ivec4(0, 0, width, height));
    for (uint8_t r : red())
        ASSERT_EQ(r, 255);
}

} // namespace
