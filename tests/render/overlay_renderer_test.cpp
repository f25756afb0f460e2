// The renderer's 2D list: rectangles, turned rectangles, masks uploaded only
// when they change, pictures by handle, glyph textures following the font,
// and the list drawn offscreen or alone over a cleared window.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <vector>

#include "app/game.h"
#include "render/font.h"
#include "render/framebuffer.h"
#include "render/overlay_renderer.h"
#include "render/renderer.h"
#include "tests/support/driver.h"

namespace {

constexpr int width = 64, height = 64;

const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), white(1);

// A small offscreen target, black, blended as the post passes leave it.
class OverlayDraw : public ::testing::Test {
protected:
    Driver driver;
    Framebuffer target{float(width), float(height), 1};
    OverlayRenderer& overlay = *objects.renderer->overlay;

    void SetUp() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, width, height);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        clear();
    }
    static void clear()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void draw(const OverlayItem& item)
    {
        OverlayList list;
        list.start(width, height);
        list.items.push_back(item);
        overlay.draw(list);
    }

    // RGB of the pixel (x, y), origin bottom-left.
    static glm::ivec3 at(int x, int y)
    {
        uint8_t rgba[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
};

const glm::ivec3 black(0), redByte(255, 0, 0), greenByte(0, 255, 0), blueByte(0, 0, 255), whiteByte(255);

TEST_F(OverlayDraw, RectanglesLandOnTheirPixelsAndTurnedOnesTurnAboutTheirPivot)
{
    draw(OverlayRect{8, 8, 16, 8, red});
    EXPECT_EQ(at(8, 8), redByte);
    EXPECT_EQ(at(23, 15), redByte);
    EXPECT_EQ(at(24, 12), black);
    EXPECT_EQ(at(12, 16), black);

    // A bar 12 long and 4 thick along +x from the pivot, turned a quarter: it points up.
    draw(OverlayTurnedRect{{40, 40}, glm::half_pi<float>(), 0, -2, 12, 4, green});
    EXPECT_EQ(at(40, 46), greenByte);
    EXPECT_EQ(at(40, 51), greenByte);
    EXPECT_EQ(at(40, 53), black);
    EXPECT_EQ(at(46, 40), black);
    EXPECT_EQ(at(40, 37), black);
    GLboolean depthTest = GL_FALSE;
    glGetBooleanv(GL_DEPTH_TEST, &depthTest);
    EXPECT_TRUE(depthTest);
}

// Each texel a sharp square whatever sampler the HUD's text reads through,
// that sampler left bound; the texture made again only for a new revision.
TEST_F(OverlayDraw, MasksAreSharpAndUploadedOnlyWhenTheirRevisionChanges)
{
    const GLuint linear = objects.renderer->samplers.samplerLinear;
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, linear);
    auto mask = [](uint64_t revision, std::vector<uint8_t> coverage) {
        return OverlayMask{9, revision, 2, 2, std::make_shared<const std::vector<uint8_t>>(std::move(coverage)),
                           0, 0, 32, 32, white};
    };
    // Texels bottom row first: the bottom-left and top-right squares set.
    draw(mask(100, {255, 0, 0, 255}));
    EXPECT_EQ(at(1, 1), whiteByte);
    EXPECT_EQ(at(15, 15), whiteByte);
    EXPECT_EQ(at(16, 15), black) << "no blur across the texels' edge";
    EXPECT_EQ(at(24, 8), black);
    EXPECT_EQ(at(8, 24), black);
    EXPECT_EQ(at(24, 24), whiteByte);
    GLint sampler = 0;
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    EXPECT_EQ(static_cast<GLuint>(sampler), linear);

    clear();
    draw(mask(100, {0, 255, 255, 0}));
    EXPECT_EQ(at(8, 8), whiteByte) << "the same revision: the texture as it was";
    EXPECT_EQ(at(24, 8), black);
    clear();
    draw(mask(101, {0, 255, 255, 0}));
    EXPECT_EQ(at(8, 8), black);
    EXPECT_EQ(at(24, 8), whiteByte);
    EXPECT_EQ(at(8, 24), whiteByte);
}

