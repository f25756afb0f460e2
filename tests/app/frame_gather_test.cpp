// The frame's input gathered from a world made in memory: every object once,
// in drawing order, with its shadow, for each mode. No window, no GL.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/frame.h"
#include "app/keys.h"
#include "render/frustum.h"
#include "tests/scene/race_fixture.h"

namespace {

using namespace race;

// A road tile of one mesh whose box spans its cell.
Model roadTile()
{
    Model tile = modelWith({"road"});
    tile.name = "roadStraight";
    tile.bounds = std::make_unique<ModelBounds>();
    for (int t = 0; t < 4; ++t) {
        tile.bounds->minCorner[t] = glm::vec4(0.0f);
        tile.bounds->maxCorner[t] = glm::vec4(10.0f, 1.0f, 10.0f, 0.0f);
    }
    return tile;
}

struct World {
    Keys keys;
    Track track;
    Model cart = modelWith(cartParts);
    Model sushi = modelWith({"rice", "fish"});
    Model stick = modelWith({"stick"});
    vondo::scene::Car car{nullptr, nullptr, &cart, &sushi, startPosition, paint};
    vondo::scene::RaceState raceState;
    vondo::scene::Chopstick chopsticks{&stick, &raceState};
    DrawItem ground;
    Frustum frustum; // looking down at the origin from the south; a tile 400 m south is behind it

    World()
    {
        track.tileModels.push_back(roadTile());
        place({0.0f, 0.0f, 0.0f, 0.0f});
        place({0.0f, 0.0f, 400.0f, 0.0f});
        track.cursorCell = {10.0f, 0.0f, 10.0f, 1.0f};
        ground.vertexArray = 7;
        ground.indexCount = 6;
        const glm::mat4 view = glm::lookAt(glm::vec3(5.0f, 40.0f, 60.0f), glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0, 1, 0));
        frustum.update(glm::perspective(glm::radians(60.0f), 1.6f, 0.1f, 1000.0f) * view);
        chopsticks.update(0.0f);
    }

    void place(const TilePlacement& at)
    {
        testing::internal::CaptureStdout(); // the "placing: " line
        track.cursorCell = at;
        track.placeTile();
        testing::internal::GetCapturedStdout();
    }

    FrameInput gather(int32_t mode, uint32_t settings = 0)
    {
        FrameInput frame;
        gatherObjects(sceneContent(mode, settings), {track, ground, {}, car, chopsticks}, frustum, frame);
        return frame;
    }
};

// Where a tile placed at placement draws its mesh.
glm::vec3 placeOf(const Model& tile, const TilePlacement& placement)
{
    return glm::vec3((tileTransform(placement) * tile.meshes[0].transform)[3]);
}

// The items of list drawn from model, in order, by their model matrices' translations.
std::vector<glm::vec3> placesOf(const std::vector<DrawItem>& items, const Model& model)
{
    std::vector<glm::vec3> places;
    for (const DrawItem& item : items)
        if (!model.meshes.empty() && item.mesh == &model.meshes[0])
            places.push_back(glm::vec3(item.model[3]));
    return places;
}

TEST(FrameGathering, EditorDrawsThePreviewTheTilesTheGroundAndTheCartInThatOrder)
{
    World world;
    const FrameInput frame = world.gather(Editor);
    const Model& tile = world.track.tileModels[0];
    const glm::vec3 preview = placeOf(tile, {10.0f, 0.0f, 10.0f, 1.0f});
    const glm::vec3 near = placeOf(tile, {0.0f, 0.0f, 0.0f, 0.0f}), far = placeOf(tile, {0.0f, 0.0f, 400.0f, 0.0f});

    // The preview (turned a quarter about its cell's centre), then the two placed tiles, then the ground and the cart.
    const std::vector<DrawItem>& scene = frame.scene.items;
    ASSERT_EQ(scene.size(), 3 + 1 + world.cart.meshes.size());
    EXPECT_EQ(placesOf(scene, tile), (std::vector<glm::vec3>{preview, near, far}));
    EXPECT_TRUE(scene[3].sameDepth(world.ground));
    EXPECT_EQ(scene[4].mesh, &world.cart.meshes[0]);
    EXPECT_EQ(frame.scene.models, 4) << "three tiles and the cart; the ground does not count";
    EXPECT_EQ(frame.overScene.models, 1) << "the sushi, and no chopsticks";
    EXPECT_EQ(frame.overScene.items.size(), world.sushi.meshes.size());

    // The placed tiles and the ground stand still; the preview and the cart with its sushi move.
    EXPECT_EQ(placesOf(frame.casters.still, tile), (std::vector<glm::vec3>{near, far}));
    EXPECT_TRUE(frame.casters.still.back().sameDepth(world.ground));
    ASSERT_EQ(frame.casters.moving.size(), 2u);
    EXPECT_EQ(placesOf(frame.casters.moving[0], tile), (std::vector<glm::vec3>{preview}));
    EXPECT_EQ(frame.casters.moving[1].size(), world.cart.meshes.size() + world.sushi.meshes.size());

    // Culling drops the tile behind the editor's camera, from the scene only.
    const FrameInput culled = world.gather(Editor, switchBit(RenderSwitch::frustumCulling));
    EXPECT_EQ(placesOf(culled.scene.items, tile), (std::vector<glm::vec3>{preview, near}));
    EXPECT_EQ(culled.casters.still.size(), frame.casters.still.size());
}

TEST(FrameGathering, EachModeTakesItsObjects)
{
    World world;
    const Model& tile = world.track.tileModels[0];

    // The race: no preview; the chopsticks drawn over the scene and casting a third moving shadow.
    world.track.editorActive = false;
    const FrameInput race = world.gather(Race, switchBit(RenderSwitch::frustumCulling));
    EXPECT_EQ(placesOf(race.scene.items, tile).size(), 2u) << "the race never culls";
    EXPECT_EQ(race.overScene.models, 3);
    ASSERT_EQ(race.casters.moving.size(), 3u);
    EXPECT_TRUE(race.casters.moving[0].empty()) << "no preview";
    EXPECT_EQ(race.casters.moving[2].size(), 2 * world.stick.meshes.size());

    // The car-selection screen: the cart on the ground, no track at all.
    const FrameInput selection = world.gather(CarSelection);
    EXPECT_TRUE(placesOf(selection.scene.items, tile).empty());
    ASSERT_EQ(selection.casters.still.size(), 1u);
    EXPECT_TRUE(selection.casters.still[0].sameDepth(world.ground));
    EXPECT_EQ(selection.casters.moving.size(), 1u);
    EXPECT_NE(selection.casters.stillRevision, race.casters.stillRevision);
}

// The still shadow is drawn again only when its revision changes: an edit
// of the placed tiles changes it, a moving preview does not.
TEST(FrameGathering, StillRevisionFollowsThePlacedTilesAlone)
{
    World world;
    const uint64_t first = world.gather(Editor).casters.stillRevision;
    world.track.cursorCell = {30.0f, 0.0f, 30.0f, 2.0f};
    EXPECT_EQ(world.gather(Editor).casters.stillRevision, first);

    world.place({30.0f, 0.0f, 30.0f, 0.0f});
    const uint64_t placed = world.gather(Editor).casters.stillRevision;
    EXPECT_NE(placed, first);
    ASSERT_TRUE(world.track.undo());
    const uint64_t undone = world.gather(Editor).casters.stillRevision;
    EXPECT_NE(undone, placed);
    EXPECT_NE(undone, first) << "a revision is never taken twice";
}

} // namespace
