// The frame's input gathered from a world made in memory: every object once,
// in drawing order, with its shadow, for each mode. No window, no GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "app/frame.h"
#include "app/keys.h"
#include "render/frustum.h"
#include "tests/scene/race_fixture.h"
#include "tests/support/json_text.h"

namespace {

using namespace race;

// A road tile of one mesh, a square over its cell (two triangles), whose box spans the cell.
Model roadTile()
{
    Model tile = modelWith({"road"});
    tile.name = "roadStraight";
    tile.meshes[0].transform = glm::mat4(1.0f);
    tile.meshes[0].positions = {0, 0, 0, 10, 0, 0, 10, 0, 10, 0, 0, 10};
    tile.meshes[0].indices = {0, 2, 1, 0, 3, 2};
    tile.meshes[0].color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f); // opaque: copies on one spot are drawn once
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

    FrameInput gather(int32_t mode, uint32_t settings = 0, const Model* openEndMarker = nullptr)
    {
        FrameInput frame;
        frame.plan = planFrame(mode, settings, MipmapMode::Linear, {});
        gatherObjects(sceneContent(mode, settings), {track, ground, {}, car, chopsticks, openEndMarker}, frustum,
                      frame);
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

    // The preview (turned a quarter about its cell's centre), then the placed tile in view, then the ground and the cart.
    const std::vector<DrawItem>& scene = frame.scene.items;
    ASSERT_EQ(scene.size(), 2 + 1 + world.cart.meshes.size());
    EXPECT_EQ(placesOf(scene, tile), (std::vector<glm::vec3>{preview, near}));
    EXPECT_TRUE(scene[2].sameDepth(world.ground));
    EXPECT_EQ(scene[3].mesh, &world.cart.meshes[0]);
    // The tile behind the camera is not drawn, yet counted as drawing every tile counts it.
    EXPECT_EQ(frame.scene.models, 4) << "three tiles and the cart; the ground does not count";
    EXPECT_EQ(frame.scene.hiddenTriangles, 2);
    EXPECT_EQ(frame.overScene.models, 1) << "the sushi, and no chopsticks";
    EXPECT_EQ(frame.overScene.items.size(), world.sushi.meshes.size());

    // The placed tiles and the ground stand still; the preview and the cart with its sushi move.
    // The tile 400 m away lies outside the light's box and casts nothing.
    EXPECT_EQ(placesOf(frame.casters.still, tile), (std::vector<glm::vec3>{near}));
    EXPECT_TRUE(frame.casters.still.back().sameDepth(world.ground));
    ASSERT_EQ(frame.casters.moving.size(), 2u);
    EXPECT_EQ(placesOf(frame.casters.moving[0], tile), (std::vector<glm::vec3>{preview}));
    EXPECT_EQ(frame.casters.moving[1].size(), world.cart.meshes.size() + world.sushi.meshes.size());

    // The plain way draws every tile and every caster.
    const FrameInput plain = world.gather(Editor, switchBit(RenderSwitch::plainWay));
    EXPECT_EQ(placesOf(plain.scene.items, tile), (std::vector<glm::vec3>{preview, near, far}));
    EXPECT_EQ(plain.scene.models, 4);
    EXPECT_EQ(plain.scene.hiddenTriangles, 0);
    EXPECT_EQ(placesOf(plain.casters.still, tile), (std::vector<glm::vec3>{near, far}));

    // The culling switch leaves the tile behind the editor's camera out of the statistics too.
    const FrameInput culled = world.gather(Editor, switchBit(RenderSwitch::frustumCulling));
    EXPECT_EQ(placesOf(culled.scene.items, tile), (std::vector<glm::vec3>{preview, near}));
    EXPECT_EQ(culled.scene.models, 3);
    EXPECT_EQ(culled.scene.hiddenTriangles, 0);
    EXPECT_EQ(culled.casters.still.size(), frame.casters.still.size());
}

// A tile placed again and again on its spot is drawn once and counted every time.
TEST(FrameGathering, TilesPlacedOnTheirOwnSpotAreDrawnOnceAndCountedEach)
{
    World world;
    for (int i = 0; i < 3; ++i)
        world.place({0.0f, 0.0f, 0.0f, 0.0f});
    world.place({0.0f, 0.0f, 0.0f, 1.0f}); // the same spot, another turn: a tile of its own
    const Model& tile = world.track.tileModels[0];
    const glm::vec3 near = placeOf(tile, {0.0f, 0.0f, 0.0f, 0.0f}), turned = placeOf(tile, {0.0f, 0.0f, 0.0f, 1.0f});
    const glm::vec3 preview = placeOf(tile, world.track.cursorCell);

    const FrameInput frame = world.gather(Editor);
    EXPECT_EQ(placesOf(frame.scene.items, tile), (std::vector<glm::vec3>{preview, near, turned}));
    EXPECT_EQ(frame.scene.models, 1 + 6 + 1) << "the preview, six placed tiles, the cart";
    EXPECT_EQ(frame.scene.hiddenTriangles, 2 * (3 + 1)) << "three copies and the tile behind the camera";
    EXPECT_EQ(placesOf(frame.casters.still, tile), (std::vector<glm::vec3>{near, turned}));

    const FrameInput plain = world.gather(Editor, switchBit(RenderSwitch::plainWay));
    EXPECT_EQ(placesOf(plain.scene.items, tile).size(), 1u + 6u);
}

// The still casters are gathered once and kept while nothing they depend on changes.
TEST(FrameGathering, StillCastersAreKeptUntilTheTilesTheLightOrTheWayOfDrawingChange)
{
    World world;
    FrameInput frame;
    auto gather = [&](int32_t mode, uint32_t settings = 0) {
        frame.plan = planFrame(mode, settings, MipmapMode::Linear, {});
        gatherObjects(sceneContent(mode, settings), {world.track, world.ground, {}, world.car, world.chopsticks},
                      world.frustum, frame);
    };
    const Model& tile = world.track.tileModels[0];
    gather(Editor);
    ASSERT_EQ(placesOf(frame.casters.still, tile).size(), 1u);
    frame.casters.still.front().colour = glm::vec4(7.0f); // marks the list as gathered

    world.track.cursorCell = {30.0f, 0.0f, 30.0f, 2.0f};
    gather(Editor);
    EXPECT_EQ(frame.casters.still.front().colour, glm::vec4(7.0f)) << "a moving preview keeps them";
    gather(Race);
    EXPECT_EQ(frame.casters.still.front().colour, glm::vec4(7.0f)) << "the race has the editor's sun";

    const struct {
        const char* what;
        std::function<void()> change;
        size_t tiles; // casting afterwards
    } changes[] = {
        {"a tile placed", [&] { world.place({20.0f, 0.0f, 0.0f, 0.0f}); gather(Editor); }, 2},
        {"the plain way", [&] { gather(Editor, switchBit(RenderSwitch::plainWay)); }, 3},
        {"back to the faster way", [&] { gather(Editor); }, 2},
        {"the car-selection screen's sun", [&] { gather(CarSelection); }, 0},
    };
    for (const auto& c : changes) {
        frame.casters.still.front().colour = glm::vec4(7.0f);
        c.change();
        EXPECT_NE(frame.casters.still.front().colour, glm::vec4(7.0f)) << c.what;
        EXPECT_EQ(placesOf(frame.casters.still, tile).size(), c.tiles) << c.what;
    }
}

TEST(FrameGathering, EachModeTakesItsObjects)
{
    World world;
    const Model& tile = world.track.tileModels[0];

    // The race: no preview; the chopsticks drawn over the scene and casting a third moving shadow.
    world.track.editorActive = false;
    const FrameInput race = world.gather(Race, switchBit(RenderSwitch::frustumCulling));
    EXPECT_EQ(placesOf(race.scene.items, tile).size(), 1u) << "the tile behind the camera is left out";
    EXPECT_EQ(race.scene.models, 3) << "the culling switch does nothing in a race: both tiles and the cart count";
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

// Every open end of the road gets a marker in the editor, after the tiles and
// before the ground, outside the statistics and the shadows; the race and the
// car-selection screen show none.
TEST(FrameGathering, TheEditorMarksEveryOpenEnd)
{
    World world;
    std::string error;
    ASSERT_TRUE(readTileExits(parsed(R"({"tiles": {"roadStraight": {
        "exits": [{"cell": [0, 0], "edge": "-z", "height": 0}, {"cell": [0, 0], "edge": "+z", "height": 0}],
        "roads": [{"exits": [0, 1], "length": 10, "cells": [[0, 0]]}]}}})"),
                              {"roadStraight"}, world.track.exits, error))
        << error;
    world.track.placedTilesChanged(); // a new table counts from the next change of the tiles
    const Model marker = modelWith({"board"});
    const Model& tile = world.track.tileModels[0];

    const FrameInput unmarked = world.gather(Editor);
    const FrameInput editor = world.gather(Editor, 0, &marker);
    // Both straights end open at both ends: the one at the origin and the one 400 m out.
    std::vector<glm::vec3> expected;
    for (const RoadEnd& end : std::vector<RoadEnd>{{{0, 0}, Edge::MinusZ, 0.0f}, {{0, 0}, Edge::PlusZ, 0.0f},
                                                   {{0, 40}, Edge::MinusZ, 0.0f}, {{0, 40}, Edge::PlusZ, 0.0f}})
        expected.push_back(glm::vec3((roadEndTransform(end) * marker.meshes[0].transform)[3]));
    std::vector<glm::vec3> marked = placesOf(editor.scene.items, marker);
    std::sort(marked.begin(), marked.end(), [](const glm::vec3& a, const glm::vec3& b) { return a.z < b.z; });
    EXPECT_EQ(marked, expected);

    const std::vector<DrawItem>& scene = editor.scene.items;
    ASSERT_EQ(scene.size(), unmarked.scene.items.size() + 4);
    EXPECT_EQ(placesOf(scene, tile), placesOf(unmarked.scene.items, tile));
    for (size_t i = 2; i < 6; ++i) {
        EXPECT_EQ(scene[i].mesh, &marker.meshes[0]) << "after the preview and the tile in view";
        EXPECT_FALSE(scene[i].counted);
    }
    EXPECT_TRUE(scene[6].sameDepth(world.ground));
    EXPECT_EQ(editor.scene.models, unmarked.scene.models);
    EXPECT_EQ(editor.scene.hiddenTriangles, unmarked.scene.hiddenTriangles);
    for (const std::vector<DrawItem>& moving : editor.casters.moving)
        EXPECT_TRUE(placesOf(moving, marker).empty());
    EXPECT_TRUE(placesOf(editor.casters.still, marker).empty());

    world.track.editorActive = false;
    EXPECT_TRUE(placesOf(world.gather(Race, 0, &marker).scene.items, marker).empty());
    EXPECT_TRUE(placesOf(world.gather(CarSelection, 0, &marker).scene.items, marker).empty());
}

} // namespace