TEST_F(OverlayDraw, PicturesAreDrawnByHandleUntilReleased)
{
    EXPECT_EQ(overlay.addPicture(Picture{}), 0u) << "nothing to upload";
    // 2 x 2, the bottom row first: red, green; blue, white.
    const Picture picture{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    const PictureHandle first = objects.renderer->addPicture(picture);
    const PictureHandle second = objects.renderer->addPicture(picture);
    ASSERT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_NE(overlay.pictureTexture(first), overlay.pictureTexture(second));

    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, objects.renderer->samplers.samplerNearest); // F4's nearest reads: whole texels
    draw(OverlayPicture{first, 0, 0, 32, 32});
    EXPECT_EQ(at(8, 8), redByte);
    EXPECT_EQ(at(24, 8), greenByte);
    EXPECT_EQ(at(8, 24), blueByte);
    EXPECT_EQ(at(24, 24), whiteByte);
    EXPECT_EQ(at(40, 40), black);

    objects.renderer->releasePicture(first);
    objects.renderer->releasePicture(first); // twice, and 0: nothing happens
    objects.renderer->releasePicture(0);
    EXPECT_EQ(overlay.pictureTexture(first), 0u);
    EXPECT_NE(overlay.pictureTexture(second), 0u);
    clear();
    draw(OverlayPicture{first, 0, 0, 32, 32});
    EXPECT_EQ(at(8, 8), black);
    glBindSampler(0, 0);
}

// A font loaded again (new bitmaps) gets new textures; until then each glyph's is kept.
TEST_F(OverlayDraw, GlyphTexturesFollowTheFontAsLoaded)
{
    const std::map<char, Glyph> saved = glyphs;
    auto textureSize = [](GLuint texture) {
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glBindTexture(GL_TEXTURE_2D, 0);
        return glm::ivec2(w, h);
    };
    glyphs.clear();
    glyphs['A'] = Glyph{{2, 3}, {0, 3}, 3 << 6, std::vector<uint8_t>(6, 255)};
    ++fontRevision;
    EXPECT_EQ(textureSize(overlay.glyphTexture('A')), glm::ivec2(2, 3));
    glyphs['A'] = Glyph{{4, 5}, {0, 5}, 5 << 6, std::vector<uint8_t>(20, 255)};
    EXPECT_EQ(textureSize(overlay.glyphTexture('A')), glm::ivec2(2, 3)) << "the same load";
    ++fontRevision;
    EXPECT_EQ(textureSize(overlay.glyphTexture('A')), glm::ivec2(4, 5));
    glyphs = saved;
    ++fontRevision;
}

// The window cleared to the clear colour, then the list: what the track
// browser draws, here on a renderer that has drawn no frame yet (face culling
// still on), as after a start with --browse whose pictures need no drawing.
TEST(OverlayAlone, TheWindowIsClearedUnderTheList)
{
    Driver driver(320, 200);
    FrameInput input;
    input.width = 320;
    input.height = 200;
    input.overlay.start(320, 200);
    input.overlay.items.push_back(OverlayRect{100, 50, 20, 10, red});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    objects.renderer->drawOverlayAlone(input);
    driver.readWindow();
    EXPECT_EQ(driver.pixel(105, 199 - 55), 0xFF0000FFu);
    EXPECT_EQ(driver.pixel(5, 5), 0x0000FFFFu);
}

// Offscreen: the frame and its list, read back; the window's framebuffer bound after.
TEST(OverlayAlone, DrawOffscreenReadsBackTheFrameWithItsList)
{
    Driver driver(320, 200);
    FrameInput input;
    input.width = 320;
    input.height = 200;
    input.overlay.start(320, 200);
    input.overlay.items.push_back(OverlayRect{100, 50, 20, 10, red});
    const std::vector<uint8_t> drawn = objects.renderer->drawOffscreen(input);
    ASSERT_EQ(drawn.size(), 320u * 200u * 4u);
    const uint8_t* inside = &drawn[(55u * 320u + 105u) * 4u];
    EXPECT_EQ(glm::ivec4(inside[0], inside[1], inside[2], inside[3]), glm::ivec4(255, 0, 0, 255));
    const uint8_t* outside = &drawn[(150u * 320u + 20u) * 4u];
    EXPECT_NE(glm::ivec3(outside[0], outside[1], outside[2]), glm::ivec3(255, 0, 0));
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

} // namespace
