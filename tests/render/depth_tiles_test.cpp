// Which boxes can still show once the scene's depth is drawn: a wall across
// the view, with or without a hole, and boxes before, behind, beside and
// around the camera. No window, no GL.
#include "render/depth_tiles.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr int side = 64; // pixels

// Looking down -z from the origin.
const glm::mat4 viewProjection =
    glm::perspective(glm::radians(60.0f), 1.0f, 1.0f, 100.0f) *
    glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));

// The window depth of a point straight ahead at distance metres.
float depthAt(float distance)
{
    const glm::vec4 clip = viewProjection * glm::vec4(0.0f, 0.0f, -distance, 1.0f);
    return clip.z / clip.w * 0.5f + 0.5f;
}

// A wall 10 m ahead filling the view; with a hole, the middle pixels see the sky.
DepthTiles wall(bool hole)
{
    std::vector<float> depth(side * side, depthAt(10.0f));
    if (hole)
        for (int y = 30; y < 34; ++y)
            for (int x = 30; x < 34; ++x)
                depth[y * side + x] = 1.0f;
    DepthTiles tiles;
    tiles.keep(depth, side, side);
    return tiles;
}

TEST(DepthTiles, OnlyBoxesWhollyBehindTheDrawnDepthOrOffTheScreenAreHidden)
{
    const float nan = std::nanf("");
    const struct {
        const char* box;
        glm::vec3 min, max;
        bool hole;
        bool shows;
    } cases[] = {
        {"before the wall", {-1, -1, -6}, {1, 1, -5}, false, true},
        {"behind the wall", {-1, -1, -21}, {1, 1, -20}, false, false},
        {"behind the wall, seen through its hole", {-0.2f, -0.2f, -21}, {0.2f, 0.2f, -20}, true, true},
        {"behind the wall, beside its hole", {-8, 3, -21}, {-7, 4, -20}, true, false},
        {"touching the wall", {-1, -1, -11}, {1, 1, -10}, false, true},
        {"beside the view", {1000, -1, -21}, {1001, 1, -20}, false, false},
        {"around the camera", {-1, -1, -1}, {1, 1, 1}, false, true},
        {"not a number", {nan, -1, -21}, {1, 1, -20}, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wall(c.hole).mayShow(c.min, c.max, viewProjection), c.shows) << c.box;
}

// A screen whose side is not a whole number of tiles keeps its last, partial tiles.
TEST(DepthTiles, PartialTilesAtTheEdgesCount)
{
    const int w = 61, h = 37;
    std::vector<float> depth(w * h, depthAt(10.0f));
    depth[(h - 1) * w + (w - 1)] = 1.0f; // the top right pixel sees the sky
    DepthTiles tiles;
    tiles.keep(depth, w, h);
    const glm::mat4 wide = glm::perspective(glm::radians(60.0f), float(w) / h, 1.0f, 100.0f) *
                           glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Far behind the wall, in the top right corner of the view.
    const glm::vec4 corner = glm::inverse(wide) * glm::vec4(0.98f, 0.97f, 0.99f, 1.0f);
    const glm::vec3 at = glm::vec3(corner) / corner.w;
    EXPECT_TRUE(tiles.mayShow(at - 0.1f, at + 0.1f, wide));
    depth[(h - 1) * w + (w - 1)] = depthAt(10.0f);
    tiles.keep(depth, w, h);
    EXPECT_FALSE(tiles.mayShow(at - 0.1f, at + 0.1f, wide));
}

} // namespace
