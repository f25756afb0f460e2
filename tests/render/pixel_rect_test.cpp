#include <gtest/gtest.h>

#include "render/pixel_rect.h"

namespace {

TEST(PixelRect, OpenCellsBecomeOneRectanglePerRunCutAtTheEdges)
{
    // 3 × 2 cells of 10 pixels over a 25 × 18 view: the last column and row are cut.
    const std::vector<bool> open = {true, true, false, /* top row */ false, true, true};
    EXPECT_EQ(openCells(open, 3, 2, 10, 25, 18), (std::vector<PixelRect>{{0, 0, 20, 10}, {10, 10, 25, 18}}));
    EXPECT_TRUE(openCells(std::vector<bool>(6, false), 3, 2, 10, 25, 18).empty());
    EXPECT_EQ(openCells(std::vector<bool>(6, true), 3, 2, 10, 25, 18),
              (std::vector<PixelRect>{{0, 0, 25, 10}, {0, 10, 25, 18}}));
}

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
    EXPECT_EQ(halved({{0, 0, 4, 4}, {3, 5, 7, 9}}), (std::vector<PixelRect>{{0, 0, 2, 2}, {1, 2, 4, 5}}));
}

} // namespace
