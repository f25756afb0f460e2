/*
 * Checks the HUD at three levels: the values its sliders and bar hold, the list of rectangles and
 * texts it hands to the renderer, and the pixels that come out. The fixture builds a window, a car
 * and a Hud, and shown() turns them into the HudState that hud.add() reads along with the Hud's
 * own widgets. Pixel tests go through drawOverWhite(), which starts a list, fills it, draws it and
 * reads the window back. The mode comes from the global GameMode, so a test sets that before it
 * asks for a new state. Coordinates are in pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <GLFW/glfw3.h>
#include <vector>

#include "app/game.h"
#include "overlay/hud.h"
#include "overlay/hud_text.h"
#include "overlay/status_line.h"
#include "overlay/text.h"
#include "platform/assets.h"
#include "render/gl.h"
#include "render/model.h"
#include "render/renderer.h"
#include "scene/car.h"
#include "scene/race.h"
#include "tests/support/driver.h"

namespace {

using vondo::scene::Car;
using vondo::scene::RaceState;

// Compares with a tolerance of a few float steps, component by component, so that a failure names
// the channel that differs and the widget in what.
void expectColour(const glm::vec4& actual, const glm::vec4& expected, const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << ", component " << i;
}

// The HUD of a 1280 x 768 game, over a cart without models.
class HudTest : public ::testing::Test {
protected:
    // Members are built in the order written and destroyed in reverse. The driver comes first
    // because car and hud are handed its window, and the models come before the car because it is
    // given their addresses.
    Driver driver; // the font loaded, the renderer made
    Model cart, sushi;
    Car car{driver.window, nullptr, &cart, &sushi, {3.25f, 0.1f, 1.75f}, {1, 0.4f, 0.1f, 1}};
    RaceState race;
    Hud hud{driver.window, 1280, 768};

    // Takes a snapshot, so call it again after changing car, race or GameMode. Fields not set here
    // keep HudState's defaults, which leaves help and statistics off. The struggling flag is what
    // brings up the bar, and it follows race.grab.holding.
    HudState shown() const
    {
        HudState s;
        s.width = hud.width;
        s.height = hud.height;
        s.mode = GameMode;
        s.speed = car.speed;
        s.struggling = race.grab.holding;
        return s;
    }

    // Draws the HUD's list alone over a white window, in the state the post
    // passes leave behind, and reads the pixels back (rows bottom-up).
    std::vector<uint8_t> drawOverWhite()
    {
        // Framebuffer 0 is the window itself. White is chosen as the ground because an untouched
        // pixel then reads 255 in all channels, while the translucent black tracks darken it by a
        // known amount.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_CULL_FACE);
        glViewport(0, 0, 1280, 768);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        FrameInput input;
        input.overlay.start(hud.width, hud.height);
        hud.add(input.overlay, shown());
        objects.renderer->drawOverlay(input);
        std::vector<uint8_t> rgba(1280 * 768 * 4);
        // The frame is not swapped, so what was just drawn is still in the back buffer. A pack
        // alignment of 1 keeps the rows free of padding, which the index arithmetic in at() relies
        // on.
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 1280, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    // The coordinates must lie inside 1280 x 768, as nothing here checks them. The pixel (2, 1)
    // starts at byte (1 * 1280 + 2) * 4 = 5128; alpha is dropped.
    static glm::ivec3 at(const std::vector<uint8_t>& rgba, int x, int y)
    {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * 1280 + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

// A slider starts at its maximum, 1. Its handleX is the centre of a handle 40 wide, so the right
// end is 900 + 260 - 20 = 1140. The bar starts at a quarter of the window in both directions and
// is half the window wide: 320, 192 and 640 at 1280 x 768.
TEST_F(HudTest, ConstructionMakesWhiteSlidersAndAHalfFullBar)
{
    const glm::vec4 background(0, 0, 0, 0.6f);
    struct Case {
        const char* name;
        const Slider& slider;
        glm::vec4 handle;
        float y;
    } cases[] = {{"red", *hud.redSlider, {1, 0, 0, 1}, 628},
                 {"green", *hud.greenSlider, {0, 1, 0, 1}, 568},
                 {"blue", *hud.blueSlider, {0, 0, 1, 1}, 508}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.slider.value, 1.0f) << c.name;
        EXPECT_EQ(c.slider.minValue, 0.0f) << c.name;
        EXPECT_EQ(c.slider.maxValue, 1.0f) << c.name;
        EXPECT_EQ(glm::vec4(c.slider.x, c.slider.y, c.slider.width, c.slider.height), glm::vec4(900, c.y, 260, 40))
            << c.name;
        EXPECT_EQ(c.slider.handleX, 1140.0f) << c.name << " rests at its right end";
        expectColour(c.slider.handleColor, c.handle, c.name);
        expectColour(c.slider.backgroundColor, background, c.name);
    }
    const StruggleBar& bar = *hud.struggleBar;
    EXPECT_EQ(bar.level, 0.0f);
    EXPECT_EQ(bar.value, 0.5f);
    EXPECT_EQ(glm::vec4(bar.x, bar.y, bar.width, bar.height), glm::vec4(320, 192, 640, 80));
    expectColour(bar.fillColor, {0.9f, 0.6f, 0, 0.5f}, "bar fill");
    expectColour(bar.backgroundColor, background, "bar background");
}

TEST_F(HudTest, LayoutFollowsANewWindowSizeAtOnce)
{
    hud.layout(800, 600);
    EXPECT_EQ(hud.width, 800);
    EXPECT_EQ(hud.height, 600);
    // Maps pixels to clip space: (0, 0) goes to (-1, -1) and (800, 600) to 800 * 2 / 800 - 1 = 1
    // in both axes. The matrix is indexed by column, so projection[3] is the translation.
    glm::mat4 projection(0.0f);
    projection[0][0] = 2.0f / 800.0f;
    projection[1][1] = 2.0f / 600.0f;
    projection[2][2] = -1.0f;
    projection[3] = glm::vec4(-1, -1, 0, 1);
    EXPECT_EQ(hud.projection, projection);
    EXPECT_EQ(hud.projection * glm::vec4(800, 600, 0, 1), glm::vec4(1, 1, 0, 1));

    // The sliders keep their distance from the right and top edges: 800 - 380 = 420 and 600 - 140
    // = 460. The bar scales with the window except for its height of 80, and its fill is half of
    // 400.
    EXPECT_EQ(glm::vec3(hud.redSlider->x, hud.redSlider->y, hud.redSlider->width), glm::vec3(420, 460, 260));
    EXPECT_EQ(hud.greenSlider->y, 400.0f);
    EXPECT_EQ(hud.blueSlider->y, 340.0f);
    const StruggleBar& bar = *hud.struggleBar;
    EXPECT_EQ(glm::vec4(bar.x, bar.y, bar.width, bar.height), glm::vec4(200, 150, 400, 80));
    EXPECT_EQ(bar.fillWidth, 200.0f);

    // layout() leaves handleX alone and update() recomputes it from the value: 420 + 260 - 20 =
    // 660.
    EXPECT_EQ(hud.redSlider->handleX, 1140.0f) << "the handle moves with the next update";
    hud.update(0.01f, true);
    EXPECT_EQ(hud.redSlider->handleX, 660.0f);
}

// The rate is the number of frames divided by their summed time, taken once the sum reaches the
// window's length, after which both start again from zero. Three frames of 0.03 s are too short;
// the fourth gives 4 / 0.12, about 33.3.
TEST_F(HudTest, FramesPerSecondComeFromWindowsOfAtLeastATenthOfASecond)
{
    for (int i = 0; i < 3; ++i)
        hud.update(0.03f, true);
    EXPECT_EQ(hud.fps, 0.0f) << "0.09 s is not yet a window";
    EXPECT_EQ(hud.frameCount, 3);
    hud.update(0.03f, true);
    EXPECT_NEAR(hud.fps, 4.0f / 0.12f, 1e-3f);
    EXPECT_EQ(hud.frameCount, 0);
    EXPECT_EQ(hud.frameTimeSum, 0.0f);
    hud.update(0.5f, true); // one slow frame is a window of its own
    EXPECT_NEAR(hud.fps, 2.0f, 1e-6f);
}

TEST_F(HudTest, DrawShowsSlidersOutsideTheRaceTheBarWhileHoldingAndTheText)
{
    // Editor: the red slider's handle at its right end, its dark track, no bar.
    std::vector<uint8_t> pixels = drawOverWhite();
    // The handle covers x from 1120 to 1160, and y 632 lies below the baseline of the value
    // written on it at y 640, so the sample meets plain colour. 0.4 of the white shows through the
    // track: 0.4 * 255 = 102.
    const glm::ivec3 handle = at(pixels, 1125, 632), track = at(pixels, 950, 632), barArea = at(pixels, 330, 200);
    EXPECT_GT(handle.r, 200);
    EXPECT_LT(handle.g, 60);
    EXPECT_LT(handle.b, 60);
    EXPECT_NEAR(track.r, 102, 3) << "black at 0.6 over white";
    EXPECT_EQ(barArea, glm::ivec3(255));
    // drawOverWhite() does not set the depth test itself, so this checks the state that the
    // overlay draw leaves for whatever is drawn next.
    GLboolean depthTest = GL_FALSE;
    glGetBooleanv(GL_DEPTH_TEST, &depthTest);
    EXPECT_TRUE(depthTest);

    // The speed in red at the top right.
    int redText = 0;
    for (int y = 712; y < 745; ++y)
        for (int x = 1080; x < 1230; ++x) {
            // The text's red is 0.9, or 230 of 255. The limits on green and blue reject the white
            // ground and the palest pixels at the edges of the glyphs.
            const glm::ivec3 p = at(pixels, x, y);
            redText += p.r > 200 && p.g < 120 && p.b < 120;
        }
    EXPECT_GT(redText, 30);

    // Race, sushi held: no sliders, the bar half full.
    GameMode = Race;
    race.grab.holding = true;
    pixels = drawOverWhite();
    EXPECT_EQ(at(pixels, 1125, 632), glm::ivec3(255));
    // The fill ends at x 640, so 330 is filled and 950 is bare background. Orange at 0.5 over the
    // darkened ground gives about (166, 128, 51), hence the order of the channels and the gap of
    // more than 40.
    const glm::ivec3 filled = at(pixels, 330, 200), empty = at(pixels, 950, 200);
    EXPECT_NEAR(empty.r, 102, 3);
    EXPECT_GT(filled.r, filled.g);
    EXPECT_GT(filled.g, filled.b + 40);
}

// What the HUD hands the renderer, without a window's pixels: the shapes in
// drawing order, then every text over them, each where the layout puts it.
TEST_F(HudTest, TheListHoldsTheShapesThenTheTextsInDrawingOrder)
{
    const glm::vec4 background(0, 0, 0, 0.6f), label(0.95f, 0.95f, 0.95f, 1);
    auto rect = [](const OverlayItem& item) { return std::get_if<OverlayRect>(&item); };
    auto text = [](const OverlayItem& item) { return std::get_if<OverlayText>(&item); };
    // Checks that the list ends with exactly the lines hudTextLines() gives for the same state,
    // starting at index first. The size is asserted before the loop so that the indexing stays in
    // range.
    auto expectTexts = [&](const OverlayList& list, size_t first, const HudState& s) {
        const std::vector<HudLine> lines = hudTextLines(s);
        ASSERT_EQ(list.items.size(), first + lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const OverlayText* t = text(list.items[first + i]);
            ASSERT_NE(t, nullptr) << i;
            EXPECT_EQ(t->text, lines[i].text);
            EXPECT_EQ(glm::vec3(t->x, t->y, t->scale), glm::vec3(lines[i].x, lines[i].y, lines[i].scale));
            EXPECT_EQ(t->colour, lines[i].color);
        }
    };

    // The editor: each slider's track and handle, their values on the handles, the lines.
    OverlayList list;
    list.start(1280, 768);
    hud.add(list, shown());
    const glm::vec4 handles[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const float y = 628.0f - 60.0f * k;
        // Items 0 to 5 are track and handle pairs, 6 to 8 the three values, and the lines start at
        // 9. get_if gives null when an item is of the other kind, so the assertion below also
        // checks the order of the kinds.
        const OverlayRect* track = rect(list.items[2 * k]);
        const OverlayRect* handle = rect(list.items[2 * k + 1]);
        const OverlayText* value = text(list.items[6 + k]);
        ASSERT_TRUE(track && handle && value);
        EXPECT_EQ(glm::vec4(track->x, track->y, track->w, track->h), glm::vec4(900, y, 260, 40));
        EXPECT_EQ(track->colour, background);
        EXPECT_EQ(glm::vec4(handle->x, handle->y, handle->w, handle->h), glm::vec4(1120, y, 40, 40));
        EXPECT_EQ(handle->colour, handles[k]);
        EXPECT_EQ(value->text, "1.00");
        EXPECT_EQ(glm::vec3(value->x, value->y, value->scale), glm::vec3(1124, y + 12, 0.35f));
        EXPECT_EQ(value->colour, label);
    }
    expectTexts(list, 9, shown());

    // A race with the sushi held, without a track: no sliders, no map; the bar, "Press 'P'", the lines.
    GameMode = Race;
    race.grab.holding = true;
    // The list is used again, and start() has to empty it, because the indices below count from 0.
    // Background, fill and prompt take items 0 to 2.
    list.start(1280, 768);
    hud.add(list, shown());
    const OverlayRect* back = rect(list.items[0]);
    const OverlayRect* fill = rect(list.items[1]);
    const OverlayText* press = text(list.items[2]);
    ASSERT_TRUE(back && fill && press);
    EXPECT_EQ(glm::vec4(back->x, back->y, back->w, back->h), glm::vec4(320, 192, 640, 80));
    EXPECT_EQ(glm::vec4(fill->x, fill->y, fill->w, fill->h), glm::vec4(320, 192, 320, 80));
    EXPECT_EQ(fill->colour, glm::vec4(0.9f, 0.6f, 0, 0.5f));
    EXPECT_EQ(press->text, "Press 'P'");
    EXPECT_EQ(glm::vec3(press->x, press->y, press->scale), glm::vec3(340, 220, 0.7f));
    expectTexts(list, 3, shown());
    GameMode = Editor;
}

// The speed line ends 20 pixels from the right edge whatever the window's
// width and the speed, so "Speed: 120 km/h" is whole in any window.
TEST_F(HudTest, TheSpeedLineEndsTwentyPixelsFromTheRightEdgeAtAnyWidth)
{
    for (int width : {640, 800, 1280, 1920, 2560, 3840}) {
        for (float kmh : {0.0f, -60.0f, 88.0f, 120.0f}) {
            SCOPED_TRACE(testing::Message() << width << " pixels wide at " << kmh << " km/h");
            HudState state;
            state.width = width;
            state.height = 768;
            // HudState holds metres per second; the line shows km/h.
            state.speed = kmh / 3.6f;
            const std::vector<HudLine> lines = hudTextLines(state);
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [](const HudLine& l) { return l.text.rfind("Speed: ", 0) == 0; });
            ASSERT_NE(line, lines.end());
            // inkRight() needs the font's metrics, which the fixture's driver has loaded. The ink
            // may stop up to 6 pixels short of the margin but must not cross it.
            const float ink = inkRight(line->text, line->x, line->scale);
            EXPECT_GE(line->x, width / 2.0f) << "on the right half";
            EXPECT_LE(ink, width - 20.0f);
            EXPECT_GE(ink, width - 26.0f);
        }
    }

    // Drawn at 1280 x 768, the whole line's ink lies left of the margin.
    car.speed = 120.0f / 3.6f;
    // Green is the channel scanned below: it is 255 on the white ground and near 0 in red text, so
    // a value under 200 marks ink. The margin is at 1280 - 20 = 1260.
    const std::vector<uint8_t> rgba = drawOverWhite();
    int rightmost = -1;
    for (int y = 768 - 70; y < 768 - 30; ++y)
        for (int x = 1100; x < 1280; ++x)
            if (rgba[(y * 1280 + x) * 4 + 1] < 200)
                rightmost = std::max(rightmost, x);
    EXPECT_GT(rightmost, 1240) << "the line reaches towards the edge";
    EXPECT_LE(rightmost, 1260);
}

// A status line too long for the window (the autosave's notice) shrinks to
// end inside it; a short one keeps its size.
TEST_F(HudTest, ALongStatusLineShrinksToEndInsideTheWindow)
{
    const std::string shortText = "roadStraight @ 10,0, 0R | 67 tiles";
    const std::string longText = shortText + " | Could not save your edits: Is a directory; press Escape again to quit "
                                             "without them";
    for (int width : {1000, 1280, 1920}) {
        SCOPED_TRACE(width);
        HudState state;
        state.width = width;
        state.height = 768;
        state.mode = Editor;
        // statusLine() returns an optional, so each result is asserted before it is read. The
        // short text must keep the full scale of 0.3 at all three widths.
        const std::optional<HudLine> kept = statusLine(shortText, state);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->scale, 0.3f);
        const std::optional<HudLine> line = statusLine(longText, state);
        ASSERT_TRUE(line);
        // Equality is allowed because a wide window may hold the long text unshrunk. The scale
        // must not drop below 0.2, and the 0.01 on the last check absorbs float rounding.
        EXPECT_LE(line->scale, 0.3f);
        EXPECT_GE(line->scale, 0.2f);
        EXPECT_LE(textRight(line->text, line->x, line->scale), width - 20.0f + 0.01f);
    }
}

} // namespace
