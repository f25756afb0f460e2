// The graphics qualities drawn in a race: High is the frame as it always was,
// Medium and Low stay close to it, Low in blocks of 2 x 2 pixels under a HUD
// drawn at the window's own resolution, and every quality's faster frame
// matches its full redraw.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/frame.h"
#include "app/frame_plan.h"
#include "app/game.h"
#include "app/keys.h"
#include "tests/support/driver.h"
#include "tests/support/scripted_views.h"

namespace {

constexpr int width = 640, height = 384;

class QualityFrames : public testing::Test {
protected:
    Driver driver{width, height};

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(raceUnderway(driver, 4)); }
    void TearDown() override
    {
        graphicsQuality = Quality::High;
        RenderSettings &= ~switchBit(RenderSwitch::plainWay);
    }

    // The frame of the game as it stands at a quality, drawn the faster way or the plain way.
    std::vector<uint8_t> drawnAt(Quality quality, bool plainWay = false)
    {
        graphicsQuality = quality;
        const uint32_t plain = switchBit(RenderSwitch::plainWay);
        RenderSettings = plainWay ? (RenderSettings | plain) : (RenderSettings & ~plain);
        drawFrame();
        driver.readWindow();
        return driver.pixels();
    }
};

// Mean difference of two frames per colour channel, 0 to 255.
double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3)
            sum += std::abs(int(a[i]) - int(b[i]));
    return sum / (a.size() / 4 * 3);
}

// Rows from bottom to top (rows bottom-up): of the horizontal neighbours
// that differ, how many lie within a 2 x 2 block (x even, x + 1) for each
// that lies across two (x odd, x + 1). About 1 for a frame drawn pixel by
// pixel; near 0 for one drawn in blocks.
double withinBlockChanges(const std::vector<uint8_t>& rgba, int bottom, int top)
{
    auto at = [&](int x, int y) {
        const size_t i = (size_t(y) * width + x) * 4;
        return uint32_t(rgba[i]) | uint32_t(rgba[i + 1]) << 8 | uint32_t(rgba[i + 2]) << 16;
    };
    int within = 0, across = 0;
    for (int y = bottom; y < top; ++y)
        for (int x = 0; x + 2 < width; x += 2) {
            within += at(x, y) != at(x + 1, y);
            across += at(x + 1, y) != at(x + 2, y);
        }
    return double(within) / std::max(across, 1);
}

// The orange of the race clock's digits near the top of the window.
int clockPixels(const std::vector<uint8_t>& rgba)
{
    int count = 0;
    for (int y = height - 60; y < height; ++y)
        for (int x = width / 2 - 120; x < width / 2 + 120; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            count += p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 60;
        }
    return count;
}

TEST_F(QualityFrames, HighIsKeptMediumAndLowStayCloseAndLowDrawsInBlocksUnderAFullHud)
{
    const std::vector<uint8_t> high = drawnAt(Quality::High);
    const std::vector<uint8_t> medium = drawnAt(Quality::Medium);
    const std::vector<uint8_t> low = drawnAt(Quality::Low);
    // Back to High after Low's targets: the very same frame.
    EXPECT_TRUE(drawnAt(Quality::High) == high);

    if (const char* folder = std::getenv("VONDO_SCREENSHOTS")) {
        Driver::savePng(std::string(folder) + "/race_high.png", high, width, height);
        Driver::savePng(std::string(folder) + "/race_medium.png", medium, width, height);
        Driver::savePng(std::string(folder) + "/race_low.png", low, width, height);
    }
    EXPECT_FALSE(medium == high);
    EXPECT_FALSE(low == high);
    EXPECT_LT(meanDifference(medium, high), 4.0);
    EXPECT_LT(meanDifference(low, high), 10.0);

    // Below the HUD's lines at the top (the clock, the lap, "GO!"), mostly scene: Low's in blocks, the others' not.
    EXPECT_LT(withinBlockChanges(low, 0, height - 170), 0.2);
    EXPECT_GT(withinBlockChanges(high, 0, height - 170), 0.7);
    EXPECT_GT(withinBlockChanges(medium, 0, height - 170), 0.7);

    // The HUD at every quality: the race clock's digits, drawn at the window's resolution.
    const int clock = clockPixels(high);
    EXPECT_GT(clock, 50);
    for (const auto* frame : {&medium, &low})
        EXPECT_NEAR(clockPixels(*frame), clock, clock * 0.25);
    // The HUD's lines at the top, with their letters' edges where they fall.
    EXPECT_GT(withinBlockChanges(low, height - 60, height), 0.5);
}

TEST_F(QualityFrames, EachQualitysFasterFrameMatchesItsFullRedraw)
{
    for (Quality quality : qualities) {
        drawnAt(quality); // the quality's targets made
        EXPECT_TRUE(drawnAt(quality) == drawnAt(quality, true)) << qualityName(quality);
    }
}

} // namespace
