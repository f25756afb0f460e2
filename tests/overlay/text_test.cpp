#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "app/game.h"
#include "overlay/text.h"
#include "platform/assets.h"
#include "render/framebuffer.h"
#include "render/overlay_renderer.h"
#include "render/renderer.h"
#include "tests/support/driver.h"

namespace {

// Made-up glyphs, so that the pen arithmetic shows without a font or a window.
class PlaceText : public ::testing::Test {
protected:
    std::map<char, Glyph> saved;

    void SetUp() override
    {
        saved = glyphs;
        glyphs.clear();
        glyphs[' '] = Glyph{{0, 0}, {0, 0}, 10 << 6, {}};
        glyphs['A'] = Glyph{{20, 30}, {2, 30}, 1000, {}};  // 1000 / 64 = 15.6: 15 whole pixels
        glyphs['g'] = Glyph{{18, 28}, {1, 20}, 20 << 6, {}}; // 8 pixels below the baseline
    }
    void TearDown() override { glyphs = saved; }
};

TEST_F(PlaceText, EmptyStringPlacesNothingAndAddsNoGlyph)
{
    EXPECT_TRUE(placeText("", 5.0f, 5.0f, 1.0f).empty());
    EXPECT_EQ(glyphs.size(), 3u);
}

TEST_F(PlaceText, BearingsPlaceTheQuadAndTheAdvanceMovesThePen)
{
    const std::vector<PlacedGlyph> placed = placeText("Ag", 100.0f, 50.0f, 1.0f);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].key, 'A');
    EXPECT_EQ(placed[1].key, 'g');
    EXPECT_FLOAT_EQ(placed[0].x, 102.0f);
    EXPECT_FLOAT_EQ(placed[0].y, 50.0f); // the bitmap's top is 30 above the baseline, its height 30
    EXPECT_FLOAT_EQ(placed[0].w, 20.0f);
    EXPECT_FLOAT_EQ(placed[0].h, 30.0f);
    EXPECT_FLOAT_EQ(placed[1].x, 100.0f + 15.0f + 1.0f);
    EXPECT_FLOAT_EQ(placed[1].y, 42.0f); // the descender hangs below the baseline
}

TEST_F(PlaceText, AtHalfScaleThePenMovesByHalfTheWholePixelsOfEachAdvance)
{
    const std::vector<PlacedGlyph> placed = placeText("AAg", 0.0f, 0.0f, 0.5f);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_FLOAT_EQ(placed[1].x - placed[0].x, 7.5f); // not 7.8125: the 1/64 fractions are dropped first
    EXPECT_FLOAT_EQ(placed[2].x, 15.0f + 0.5f);
    EXPECT_FLOAT_EQ(placed[2].y, -4.0f);
    EXPECT_FLOAT_EQ(placed[2].w, 9.0f);
    EXPECT_FLOAT_EQ(placed[2].h, 14.0f);
}

TEST_F(PlaceText, SpaceAdvancesWithoutArea)
{
    const std::vector<PlacedGlyph> placed = placeText(" A", 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].w, 0.0f);
    EXPECT_EQ(placed[0].h, 0.0f);
    EXPECT_FLOAT_EQ(placed[1].x, 10.0f + 2.0f);
}

TEST_F(PlaceText, ByteWithoutGlyphGetsOneAllZeroEntryAndDoesNotMoveThePen)
{
    const char accented = static_cast<char>(0xE9); // 233, a negative char
    const std::string text = std::string("A") + accented + "A";
    for (int call = 0; call < 2; ++call) {
        const std::vector<PlacedGlyph> placed = placeText(text, 0.0f, 0.0f, 1.0f);
        ASSERT_EQ(placed.size(), 3u);
        EXPECT_EQ(placed[1].key, accented);
        EXPECT_EQ(placed[1].w, 0.0f);
        EXPECT_EQ(placed[1].h, 0.0f);
        EXPECT_FLOAT_EQ(placed[2].x, placed[0].x + 15.0f);
        EXPECT_EQ(glyphs.size(), 4u) << "call " << call; // one entry added, and only once
    }
    const Glyph& added = glyphs.at(accented);
    EXPECT_TRUE(added.bitmap.empty());
    EXPECT_EQ(added.size, glm::ivec2(0));
    EXPECT_EQ(added.bearing, glm::ivec2(0));
    EXPECT_EQ(added.advance, 0u);
}

