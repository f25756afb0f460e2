#include <gtest/gtest.h>

#include "app/game.h"
#include "overlay/status_line.h"
#include "overlay/text.h"
#include "platform/assets.h"

namespace {

HudState editor(int width, int height)
{
    HudState s;
    s.width = width;
    s.height = height;
    s.mode = Editor;
    return s;
}

// Bottom left, small and grey, unless the statistics or the help page reach down to it.
TEST(StatusLine, BottomLeftUnlessTheLeftColumnReachesIt)
{
    const struct Case {
        const char* what;
        int width, height;
        bool help, statistics;
        bool shown;
    } cases[] = {
        {"nothing else", 1280, 768, false, false, true},
        {"help page", 1280, 768, true, false, true},
        {"help page and statistics", 1280, 768, true, true, true},
        {"help page in a low window", 640, 384, true, false, false},
        {"statistics in a low window", 640, 384, false, true, true},
        {"help page and statistics, just tall enough", 640, 763, true, true, true},
        {"help page and statistics, a pixel lower", 640, 762, true, true, false},
        {"statistics in a tiny window", 300, 80, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudState state = editor(c.width, c.height);
        state.showHelp = c.help;
        state.showFps = c.statistics;
        const std::optional<HudLine> line = statusLine("roadStraight @ 0,0, 0R | 0 tiles", state);
        ASSERT_EQ(line.has_value(), c.shown);
        if (!line)
            continue;
        EXPECT_EQ(line->text, "roadStraight @ 0,0, 0R | 0 tiles");
        EXPECT_EQ(line->x, 20.0f);
        EXPECT_EQ(line->y, 12.0f);
        EXPECT_EQ(line->scale, 0.3f);
        EXPECT_EQ(line->color, glm::vec4(0.7f, 0.7f, 0.7f, 0.9f));
        // Well clear of the lowest line of the left column, whatever its scale.
        for (const HudLine& other : hudTextLines(state)) {
            if (other.x == 20.0f) {
                EXPECT_GE(other.y - 12.0f * other.scale, line->y + 48.0f * line->scale) << other.text;
            }
        }
    }
}

// The line on a faint dark backdrop reaching a few pixels past its ink, for
// the renderer to draw over the frame; nothing where the line does not show.
TEST(StatusLine, TheListHoldsTheBackdropThenTheLine)
{
    loadFont(assetRoot + "helsinki.ttf");
    const std::string text = "roadStraight @ 0,0, 0R | 0 tiles";
    OverlayList list;
    addStatusLine(list, text, editor(1280, 768));
    ASSERT_EQ(list.items.size(), 2u);
    const OverlayRect* backdrop = std::get_if<OverlayRect>(&list.items[0]);
    const OverlayText* line = std::get_if<OverlayText>(&list.items[1]);
    ASSERT_TRUE(backdrop && line);
    EXPECT_FLOAT_EQ(backdrop->x, 15.0f);
    EXPECT_FLOAT_EQ(backdrop->y, 12.0f - 3.6f - 5.0f);      // under the descenders
    EXPECT_FLOAT_EQ(backdrop->y + backdrop->h, 12.0f + 10.8f + 5.0f); // over the capitals
    EXPECT_FLOAT_EQ(backdrop->x + backdrop->w, inkRight(text, 20.0f, 0.3f) + 5.0f);
    EXPECT_EQ(backdrop->colour, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f));
    EXPECT_EQ(line->text, text);
    EXPECT_EQ(glm::vec3(line->x, line->y, line->scale), glm::vec3(20.0f, 12.0f, 0.3f));
    EXPECT_EQ(line->colour, glm::vec4(0.7f, 0.7f, 0.7f, 0.9f));

    HudState low = editor(640, 384);
    low.showHelp = true;
    OverlayList none;
    addStatusLine(none, text, low);
    EXPECT_TRUE(none.items.empty());
}

} // namespace
