/*
 * Checks rectangle arithmetic on plain integers, with no window or GL context: a grid of open
 * cells becomes rectangles, which are then grown and merged, halved, or subtracted from a view. A
 * rectangle is x0, y0, x1, y1 with exclusive ends. Results are compared as whole vectors, so the
 * order of the rectangles is checked as well as their extents.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "render/pixel_rect.h"

namespace {

TEST(PixelRect, OpenCellsBecomeOneRectanglePerRunCutAtTheEdges)
{
    // 3 × 2 cells of 10 pixels over a 25 × 18 view: the last column and row are cut.
    const std::vector<bool> open = {true, true, false, /* top row */ false, true, true};
    // In the second row cells 1 and 2 run from x = 10 to 30 and y = 10 to 20, cut to 25 and 18.
    EXPECT_EQ(openCells(open, 3, 2, 10, 25, 18), (std::vector<PixelRect>{{0, 0, 20, 10}, {10, 10, 25, 18}}));
    EXPECT_TRUE(openCells(std::vector<bool>(6, false), 3, 2, 10, 25, 18).empty());
    // Runs of equal width in neighbouring rows stay separate: nothing is joined vertically.
    EXPECT_EQ(openCells(std::vector<bool>(6, true), 3, 2, 10, 25, 18),
              (std::vector<PixelRect>{{0, 0, 25, 10}, {0, 10, 25, 18}}));
}

// The margin is added on each side before overlap is judged, and sharing an edge is not overlap.
// With margin 2, a rectangle ending at 4 reaches 6: one starting at 8 also comes to 6 and stays
// apart, one starting at 7 comes to 5 and merges into the common bounding box.
TEST(PixelRect, GrownRectanglesThatOverlapMerge)
{
    const struct Case {
        const char* name;
        std::vector<PixelRect> rects;
        int margin;
        std::vector<PixelRect> expected;
    } cases[] = {
        {"apart: grown and cut at the view", {{0, 0, 4, 4}, {50, 50, 60, 60}}, 2, {{0, 0, 6, 6}, {48, 48, 62, 62}}},
        {"touching after growing: still apart", {{0, 0, 4, 4}, {8, 0, 12, 4}}, 2, {{0, 0, 6, 6}, {6, 0, 14, 6}}},
        {"overlapping after growing", {{0, 0, 4, 4}, {7, 0, 12, 4}}, 2, {{0, 0, 14, 6}}},
        {"a merge that reaches a third", {{0, 0, 10, 2}, {20, 20, 30, 30}, {8, 0, 22, 22}}, 0, {{0, 0, 30, 30}}},
        {"one inside another", {{0, 0, 30, 30}, {5, 5, 6, 6}}, 1, {{0, 0, 31, 31}}},
        {"outside the view", {{70, 70, 80, 80}}, 2, {}},
        {"empty", {{5, 5, 5, 9}}, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grown(c.rects, c.margin, 64, 64), c.expected) << c.name;
}

TEST(PixelRect, HalvedRoundsOutwards)
{
    // Starts round down and ends round up, so 3, 5, 7, 9 becomes 1, 2, 4, 5.
    EXPECT_EQ(halved({{0, 0, 4, 4}, {3, 5, 7, 9}}), (std::vector<PixelRect>{{0, 0, 2, 2}, {1, 2, 4, 5}}));
}

// Every pixel of the view lies in exactly one rectangle of the rest or in
// one of rects, whatever the rectangles.
TEST(PixelRect, UncoveredIsTheRestOfTheViewOnce)
{
    const struct Case {
        const char* name;
        std::vector<PixelRect> rects;
        std::vector<PixelRect> expected;
    } cases[] = {
        {"nothing covered", {}, {{0, 0, 16, 8}}},
        {"a hole in the middle", {{4, 2, 8, 6}}, {{0, 0, 16, 2}, {0, 2, 4, 6}, {8, 2, 16, 6}, {0, 6, 16, 8}}},
        {"a band across", {{0, 3, 16, 5}}, {{0, 0, 16, 3}, {0, 5, 16, 8}}},
        {"all of it and beyond", {{-5, -5, 30, 30}}, {}},
        {"two that overlap", {{0, 0, 6, 8}, {4, 0, 10, 4}}, {{10, 0, 16, 4}, {6, 4, 16, 8}}},
    };
    for (const Case& c : cases) {
        const std::vector<PixelRect> rest = uncovered(c.rects, 16, 8);
        EXPECT_EQ(rest, c.expected) << c.name;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                auto holds = [&](const PixelRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; };
                const long inRest = std::count_if(rest.begin(), rest.end(), holds);
                const bool inRects = std::any_of(c.rects.begin(), c.rects.end(), holds);
                // A pixel under two overlapping rects still expects 0, and one under none expects
                // exactly 1, so a gap and a double cover both fail.
                EXPECT_EQ(inRest, inRects ? 0 : 1) << c.name << " at " << x << ", " << y;
            }
    }
}

} // namespace
