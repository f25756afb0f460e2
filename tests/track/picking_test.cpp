#include "track/picking.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// Looks straight down from 100 m with a 90° field of view on a 200 × 200
// viewport: the screen spans x and z from -100 to 100, screen right is +x and
// screen up is -z.
glm::mat4 lookingDown()
{
    const glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 1000.0f);
    return projection * glm::lookAt(glm::vec3(0, 100, 0), glm::vec3(0, 0, 0), glm::vec3(0, 0, -1));
}

// Looks level along +z from 10 m up: the upper half of the screen is sky.
glm::mat4 lookingLevel()
{
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 1000.0f);
    return projection * glm::lookAt(glm::vec3(0, 10, 0), glm::vec3(0, 10, 1), glm::vec3(0, 1, 0));
}

TEST(PickGroundCell, CellUnderTheCursor)
{
    const struct {
        double x, y;     // cursor, pixels from the top left
        float ax, az;    // anchor of the cell hit
    } cases[] = {
        {137, 113, 30, 10},    // hit (37, 13)
        {63, 87, -40, -20},    // hit (-37, -13)
        {195, 5, 90, -100},    // hit (95, -95)
        {105, 195, 0, 90},     // hit (5, 95)
    };
    for (const auto& c : cases) {
        float ax = -1, az = -1;
        ASSERT_TRUE(pickGroundCell(lookingDown(), 200, 200, c.x, c.y, ax, az)) << c.x << ", " << c.y;
        EXPECT_EQ(ax, c.ax) << c.x << ", " << c.y;
        EXPECT_EQ(az, c.az) << c.x << ", " << c.y;
    }
}

TEST(PickGroundCell, RaysAboveTheHorizonLeaveTheAnchor)
{
    const struct {
        double x, y;
    } misses[] = {{100, 20}, {10, 0}, {180, 90}, {199, 99}};
    for (const auto& m : misses) {
        float ax = 7, az = 8;
        EXPECT_FALSE(pickGroundCell(lookingLevel(), 200, 200, m.x, m.y, ax, az)) << m.x << ", " << m.y;
        EXPECT_EQ(ax, 7);
        EXPECT_EQ(az, 8);
    }
    float ax = 0, az = 0;
    ASSERT_TRUE(pickGroundCell(lookingLevel(), 200, 200, 100, 190, ax, az)); // 27.5° down from 10 m: z ≈ 19.2
    EXPECT_EQ(ax, 0);
    EXPECT_EQ(az, 10);
}

TEST(PickGroundCell, RaysParallelToTheGroundLeaveTheAnchor)
{
    // An orthographic view looking level: every ray runs exactly parallel to the ground.
    const glm::mat4 viewProjection = glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, 0.1f, 1000.0f) *
                                     glm::lookAt(glm::vec3(0, 10, 0), glm::vec3(0, 10, 1), glm::vec3(0, 1, 0));
    for (const auto& [x, y] : {std::pair{100.0, 100.0}, std::pair{20.0, 190.0}, std::pair{150.0, 5.0}}) {
        float ax = 7, az = 8;
        EXPECT_FALSE(pickGroundCell(viewProjection, 200, 200, x, y, ax, az)) << x << ", " << y;
        EXPECT_EQ(ax, 7);
        EXPECT_EQ(az, 8);
    }
}

TEST(PickGroundCell, EmptyViewportPicksNothing)
{
    for (const auto& [width, height] : {std::pair{0, 200}, std::pair{200, 0}, std::pair{0, 0}}) {
        float ax = 7, az = 8;
        EXPECT_FALSE(pickGroundCell(lookingDown(), width, height, 100, 100, ax, az));
        EXPECT_EQ(ax, 7);
        EXPECT_EQ(az, 8);
    }
}

TEST(PickGroundCell, TheEditorsStartingView)
{
    // The overview camera at (0, 30, 0) looking along (0, -0.7, 0.5): the
    // screen centre's ray meets the ground at z = 30 / 0.7 × 0.5 ≈ 21.4.
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1280.0f / 768.0f, 0.1f, 1000.0f);
    const glm::vec3 eye(0, 30, 0);
    const glm::mat4 viewProjection = projection * glm::lookAt(eye, eye + glm::vec3(0, -0.7f, 0.5f), glm::vec3(0, 1, 0));
    float ax = -1, az = -1;
    ASSERT_TRUE(pickGroundCell(viewProjection, 1280, 768, 640, 384, ax, az));
    EXPECT_EQ(ax, 0);
    EXPECT_EQ(az, 20);
}

} // namespace
