#include "track/tile_placement.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

glm::vec3 apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

void expectNear(glm::vec3 actual, glm::vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TileTransform, TheFirstCellLandsOnTheAnchorsCellAtEveryTurn)
{
    for (int turns = 0; turns < 4; ++turns) {
        const glm::mat4 m = tileTransform({30, 2, -20, float(turns)});
        // The four corners of the model's first cell land on the four corners of the anchor's cell, in some order.
        glm::vec3 low(1e9f), high(-1e9f);
        for (glm::vec3 corner : {glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), glm::vec3(0, 0, 10), glm::vec3(10, 0, 10)}) {
            const glm::vec3 p = apply(m, corner);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        expectNear(low, {30, 2, -20});
        expectNear(high, {40, 2, -10});
    }
}

TEST(TileTransform, OneQuarterTurnCarriesPlusZOntoPlusX)
{
    const glm::mat4 m = tileTransform({0, 0, 0, 1});
    // From the cell's centre, one step along +z in the model ends one step along +x.
    expectNear(apply(m, {5, 0, 6}), {6, 0, 5});
    expectNear(apply(tileTransform({0, 0, 0, 0}), {5, 0, 6}), {5, 0, 6});
}

TEST(TileTransform, FractionalTurnsTurnAboutTheCellCentre)
{
    const glm::mat4 m = tileTransform({100, 0, 50, 1.5f});
    expectNear(apply(m, {5, 0, 5}), {105, 0, 55});
    // 1.5 quarter turns: +z lands halfway between +x and -z.
    const glm::vec3 step = apply(m, {5, 0, 5 + std::sqrt(2.0f)}) - glm::vec3(105, 0, 55);
    expectNear(step, {1, 0, -1});
}

TEST(TruncatedTurns, TruncatesTowardZeroWithoutOverflow)
{
    EXPECT_EQ(truncatedTurns(0.0f), 0);
    EXPECT_EQ(truncatedTurns(3.9f), 3);
    EXPECT_EQ(truncatedTurns(-0.5f), 0);
    EXPECT_EQ(truncatedTurns(-1.5f), -1);
    EXPECT_EQ(truncatedTurns(16777218.0f), 16777218);
    EXPECT_EQ(truncatedTurns(std::numeric_limits<float>::quiet_NaN()), 0);
    // Beyond the integer range the value stays out of 0 to 3 and keeps its residue modulo 256.
    for (float huge : {1500000128.0f, 3.0e9f, 1.0e30f, std::numeric_limits<float>::max(),
                       std::numeric_limits<float>::infinity()}) {
        const int positive = truncatedTurns(huge);
        const int negative = truncatedTurns(-huge);
        EXPECT_GT(positive, 3) << huge;
        EXPECT_LT(negative, 0) << huge;
        const int residue = huge == 1500000128.0f ? 128 : 0;
        EXPECT_EQ((positive % 256 + 256) % 256, residue) << huge;
        EXPECT_EQ((negative % 256 + 256) % 256, (256 - residue) % 256) << huge;
    }
}

TEST(CullingTurns, AlwaysOneOfTheFourBoxes)
{
    const struct {
        float rotation;
        int box;
    } cases[] = {{0, 0}, {1, 1}, {3.7f, 3}, {1.5f, 1}, {4, 0}, {5, 1}, {-1, 3}, {-2.5f, 2}, {-0.9f, 0},
                 {1500000128.0f, 0}, {1.0e30f, 0}, {-3.0e9f, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}, {-std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cullingTurns(c.rotation), c.box) << c.rotation;
}

} // namespace
