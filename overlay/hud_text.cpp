#include "overlay/hud_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "overlay/text.h"
#include "platform/game_mode.h"
#include "platform/key_table.h"

static const glm::vec4 white(1.0f, 1.0f, 1.0f, 1.0f);
static const glm::vec4 dimWhite(1.0f, 1.0f, 1.0f, 0.4f);
static const glm::vec4 grey(0.7f, 0.7f, 0.7f, 1.0f);
static const glm::vec4 yellow(1.0f, 0.9f, 0.0f, 1.0f);
static const glm::vec4 red(0.9f, 0.0f, 0.0f, 1.0f);
static const glm::vec4 orange(1.0f, 0.5f, 0.0f, 1.0f);

static constexpr float leftMargin = 20.0f;
static constexpr float speedMargin = 20.0f; // pixels between the speed line's end and the right edge
static constexpr float helpScale = 0.35f;
static constexpr float countdownScale = 2.0f;
static constexpr float goSeconds = 1.0f; // "GO!" stays this long into the race

// The left column: each line is drawn some pixels below the one before.
class Column {
public:
    std::vector<HudLine>& lines;
    float y; // baseline of the last line

    void add(std::string text, float drop, float scale, glm::vec4 color)
    {
        y -= drop;
        lines.push_back({std::move(text), leftMargin, y, scale, color});
    }
};

static void addStatistics(Column& column, const HudState& s)
{
    column.add("FPS: " + fixedText(s.fps, 2), 0.0f, 0.5f, white);
    column.add("Frame Time: " + fixedText(1000.0f / s.fps, 2) + " ms", 20.0f, helpScale, dimWhite);
    column.add("Rendered Models: " + std::to_string(s.renderedModels), 20.0f, helpScale, dimWhite);
    column.add("Rendered Triangles: " + std::to_string(s.renderedTriangles), 20.0f, helpScale, dimWhite);
}

// The key table's lines for the mode, each at its own drop below the one before.
static void addHelp(Column& column, const HudState& s)
{
    column.add("Controls: ", 40.0f, 0.4f, grey);
    for (const HelpLine& line : helpLines(s.mode))
        column.add(line.text, line.drop, helpScale, line.emphasised ? yellow : grey);
}

static std::string bestText(float best) { return "Best: " + fixedText(best, 1) + " s"; }

// Under the score, fading in with it: the record this race set, or the one it did not beat.
static void addResult(std::vector<HudLine>& lines, const HudState& s, float alpha)
{
    const float x = s.width * 0.5f - 100.0f, y = s.height * 0.5f - 115.0f;
    if (s.newBest)
        lines.push_back({"New best!", x, y, 0.7f, glm::vec4(1.0f, 0.85f, 0.1f, alpha)});
    else if (s.hasBest)
        lines.push_back({bestText(s.best), x, y, 0.7f, glm::vec4(1.0f, 0.75f, 0.4f, alpha)});
}

static constexpr float newBestLapShown = 3.0f; // seconds "New best lap!" stays after the lap

// Under the race clock and the track's best: the lap driven, its time and the
// last lap's, and for a few seconds after a lap that beat the track's best, "New best lap!".
static void addLapLines(std::vector<HudLine>& lines, const HudState& s)
{
    if (!s.lapsCounted)
        return;
    const float x = s.width * 0.5f - 100.0f, top = s.height - 84.0f - (s.hasBest ? 32.0f : 0.0f);
    lines.push_back({"Lap " + std::to_string(s.lapsCompleted + 1) + "  " + fixedText(std::max(s.lapTime, 0.0f), 1) + " s",
                     x, top, 0.5f, white});
    if (s.lastLap >= 0.0f)
        lines.push_back({"Last lap " + fixedText(s.lastLap, 1) + " s", x, top - 32.0f, 0.5f, white});
    if (s.sinceBestLap >= 0.0f && s.sinceBestLap < newBestLapShown)
        lines.push_back({"New best lap!", x, top - 64.0f, 0.5f, yellow});
}

std::string lapsResultText(const HudState& s)
{
    std::string text = "Laps: " + std::to_string(s.lapsCompleted);
    if (s.bestLap >= 0.0f)
        text += " \u00b7 best lap " + fixedText(s.bestLap, 1) + " s";
    return text;
}

std::string countdownText(const HudState& s)
{
    if (s.mode != Race || s.countdownLength <= 0.0f)
        return "";
    if (s.countdownNumber > 0)
        return std::to_string(s.countdownNumber);
    return s.raceClock < goSeconds && !s.carryingAway ? "GO!" : "";
}

std::vector<HudLine> hudTextLines(const HudState& s)
{
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    std::vector<HudLine> lines;

    Column column{lines, h - 48.0f};
    if (s.showFps)
        addStatistics(column, s);
    if (s.showHelp)
        addHelp(column, s);

    // Fades in while the chopsticks carry the sushi away; past 1 once they are gone.
    if (s.carryingAway && s.chopsticksActive) {
        const float a = s.carryTimer / s.carryDuration;
        lines.push_back({"GAME OVER", w * 0.5f - 100.0f, h * 0.5f - 20.0f, 1.0f, glm::vec4(1.0f, 0.0f, 0.0f, a)});
        lines.push_back({"Score: " + fixedText(s.raceClock, 1) + " s", w * 0.5f - 100.0f, h * 0.5f - 70.0f, 1.0f,
                         glm::vec4(1.0f, 0.5f, 0.0f, a)});
        if (s.lapsCounted)
            lines.push_back({lapsResultText(s), w * 0.5f - 100.0f, h * 0.5f - 160.0f, 0.6f,
                             glm::vec4(1.0f, 0.75f, 0.4f, a)});
        addResult(lines, s, a);
    }
    if (s.mode == CarSelection) {
        lines.push_back({"Sushi", w - 350.0f, h - 320.0f, 1.0f, s.cartRowSelected ? grey : red});
        lines.push_back({"Car", w - 350.0f, h - 380.0f, 1.0f, s.cartRowSelected ? red : grey});
    }
    // A speed that shows as zero reads "0", never "-0"; the line ends 20 pixels from the right edge.
    const float kmh = s.speed * 3.6f;
    const std::string speed = "Speed: " + fixedText(std::abs(kmh) <= 0.5f ? 0.0f : kmh, 0) + " km/h";
    lines.push_back({speed, w - speedMargin - textRight(speed, 0.0f, 0.5f), h - 48.0f, 0.5f, red});
    const std::string countdown = countdownText(s);
    if (!countdown.empty())
        lines.push_back({countdown, w * 0.5f - textRight(countdown, 0.0f, countdownScale) * 0.5f, h * 0.5f + 40.0f,
                         countdownScale, yellow});
    if (s.mode == Race && !s.carryingAway) {
        lines.push_back({fixedText(s.raceClock, 1) + " s", w * 0.5f - 100.0f, h - 48.0f, 0.8f, orange});
        if (s.hasBest)
            lines.push_back({bestText(s.best), w * 0.5f - 100.0f, h - 84.0f, 0.5f, orange});
        addLapLines(lines, s);
    }
    return lines;
}
