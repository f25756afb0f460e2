/*
 * Checks which text lines the HUD shows for a given HudState, and where, how large and in what
 * colour, without drawing anything. Most tests start from editor(), change a few fields through a
 * case's set function, call hudTextLines() and look up a line by its exact text with find().
 * Tables of cases hold the expectations, so a new line or condition usually means a new row. The
 * help page is also compared with helpLines(), and the countdown and lap results with the
 * functions that make their texts. Positions are in pixels from the lower left corner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/game.h"
#include "overlay/hud_text.h"
#include "overlay/text.h"
#include "platform/key_table.h"

namespace {

// Red serves the speed and the selected row, orange the race clock and the best under it, yellow
// the emphasised help line and the countdown.
const glm::vec4 white(1, 1, 1, 1), dimWhite(1, 1, 1, 0.4f), grey(0.7f, 0.7f, 0.7f, 1), yellow(1, 0.9f, 0, 1),
    red(0.9f, 0, 0, 1), orange(1, 0.5f, 0, 1);

// The common starting point: fields not set here keep HudState's defaults, and the expected texts
// depend on them, such as "FPS: 0.00" and "Speed: 0 km/h".
HudState editor()
{
    HudState s;
    s.width = 1280;
    s.height = 768;
    s.mode = Editor;
    return s;
}

// A lost race with the clock stopped at 42.3 s, help and statistics off.
void carriedAway(HudState& s, float carryTimer)
{
    // GAME OVER needs both flags; either one alone leaves it hidden. The opacity of the result is
    // carryTimer / carryDuration, so a timer of 1.5 gives 0.5 and one of 3.3 gives 1.1.
    s.mode = Race;
    s.chopsticksActive = s.carryingAway = true;
    s.carryTimer = carryTimer;
    s.carryDuration = 3.0f;
    s.raceClock = 42.3f;
}

// Returns the first line whose whole text matches, or null. The pointer leads into the vector
// passed in, so that vector must outlive it; a temporary will do only where the result is merely
// compared with null.
const HudLine* find(const std::vector<HudLine>& lines, const std::string& text)
{
    auto it = std::find_if(lines.begin(), lines.end(), [&](const HudLine& l) { return l.text == text; });
    return it == lines.end() ? nullptr : &*it;
}

// Keeps the order of the lines, so that a whole page can be compared in one step.
std::vector<std::string> texts(const std::vector<HudLine>& lines)
{
    std::vector<std::string> t;
    for (const HudLine& l : lines)
        t.push_back(l.text);
    return t;
}

// The speed line is placed by the font's metrics, which these tests do not
// load: its x is checked with the font loaded (hud_test.cpp).
constexpr float rightAligned = -1.0f;

// A HUD line that shows under a condition, with its place, scale and colour.
struct PlacedLine {
    // Names the case in failure messages and has no part in the check.
    const char* condition;
    // Applied to a fresh editor() state, so a case lists just what differs from the editor at 1280
    // x 768.
    std::function<void(HudState&)> set;
    std::string text;
    float x, y, scale;
    glm::vec4 color;
};

// From the editor's state changed as the case says, the line is there as the case places it.
void expectPlaced(const PlacedLine& c)
{
    // A missing line ends this function through the assertion, but not the caller's loop, so the
    // remaining cases still run.
    HudState state = editor();
    c.set(state);
    const std::vector<HudLine> lines = hudTextLines(state);
    const HudLine* line = find(lines, c.text);
    ASSERT_NE(line, nullptr) << c.condition << ": \"" << c.text << "\"";
    // The marker is negative, which no expected x in these tables is, so it cannot be mistaken for
    // a real place.
    if (c.x != rightAligned) {
        EXPECT_EQ(line->x, c.x) << c.condition << ": " << c.text;
    }
    EXPECT_EQ(line->y, c.y) << c.condition << ": " << c.text;
    EXPECT_EQ(line->scale, c.scale) << c.condition << ": " << c.text;
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(line->color[i], c.color[i]) << c.condition << ": " << c.text << ", component " << i;
}

TEST(HudText, EachLineShowsUnderItsConditionWithItsPlaceScaleAndColour)
{
    // Heights count down from the window's top: the first line is at 768 - 48 = 720. The help
    // title sits 40 below that, at 680, or 40 below the last statistic, at 660 - 40 = 620. A race
    // has three help lines of its own against the editor's six, so its later lines stand 3 * 20 =
    // 60 higher. The frame time is 1000 / fps: 16.81 ms at 59.5, and inf while fps is still 0.
    // Speed is rounded after the conversion: -0.14 * 3.6 = -0.504 becomes -1, while -0.36 becomes
    // 0 without a sign.
    const PlacedLine cases[] = {
        // Statistics, before and after the first 0.1 s window.
        {"F2", [](HudState& s) { s.showFps = true; }, "FPS: 0.00", 20, 720, 0.5f, white},
        {"F2", [](HudState& s) { s.showFps = true; }, "Frame Time: inf ms", 20, 700, 0.35f, dimWhite},
        {"F2 at 59.5 fps", [](HudState& s) { s.showFps = true, s.fps = 59.5f; }, "FPS: 59.50", 20, 720, 0.5f, white},
        {"F2 at 59.5 fps", [](HudState& s) { s.showFps = true, s.fps = 59.5f; }, "Frame Time: 16.81 ms", 20, 700,
         0.35f, dimWhite},
        {"F2", [](HudState& s) { s.showFps = true, s.renderedModels = 12; }, "Rendered Models: 12", 20, 680, 0.35f,
         dimWhite},
        {"F2", [](HudState& s) { s.showFps = true, s.renderedTriangles = 34567; }, "Rendered Triangles: 34567", 20,
         660, 0.35f, dimWhite},
        // The help page starts 40 below the first line, or below the statistics.
        {"F1", [](HudState& s) { s.showHelp = true; }, "Controls: ", 20, 768 - 88, 0.4f, grey},
        {"F1 and F2", [](HudState& s) { s.showHelp = s.showFps = true; }, "Controls: ", 20, 768 - 148, 0.4f, grey},
        {"F1", [](HudState& s) { s.showHelp = true; }, "SPACE - toggle level editor / game mode", 20, 650, 0.35f,
         yellow},
        {"F1", [](HudState& s) { s.showHelp = true; }, "WASD/mouse on window border - move camera", 20, 620, 0.35f,
         grey},
        {"F1", [](HudState& s) { s.showHelp = true; }, "Q/E - zoom in/out", 20, 600, 0.35f, grey},
        {"F1", [](HudState& s) { s.showHelp = true; }, "L - save level", 20, 520, 0.35f, grey},
        {"F1", [](HudState& s) { s.showHelp = true; }, "I - slow motion", 20, 500, 0.35f, grey},
        {"F1", [](HudState& s) { s.showHelp = true; }, "F1 - help on/off", 20, 430, 0.35f, grey},
        {"F1", [](HudState& s) { s.showHelp = true; }, "F6 - edge on/off", 20, 330, 0.35f, grey},
        {"F1", [](HudState& s) { s.showHelp = true; }, "F7 - bloom on/off", 20, 310, 0.35f, grey},
        {"F1", [](HudState& s) { s.showHelp = true; }, "F9 - blending on/off", 20, 270, 0.35f, grey},
        // The editor's later keys, after the whole page.
        {"F1", [](HudState& s) { s.showHelp = true; }, "Delete/Backspace - remove tile", 20, 220, 0.35f, grey},
        {"F1", [](HudState& s) { s.showHelp = true; }, "Ctrl+Z/Ctrl+Y - undo/redo", 20, 200, 0.35f, grey},
        {"F1", [](HudState& s) { s.showHelp = true; }, "T - test drive from here", 20, 180, 0.35f, grey},
        {"F1 racing", [](HudState& s) { s.showHelp = true, s.mode = Race; }, "WASD/arrow keys - move car", 20, 620,
         0.35f, grey},
        {"F1 racing", [](HudState& s) { s.showHelp = true, s.mode = Race; }, "I - slow motion", 20, 560, 0.35f, grey},
        {"F1 racing", [](HudState& s) { s.showHelp = true, s.mode = Race; }, "F9 - blending on/off", 20, 330, 0.35f,
         grey},
        // The lost race, even with F1 and F2 off: fades in with the carry-away, not clamped.
        {"carried away half-way", [](HudState& s) { carriedAway(s, 1.5f); }, "GAME OVER", 540, 364, 1.0f,
         glm::vec4(1, 0, 0, 0.5f)},
        {"carried away half-way", [](HudState& s) { carriedAway(s, 1.5f); }, "Score: 42.3 s", 540, 314, 1.0f,
         glm::vec4(1, 0.5f, 0, 0.5f)},
        {"carried away for 3.3 s", [](HudState& s) { carriedAway(s, 3.3f); }, "GAME OVER", 540, 364, 1.0f,
         glm::vec4(1, 0, 0, 1.1f)},
        // Car selection: the row that Left and Right change is red.
        {"car selection, sushi row", [](HudState& s) { s.mode = CarSelection; }, "Sushi", 930, 448, 1.0f, red},
        {"car selection, sushi row", [](HudState& s) { s.mode = CarSelection; }, "Car", 930, 388, 1.0f, grey},
        {"car selection, cart row", [](HudState& s) { s.mode = CarSelection, s.cartRowSelected = true; }, "Sushi", 930,
         448, 1.0f, grey},
        {"car selection, cart row", [](HudState& s) { s.mode = CarSelection, s.cartRowSelected = true; }, "Car", 930,
         388, 1.0f, red},
        // Speed in every mode, signed, rounded to whole km/h.
        {"editor", [](HudState&) {}, "Speed: 0 km/h", rightAligned, 720, 0.5f, red},
        {"reversing", [](HudState& s) { s.speed = -0.4f; }, "Speed: -1 km/h", rightAligned, 720, 0.5f, red},
        {"creeping back", [](HudState& s) { s.speed = -0.1f; }, "Speed: 0 km/h", rightAligned, 720, 0.5f, red},
        {"just past -0.5 km/h", [](HudState& s) { s.speed = -0.14f; }, "Speed: -1 km/h", rightAligned, 720, 0.5f, red},
        {"top speed", [](HudState& s) { s.mode = Race, s.speed = 120.0f / 3.6f; }, "Speed: 120 km/h", rightAligned, 720, 0.5f,
         red},
        {"racing", [](HudState& s) { s.mode = Race, s.raceClock = 7.0f + 0.3f; }, "7.3 s", 540, 720, 0.8f, orange},
        // A resized window: the right-hand texts follow its right edge.
        {"800 x 600", [](HudState& s) { s.width = 800, s.height = 600; }, "Speed: 0 km/h", rightAligned, 552, 0.5f, red},
        {"800 x 600", [](HudState& s) { s.width = 800, s.height = 600, s.mode = CarSelection; }, "Car", 450, 220,
         1.0f, grey},
        {"800 x 600", [](HudState& s) { s.width = 800, s.height = 600, s.showHelp = true; }, "Controls: ", 20, 512,
         0.4f, grey},
    };
    for (const PlacedLine& c : cases)
        expectPlaced(c);
}

// Each text must be spelled exactly as the line would read if it did show, with the default
// numbers, because find() matches whole texts. A misspelled text would pass whatever the HUD does.
TEST(HudText, LinesThatStayHiddenWithoutTheirCondition)
{
    // The two GAME OVER rows set one flag of the pair each, showing that neither is enough alone.
    // The "0.0 s" rows cover the race clock, which shows only while a race is running.
    struct Case {
        const char* condition;
        std::function<void(HudState&)> set;
        std::string text;
    } cases[] = {
        {"F2 off", [](HudState&) {}, "FPS: 0.00"},
        {"F1 off", [](HudState&) {}, "Controls: "},
        {"racing", [](HudState& s) { s.showHelp = true, s.mode = Race; }, "Q/E - zoom in/out"},
        {"racing", [](HudState& s) { s.showHelp = true, s.mode = Race; }, "L - save level"},
        {"editing", [](HudState& s) { s.showHelp = true; }, "WASD/arrow keys - move car"},
        {"racing", [](HudState& s) { s.showHelp = true, s.mode = Race; }, "T - test drive from here"},
        {"car selection", [](HudState& s) { s.showHelp = true, s.mode = CarSelection; }, "Ctrl+Z/Ctrl+Y - undo/redo"},
        {"car selection", [](HudState& s) { s.showHelp = true, s.mode = CarSelection; },
         "Delete/Backspace - remove tile"},
        {"chopsticks at rest", [](HudState& s) { s.carryingAway = true; }, "GAME OVER"},
        {"racing", [](HudState& s) { s.mode = Race, s.chopsticksActive = true; }, "GAME OVER"},
        {"carried away", [](HudState& s) { s.mode = Race, s.chopsticksActive = s.carryingAway = true; }, "0.0 s"},
        {"editing", [](HudState&) {}, "0.0 s"},
        {"car selection", [](HudState& s) { s.mode = CarSelection; }, "0.0 s"},
        {"racing", [](HudState& s) { s.mode = Race; }, "Sushi"},
        {"editing", [](HudState&) {}, "Car"},
    };
    for (const Case& c : cases) {
        HudState state = editor();
        c.set(state);
        // The vector is a temporary, which is fine here since the pointer is only compared with
        // null before the statement ends.
        EXPECT_EQ(find(hudTextLines(state), c.text), nullptr) << c.condition << ": " << c.text;
    }
}

// F1 shows the keys of the mode the player is in: the editor's camera and
// editing keys, car selection's rows and sliders, the race's driving keys,
// P and R; slow motion, Escape and the render switches everywhere.
TEST(HudText, TheHelpPageOfEachModeListsItsOwnKeys)
{
    // These follow the mode's own lines as one unbroken block, in this order, in all three modes.
    const std::vector<std::string> switches = {
        "I - slow motion",
        "Escape - quit",
        "F1 - help on/off",
        "F2 - fps on/off",
        "F3 - wireframe on/off",
        "F4 - texture-sampling-quality (nearest neighbor/bilinear)",
        "F5 - mip mapping-quality (off/nearest neighbor/linear)",
        "F6 - edge on/off",
        "F7 - bloom on/off",
        "F8 - viewfrustum-culling on/off",
        "F9 - blending on/off",
    };
    // Builds a full page: title, the SPACE line, the mode's own keys, the shared switches, then
    // whatever comes after them. Only the editor passes a second list, since its later keys stand
    // below the switches.
    auto page = [&](std::vector<std::string> own, std::vector<std::string> after = {}) {
        std::vector<std::string> lines = {"Controls: ", "SPACE - toggle level editor / game mode"};
        lines.insert(lines.end(), own.begin(), own.end());
        lines.insert(lines.end(), switches.begin(), switches.end());
        lines.insert(lines.end(), after.begin(), after.end());
        return lines;
    };
    struct Case {
        int32_t mode;
        std::vector<std::string> page;
    } cases[] = {
        {Editor, page({"WASD/mouse on window border - move camera", "Q/E - zoom in/out", "left click - place tile",
                       "right click - rotate tile", "scroll - change selected tile", "L - save level"},
                      {"Delete/Backspace - remove tile", "Ctrl+Z/Ctrl+Y - undo/redo", "T - test drive from here"})},
        {CarSelection, page({"Up/Down - choose row, Left/Right - switch cart or sushi",
                             "drag the sliders - paint the cart"})},
        {Race, page({"WASD/arrow keys - move car", "P - tap to pull the sushi back", "R - restart race"})},
    };
    for (const Case& c : cases) {
        HudState state = editor();
        state.mode = c.mode;
        state.showHelp = true;
        std::vector<std::string> shown = texts(hudTextLines(state));
        // The page must come first in the list, which holds as long as the statistics are off.
        // Lines such as the speed follow it, so the list is cut to the page's length. The size
        // check comes before the cut because resize() would otherwise pad a short list with empty
        // texts.
        ASSERT_GE(shown.size(), c.page.size()) << c.mode;
        shown.resize(c.page.size());
        EXPECT_EQ(shown, c.page) << "mode " << c.mode;
    }
}

// The page's lines are the key table's for the mode, in its order, each at
// its own drop below the one before, the emphasised one in yellow.
TEST(HudText, HelpPageShowsTheKeyTablesLinesForTheMode)
{
    // Collects the page of each mode in the order of the loop: 0 is the editor, 1 car selection, 2
    // the race.
    std::vector<std::vector<std::string>> pages;
    for (int32_t mode : {Editor, CarSelection, Race}) {
        SCOPED_TRACE(mode);
        HudState state = editor();
        state.mode = mode;
        state.showHelp = true;
        const std::vector<HudLine> lines = hudTextLines(state);
        const std::vector<HelpLine> table = helpLines(mode);
        ASSERT_FALSE(table.empty());
        // There must be at least one line after the page, because the check below the inner loop
        // reads it.
        ASSERT_GT(lines.size(), table.size());
        ASSERT_EQ(lines[0].text, "Controls: ");
        float y = lines[0].y;
        for (size_t i = 0; i < table.size(); ++i) {
            const HudLine& line = lines[1 + i];
            // A drop is relative to the line above, so y carries on from line to line, starting at
            // the title. In the editor 680 - 30 = 650 for the SPACE line, then 650 - 30 = 620. The
            // shift by one in lines[1 + i] skips the title, which is not in the table.
            y -= table[i].drop;
            EXPECT_EQ(line.text, table[i].text);
            EXPECT_EQ(line.x, 20.0f) << line.text;
            EXPECT_EQ(line.y, y) << line.text;
            EXPECT_EQ(line.scale, 0.35f) << line.text;
            EXPECT_EQ(line.color, table[i].emphasised ? yellow : grey) << line.text;
        }
        // The help lines share x 20 and the lines after them stand elsewhere, so another x proves
        // that no extra help line follows the table.
        EXPECT_NE(lines[1 + table.size()].x, 20.0f) << "the page ends with the table's lines";
        // The title is left out, as it is the same in all modes.
        pages.push_back(texts({lines.begin() + 1, lines.begin() + 1 + table.size()}));
    }
    EXPECT_NE(pages[0], pages[1]) << "the editor adds its editing keys";
    EXPECT_NE(pages[1], pages[2]) << "a race shows its driving keys";
}

// The track's best: under the race clock while racing, and under the score
// once the race is lost, where "New best!" stands instead when this race set it.
TEST(HudText, TheBestScoreUnderTheClockAndTheResultUnderTheScore)
{
    // The opacity of 0.5 comes from the cases below, which are 1.5 s into a carry-away of 3 s; the
    // best fades in together with GAME OVER.
    const glm::vec4 resultOrange(1, 0.75f, 0.4f, 0.5f), gold(1, 0.85f, 0.1f, 0.5f);
    // The line under the clock is placed from the window's centre and top: 1280 / 2 - 100 = 540
    // and 768 - 84 = 684, or 220 and 300 at 640 x 384. The lost race's line is 45 below the score,
    // 314 - 45 = 269. Times are rounded to a tenth, so 50.06 reads 50.1.
    const PlacedLine cases[] = {
        {"racing with a best", [](HudState& s) { s.mode = Race, s.hasBest = true, s.best = 12.34f; }, "Best: 12.3 s",
         540, 684, 0.5f, orange},
        {"racing in a small window", [](HudState& s) { s.mode = Race, s.hasBest = true, s.best = 8.0f, s.width = 640,
                                                         s.height = 384; },
         "Best: 8.0 s", 220, 300, 0.5f, orange},
        {"lost, short of the best", [](HudState& s) { carriedAway(s, 1.5f), s.hasBest = true, s.best = 50.06f; },
         "Best: 50.1 s", 540, 269, 0.7f, resultOrange},
        {"lost with a new best", [](HudState& s) { carriedAway(s, 1.5f), s.hasBest = s.newBest = true, s.best = 42.3f; },
         "New best!", 540, 269, 0.7f, gold},
    };
    for (const PlacedLine& c : cases)
        expectPlaced(c);

    // Matches by prefix rather than by whole text, so that a best line is caught whatever number
    // it carries. "New best!" and "Best: " exclude each other on a lost race, and "New best!" also
    // stays away while the race is still running.
    struct Hidden {
        const char* condition;
        std::function<void(HudState&)> set;
        std::string prefix;
    } hidden[] = {
        {"racing without a best", [](HudState& s) { s.mode = Race; }, "Best: "},
        {"editing after a race", [](HudState& s) { s.hasBest = true, s.best = 3.0f; }, "Best: "},
        {"lost on a track without a best", [](HudState& s) { carriedAway(s, 1.0f); }, "Best: "},
        {"lost with a new best", [](HudState& s) { carriedAway(s, 1.0f), s.hasBest = s.newBest = true; }, "Best: "},
        {"lost, short of the best", [](HudState& s) { carriedAway(s, 1.0f), s.hasBest = true; }, "New best!"},
        {"racing after a new best", [](HudState& s) { s.mode = Race, s.hasBest = s.newBest = true; }, "New best!"},
    };
    for (const Hidden& h : hidden) {
        HudState state = editor();
        h.set(state);
        // rfind() with position 0 can match only at the start of the text: it returns 0 there and
        // npos otherwise.
        for (const HudLine& line : hudTextLines(state))
            EXPECT_NE(line.text.rfind(h.prefix, 0), 0u) << h.condition << ": " << line.text;
    }
}

} // namespace

namespace {

// The number is shown while it is above 0. At 0 it turns into "GO!", which stays while the race
// clock is under 1 s: 0.99 still shows it, 1.0 does not. A countdown length of 0 means there was
// none, so no "GO!" appears either. Being carried away, or a mode other than the race, hides it.
TEST(HudText, CountdownShowsItsNumberThenGoForTheRacesFirstSecond)
{
    // An empty shown text means that nothing may appear.
    const struct {
        const char* when;
        int32_t mode;
        int number;
        float length, clock;
        bool carryingAway;
        const char* shown;
    } cases[] = {
        {"the countdown's start", Race, 3, 3.0f, 0.0f, false, "3"},
        {"its middle", Race, 2, 3.0f, 0.0f, false, "2"},
        {"its end", Race, 1, 1.5f, 0.0f, false, "1"},
        {"GO", Race, 0, 3.0f, 0.0f, false, "GO!"},
        {"the race's first second", Race, 0, 3.0f, 0.99f, false, "GO!"},
        {"a second into the race", Race, 0, 3.0f, 1.0f, false, ""},
        {"a test drive, begun at once", Race, 0, 0.0f, 0.2f, false, ""},
        {"caught within a second", Race, 0, 3.0f, 0.5f, true, ""},
        {"the editor", Editor, 2, 3.0f, 0.0f, false, ""},
    };
    for (const auto& c : cases) {
        HudState s = editor();
        s.mode = c.mode;
        s.countdownNumber = c.number;
        s.countdownLength = c.length;
        s.raceClock = c.clock;
        // Both flags are set from the one column, because a lost race needs them together.
        s.carryingAway = s.chopsticksActive = c.carryingAway;
        EXPECT_EQ(countdownText(s), c.shown) << c.when;
        const std::vector<HudLine> lines = hudTextLines(s);
        const HudLine* line = find(lines, c.shown);
        // With no text expected there is no line to place, and the check of countdownText() above
        // has already covered the case.
        if (*c.shown == '\0')
            continue;
        ASSERT_NE(line, nullptr) << c.when;
        // Large, yellow, in the middle of the window.
        EXPECT_EQ(line->color, yellow) << c.when;
        EXPECT_GT(line->scale, 1.0f) << c.when;
        // Measured from 0, textRight() gives the text's width, so x plus half of it is the centre:
        // 640 in this window, give or take a pixel.
        EXPECT_NEAR(line->x + textRight(c.shown, 0.0f, line->scale) * 0.5f, s.width * 0.5f, 1.0f) << c.when;
    }
}

} // namespace

namespace {

// The lap lines under the race clock, and the laps on GAME OVER.
TEST(HudText, LapsShowUnderTheClockAndOnGameOverOnACircuitOnly)
{
    HudState s = editor();
    s.mode = Race;
    s.raceClock = 50.0f;
    // The running lap's time, shown to a tenth as "11.6 s" in all the lap rows below.
    s.lapTime = 11.62f;
    // The lap being driven is the completed count plus one, so 2 completed reads "Lap 3". A value
    // of -1 in last, best or sinceBestLap means there is none, and its text is left out. "New best
    // lap!" shows from 0 up to, but not including, 3 seconds: 2.9 still has it, 3.0 does not.
    // Without counted laps there are no lap lines at all.
    const struct {
        const char* race;
        bool counted;
        int completed;
        float last, best, sinceBestLap;
        std::vector<std::string> shown;
        std::string result;
    } cases[] = {
        {"an open track", false, 0, -1.0f, -1.0f, -1.0f, {}, ""},
        {"the first lap", true, 0, -1.0f, -1.0f, -1.0f, {"Lap 1  11.6 s"}, "Laps: 0"},
        {"the third lap", true, 2, 38.44f, 36.02f, -1.0f, {"Lap 3  11.6 s", "Last lap 38.4 s"},
         "Laps: 2 \u00b7 best lap 36.0 s"},
        {"just after the track's best lap", true, 1, 36.02f, 36.02f, 0.0f,
         {"Lap 2  11.6 s", "Last lap 36.0 s", "New best lap!"}, "Laps: 1 \u00b7 best lap 36.0 s"},
        {"still saying so", true, 1, 36.02f, 36.02f, 2.9f,
         {"Lap 2  11.6 s", "Last lap 36.0 s", "New best lap!"}, "Laps: 1 \u00b7 best lap 36.0 s"},
        {"three seconds on", true, 1, 36.02f, 36.02f, 3.0f, {"Lap 2  11.6 s", "Last lap 36.0 s"},
         "Laps: 1 \u00b7 best lap 36.0 s"},
    };
    for (const auto& c : cases) {
        s.lapsCounted = c.counted;
        s.lapsCompleted = c.completed;
        s.lastLap = c.last;
        s.bestLap = c.best;
        s.sinceBestLap = c.sinceBestLap;
        // The state is shared by the cases, and carriedAway() below leaves both flags set, so they
        // are cleared before the next case looks at a running race.
        s.carryingAway = s.chopsticksActive = false;
        std::vector<std::string> laps;
        // The "Lap" prefix would also pick up the "Laps: " result, so that line showing before the
        // race is lost makes the comparison fail. The order of the lines counts too.
        for (const HudLine& l : hudTextLines(s))
            if (l.text.rfind("Lap", 0) == 0 || l.text.rfind("Last lap", 0) == 0 || l.text == "New best lap!")
                laps.push_back(l.text);
        EXPECT_EQ(laps, c.shown) << c.race;

        // Turns the same state into a lost race and leaves the lap fields as they are, so the
        // result is made from the laps just shown. The timer of 3.5 is past the duration of 3.
        carriedAway(s, 3.5f);
        const std::vector<HudLine> over = hudTextLines(s);
        const HudLine* result = c.result.empty() ? nullptr : find(over, c.result);
        EXPECT_EQ(result != nullptr, !c.result.empty()) << c.race;
        EXPECT_EQ(find(over, "Lap 1  11.6 s"), nullptr) << c.race << ": no lap lines once the race is lost";
        // lapsResultText() is compared only where laps are counted, and must give the same text as
        // the line found on GAME OVER.
        if (c.counted) {
            EXPECT_EQ(lapsResultText(s), c.result) << c.race;
        }
    }
}

} // namespace
