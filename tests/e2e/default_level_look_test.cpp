// The default level in the editor at 1280 x 768, as the scripted driver shows
// it: spots where the models once fought each other or the edge pass. Each
// check projects points of the level's own tiles into the frame and reads the
// pixels there. VONDO_SCREENSHOTS names a folder to keep the frames in.
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <GLFW/glfw3.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/game.h"
#include "scene/camera.h"
#include "tests/support/driver.h"
#include "track/track.h"

namespace {

struct Rgb {
    int r, g, b;
};

class DefaultLevelLook : public testing::Test {
protected:
    Driver driver{1280, 768};

    // Flies the editor camera with held keys, then shows a few frames.
    void fly(int key, int frames)
    {
        driver.hold(key);
        driver.frames(frames);
        driver.release(key);
    }
    void show(const std::string& name)
    {
        driver.frames(3);
        if (const char* folder = std::getenv("VONDO_SCREENSHOTS"))
            driver.savePng(std::string(folder) + "/" + name + ".png");
    }

    // Window pixel (origin top-left) of a world point; false when it is off screen.
    bool project(const glm::vec3& world, int& x, int& y)
    {
        const glm::vec4 clip = objects.overviewCamera->viewProjection() * glm::vec4(world, 1.0f);
        if (clip.w <= 0.0f)
            return false;
        x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * 1280.0f);
        y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * 768.0f);
        return x >= 0 && x < 1280 && y >= 0 && y < 768;
    }
    Rgb colour(int x, int y)
    {
        const uint32_t p = driver.pixel(x, y);
        return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
    }

    // Model matrices of every placed tile of one kind.
    std::vector<glm::mat4> tilesNamed(const std::string& name)
    {
        const Track& track = *objects.track;
        for (size_t k = 0; k < track.tileModels.size(); ++k)
            if (track.tileModels[k].getName() == name && track.tileTransforms.count(int32_t(k)))
                return track.tileTransforms.at(int32_t(k));
        return {};
    }
};

// The start line lies across the road's white edge lines. Where a line passes
// over a black square, the square must show: nothing painted at its height
// may fight it for the pixel.
TEST_F(DefaultLevelLook, StartLineCoversTheEdgeLines)
{
    fly(GLFW_KEY_S, 12); // back and down, the start line in the middle of the view
    fly(GLFW_KEY_Q, 20);
    show("start_line");
    ASSERT_EQ(tilesNamed("roadStart").size(), 1u);
    const glm::mat4 start = tilesNamed("roadStart")[0];
    // Inside a black square and inside an edge line: the left line over row 1,
    // column 0, the right line over row 1, column 14 (tile coordinates, metres).
    for (float x : {2.325f, 7.675f})
        for (float z : {3.5f, 3.55f, 3.6f, 3.65f, 3.7f}) {
            int px = 0, py = 0;
            ASSERT_TRUE(project(glm::vec3(start * glm::vec4(x, 0.112f, z, 1.0f)), px, py));
            const Rgb c = colour(px, py);
            EXPECT_LT(c.r + c.g + c.b, 150) << "at (" << x << ", " << z << "), pixel " << px << "," << py;
        }
}

// Along a straight's edge the road meets the grass. Nothing there should come
// out nearly black: no dotted row of outline ticks.
TEST_F(DefaultLevelLook, StraightRoadEdgeHasNoDarkTicks)
{
    show("road_edge");
    const std::vector<glm::mat4> straights = tilesNamed("roadStraightLong");
    ASSERT_FALSE(straights.empty());
    const glm::mat4 northOfStart = straights[0]; // the long straight just north of the start, x 0 to 10, z 20 to 40
    ASSERT_EQ(glm::vec3(northOfStart[3]), glm::vec3(0.0f, 0.0f, 20.0f));
    int checked = 0;
    std::set<std::pair<int, int>> dark;
    for (float z = 1.0f; z < 19.0f; z += 0.05f) {
        int px = 0, py = 0;
        if (!project(glm::vec3(northOfStart * glm::vec4(2.0f, 0.1f, z, 1.0f)), px, py))
            continue;
        ++checked;
        for (int x = px - 3; x <= px + 3; ++x) {
            const Rgb c = colour(x, py);
            if (c.r + c.g + c.b < 110)
                dark.insert({x, py});
        }
    }
    EXPECT_GT(checked, 100);
    std::string listed;
    for (const auto& [x, y] : dark)
        listed += " " + std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ(listed, "") << "nearly black pixels along the edge";
}

// The grandstand's roof slopes down over its pillars: no pillar top may show
// through it.
TEST_F(DefaultLevelLook, GrandstandPillarsStayUnderTheRoof)
{
    show("grandstand_roof");
    int seen = 0;
    for (const glm::mat4& stand : tilesNamed("grandStand"))
        for (glm::vec3 top : {glm::vec3(0.75f, 7.0f, 0.35f), glm::vec3(0.75f, 7.0f, 9.65f)}) {
            int px = 0, py = 0;
            if (!project(glm::vec3(stand * glm::vec4(top, 1.0f)), px, py))
                continue;
            ++seen;
            const Rgb c = colour(px, py);
            EXPECT_GT(c.r, c.g + 60) << "pillar top at pixel " << px << "," << py << " is " << c.r << "," << c.g << ","
                                     << c.b;
        }
    EXPECT_GE(seen, 2);
}

} // namespace
