// The track check in the real game with its own catalogue, exits table and
// default level: the status line's verdict, the open ends marked on the track
// in the editor and as red dots on the race's minimap, the check following
// every edit, and a damaged exits table that leaves the editor without one.
// VONDO_SCREENSHOTS names a folder to keep the frames in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <GLFW/glfw3.h>

#include "app/frame.h"
#include "app/game.h"
#include "overlay/hud.h"
#include "render/model.h"
#include "scene/camera.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "track/editor_status.h"
#include "track/track.h"

namespace {

class CheckGame {
public:
    TempGameDir dir;
    std::unique_ptr<InsideFolder> inside;
    std::unique_ptr<Driver> driver;

    // The game over the folder's Assets/, after write() has changed what it should.
    void start()
    {
        inside = std::make_unique<InsideFolder>(dir.path());
        driver = std::make_unique<Driver>(1280, 768);
        driver->frame();
    }
    ~CheckGame()
    {
        driver.reset();
        inside.reset();
    }

    Track& track() { return *objects.track; }
    std::string status() { return editorStatusText(track(), driver->time()); }

    // The editor camera above and behind (x, 0, z), which it then sees at the window's centre.
    void lookAt(float x, float z)
    {
        objects.overviewCamera->position_ = glm::vec3(x, 30.0f, z - 30.0f / 0.7f * 0.5f);
    }
    glm::ivec2 screenOf(const glm::vec3& world)
    {
        const glm::vec4 clip = objects.overviewCamera->viewProjection() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {int((ndc.x * 0.5f + 0.5f) * windowWidth), int((0.5f - ndc.y * 0.5f) * windowHeight)};
    }
    // The mouse over the ground at (x, z), and one frame to pick that cell.
    void hover(float x, float z)
    {
        const glm::ivec2 p = screenOf(glm::vec3(x, 0.0f, z));
        driver->setCursor(p.x, p.y);
        driver->frame();
    }
    void pressWithControl(int key)
    {
        driver->hold(GLFW_KEY_LEFT_CONTROL);
        driver->press(key);
        driver->release(GLFW_KEY_LEFT_CONTROL);
    }

    // Marker items in this frame's scene, one per mesh of the marker model for each marked end.
    size_t markerItems()
    {
        const Model& marker = *objects.openEndModel;
        size_t items = 0;
        for (const DrawItem& item : gatherFrameInput().scene.items)
            for (const Mesh& mesh : marker.meshes)
                items += item.mesh == &mesh;
        return items;
    }
    size_t markersPerEnd() { return objects.openEndModel->meshes.size(); }

    glm::ivec3 colour(int x, int y)
    {
        const uint32_t p = driver->pixel(x, y);
        return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
    }
    // Red in the sun or in shade: the boards face the camera with their shaded side.
    static bool reddish(glm::ivec3 c) { return c.r > 40 && c.r > 2 * c.g && c.r > 2 * c.b; }

    void screenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("VONDO_SCREENSHOTS"))
            driver->savePng(std::string(folder) + "/" + name);
    }
};

TEST(TrackCheckInTheGame, TheDefaultCircuitClosesAndAMissingStraightIsMarkedUntilUndone)
{
    CheckGame game;
    game.start();
    const Track& track = game.track();
    ASSERT_EQ(track.check().result, CheckResult::Closed);
    game.lookAt(5.0f, -25.0f);
    game.hover(5.0f, -25.0f); // the straight between the pit straight and the grid boxes
    EXPECT_EQ(game.status(), "roadStraight @ 0,-30, 0R | 66 tiles | circuit closed, lap 550 m");
    EXPECT_EQ(game.markerItems(), 0u);
    game.screenshot("check_closed.png");

    testing::internal::CaptureStdout();
    game.driver->press(GLFW_KEY_DELETE);
    game.driver->frames(2);
    testing::internal::GetCapturedStdout();
    // Driven from the start line the lap comes round to the pit straight and stops at its end.
    EXPECT_EQ(game.status(), "roadStraight @ 0,-30, 0R | 65 tiles | open end at 0,-4 | unsaved changes");
    EXPECT_EQ(game.markerItems(), 2 * game.markersPerEnd());
    // Both ends of the gap stand a barrier: the board's outer blocks are red.
    for (const RoadEnd& end : {RoadEnd{{0, -4}, Edge::PlusZ, 0.0f}, RoadEnd{{0, -2}, Edge::MinusZ, 0.0f}}) {
        const glm::ivec2 p = game.screenOf(glm::vec3(roadEndTransform(end) * glm::vec4(-3.1f, 1.2f, -0.2f, 1.0f)));
        const glm::ivec3 seen = game.colour(p.x, p.y);
        EXPECT_TRUE(CheckGame::reddish(seen))
            << end.cell.y << " at " << p.x << ", " << p.y << ": " << seen.r << " " << seen.g << " " << seen.b;
    }
    game.hover(35.0f, -25.0f); // the preview out of the gap, for the picture
    game.screenshot("check_open_end.png");

    testing::internal::CaptureStdout();
    game.pressWithControl(GLFW_KEY_Z);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.status(), "roadStraight @ 30,-30, 0R | 66 tiles | circuit closed, lap 550 m");
    EXPECT_EQ(game.markerItems(), 0u);
}

TEST(TrackCheckInTheGame, TheRacesMinimapShowsTheOpenEndsInRed)
{
    CheckGame game;
    game.start();
    game.lookAt(5.0f, -25.0f);
    game.hover(5.0f, -25.0f);
    testing::internal::CaptureStdout();
    game.driver->press(GLFW_KEY_DELETE);
    testing::internal::GetCapturedStdout();
    game.driver->press(GLFW_KEY_SPACE);
    game.driver->press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Race);
    EXPECT_EQ(game.markerItems(), 0u) << "markers belong to the editor";
    const HudState state = hudState();
    EXPECT_EQ(state.openEnds, (std::vector<glm::vec2>{{5.0f, -30.0f}, {5.0f, -20.0f}}));
    game.driver->frame();
    const Minimap& map = *objects.hud->minimap;
    for (const glm::vec2& end : state.openEnds) {
        const glm::vec2 p = map.toScreen(end.x, end.y);
        EXPECT_TRUE(CheckGame::reddish(game.colour(int(p.x), objects.hud->height - 1 - int(p.y))))
            << end.x << ", " << end.y;
    }
    game.screenshot("check_open_end_minimap.png");
}

TEST(TrackCheckInTheGame, ADamagedExitsTableWarnsOnceAndTheEditorChecksNothing)
{
    CheckGame game;
    game.dir.write("Assets/tile_exits.json", R"({"tiles": {"roadStraight": {"exits": [{"edge": "north"}]}}})");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    game.start();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: tile exits Assets/tile_exits.json: tiles.roadStraight.exits[0].cell is not an array of two "
              "numbers; the editor checks no track\n");
    EXPECT_EQ(game.track().check().result, CheckResult::Unchecked);
    game.lookAt(5.0f, -25.0f);
    game.hover(5.0f, -25.0f);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    game.driver->press(GLFW_KEY_DELETE);
    game.driver->frames(2);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the warning is given once";
    EXPECT_EQ(game.status(), "roadStraight @ 0,-30, 0R | 65 tiles | unsaved changes");
    EXPECT_EQ(game.markerItems(), 0u);
    EXPECT_TRUE(hudState().openEnds.empty());
}

} // namespace