TEST(FixedText, RoundsToTheGivenDecimalsAsAStreamPrints)
{
    struct Case {
        double value;
        int decimals;
        std::string text;
    } cases[] = {
        {0.9, 2, "0.90"}, {59.996, 2, "60.00"}, {-0.36, 0, "-0"}, {-1.44, 0, "-1"},
        {1.0 / 0.0, 2, "inf"}, {42.3, 1, "42.3"}, {120.00001, 0, "120"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixedText(c.value, c.decimals), c.text) << c.value;
}

TEST(LoadFont, FontThatCannotBeOpenedEndsTheGame)
{
    EXPECT_EXIT(loadFont(assetRoot + "no_such_font.ttf"), ::testing::ExitedWithCode(1), "^Could not open font \n$");
}

// FreeType rasterises the font into plain bitmaps: no window, no GL context.
TEST(LoadFont, EveryAsciiAndLatinOneCharacterHasABitmapAt48Pixels)
{
    loadFont(assetRoot + "helsinki.ttf");
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(glyphs.count(static_cast<char>(c)), c < 128 || c >= 160 ? 1u : 0u) << c;
    EXPECT_EQ(glyphs.size(), 128u + 96u);
    for (const auto& [key, glyph] : glyphs)
        EXPECT_EQ(glyph.bitmap.size(), static_cast<size_t>(glyph.size.x) * glyph.size.y) << int(key);

    // UTF-8 text finds them: the middle dot of "Laps: 3 · best lap" is one glyph, with ink.
    const std::vector<PlacedGlyph> dotted = placeText("a\u00b7b", 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(dotted.size(), 3u);
    EXPECT_EQ(dotted[1].key, static_cast<char>(0xB7));
    EXPECT_GT(dotted[1].w, 0.0f);
    EXPECT_GT(textRight("a\u00b7b", 0.0f, 1.0f), textRight("ab", 0.0f, 1.0f));

    const Glyph& capital = glyphs.at('H');
    EXPECT_GT(capital.size.y, 24);
    EXPECT_LE(capital.size.y, 48);
    EXPECT_EQ(capital.bearing.y, capital.size.y); // sits on the baseline
    const Glyph& space = glyphs.at(' ');
    EXPECT_EQ(space.size, glm::ivec2(0));
    EXPECT_TRUE(space.bitmap.empty());
    EXPECT_GT(space.advance >> 6, 0u);

    // An L's bitmap, top row first: its foot is the widest row, at the bottom.
    const Glyph& l = glyphs.at('L');
    auto inked = [&](int row) {
        int count = 0;
        for (int x = 0; x < l.size.x; ++x)
            count += l.bitmap[static_cast<size_t>(row) * l.size.x + x] > 128;
        return count;
    };
    EXPECT_GT(inked(l.size.y - 2), inked(1) + 5);
}

constexpr int width = 96, height = 64;

// The game font in a hidden window, drawn by the renderer's overlay into a
// small offscreen target, blended as the post passes leave it.
class RenderText : public ::testing::Test {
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
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void draw(const std::string& text, float x, float y, const glm::vec4& colour)
    {
        OverlayList list;
        list.start(width, height);
        list.items.push_back(OverlayText{text, x, y, 1.0f, colour});
        overlay.draw(list);
    }

    // Red channel of every pixel, rows bottom-up.
    std::vector<uint8_t> red() const
    {
        std::vector<uint8_t> rgba(width * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<uint8_t> r(width * height);
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = rgba[i * 4];
        return r;
    }
    static bool lit(const std::vector<uint8_t>& red, int x, int y) { return red[y * width + x] > 128; }
};

TEST_F(RenderText, EachGlyphIsATextureOfItsBitmapsSize)
{
    const Glyph& capital = glyphs.at('H');
    const GLuint texture = overlay.glyphTexture('H');
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(overlay.glyphTexture('H'), texture) << "made once";
    GLint texelWidth = 0, texelHeight = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texelWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texelHeight);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(glm::ivec2(texelWidth, texelHeight), capital.size);
    EXPECT_EQ(overlay.glyphTexture(' '), 0u) << "a space has no area";
}

TEST_F(RenderText, EmptyStringDrawsNothingAndLeavesNothingBound)
{
    draw("", 10.0f, 10.0f, glm::vec4(1.0f));
    for (uint8_t r : red())
        ASSERT_EQ(r, 0);
    GLint vertexArray = -1, texture = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_EQ(vertexArray, 0);
    EXPECT_EQ(texture, 0);
}

TEST_F(RenderText, GlyphStandsUprightOnTheBaselineInItsColour)
{
    // An L: a full-height stroke on the left and a foot along the baseline.
    const float x = 10.0f, baseline = 12.0f;
    draw("L", x, baseline, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    const PlacedGlyph quad = placeText("L", x, baseline, 1.0f)[0];
    const int left = int(quad.x), right = int(quad.x + quad.w), bottom = int(quad.y), top = int(quad.y + quad.h);

    const std::vector<uint8_t> r = red();
    int inside = 0;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (lit(r, px, py)) {
                ++inside;
                EXPECT_TRUE(px >= left - 1 && px <= right && py >= bottom - 1 && py <= top) << px << ", " << py;
            }
    EXPECT_GT(inside, 40);

    int footRow = 0, topRow = 0; // lit pixels in the glyph's lowest and highest rows
    for (int px = left; px < right; ++px) {
        footRow += lit(r, px, bottom + 1);
        topRow += lit(r, px, top - 2);
    }
    EXPECT_GT(footRow, topRow + 5) << "the foot is at the bottom: the bitmap is not upside down";
    GLint vertexArray = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    EXPECT_EQ(vertexArray, 0);
}

// White text over a white background still reads: a dark rim of a pixel or
// two hugs every glyph, and reaches no further.
TEST_F(RenderText, EveryGlyphHasAThinDarkOutline)
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const float x = 10.0f, baseline = 12.0f;
    draw("L", x, baseline, glm::vec4(1.0f));
    const PlacedGlyph quad = placeText("L", x, baseline, 1.0f)[0];
    const int left = int(quad.x), right = int(quad.x + quad.w), bottom = int(quad.y), top = int(quad.y + quad.h);

    const std::vector<uint8_t> r = red();
    int dark = 0;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (r[py * width + px] < 160) {
                ++dark;
                EXPECT_TRUE(px >= left - 3 && px <= right + 2 && py >= bottom - 3 && py <= top + 2) << px << ", " << py;
            }
    EXPECT_GT(dark, 60) << "the outline shows on white";
    // Beside the upright stroke, a pixel or two out: dark; further out: the background.
    const int row = (bottom + top) / 2;
    EXPECT_LT(r[row * width + left - 1], 160);
    EXPECT_EQ(r[row * width + left - 4], 255);
}

} // namespace
