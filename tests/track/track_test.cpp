/*
 * Exercises level loading and the tile editor with real files and simulated input. A TrackGame
 * takes a catalogue and a level as text and gives the tests a Track; its driver supplies cursor
 * moves, clicks, scrolling and keys, which take effect at the next update or editor step. The
 * tests then compare placements, transforms, grid cells, printed lines and saved files. Paths such
 * as Assets/level_new.json are relative, so they depend on the working directory. The camera, the
 * renderer, the editor input and the render switches are reached through globals.
 */
#include "track/track.h"

#include <filesystem>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/keys.h"
#include "render/frustum.h"
#include "render/renderer.h"
#include "scene/camera.h"
#include "tests/track/track_fixture.h"

namespace {

// The frustum of the editor's camera as it stands.
Frustum editorFrustum()
{
    Frustum frustum;
    frustum.update(objects.overviewCamera->projection() * objects.overviewCamera->view());
    return frustum;
}

constexpr int leftButton = 0, rightButton = 1, keyL = 76;

const char* const emptyLevel = "{}";

// Entries of Assets/ that start like a temporary file of the saved level.
std::vector<std::string> temporaryFiles()
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator("Assets")) {
        const std::string name = entry.path().filename().string();
        // The dot that ends the prefix keeps level_new.json itself out of the result, and
        // searching back from position 0 matches at the start of the name only. Directory order is
        // unspecified, so a test that expects several names would have to sort them.
        if (name.rfind("level_new.json.", 0) == 0)
            found.push_back(name);
    }
    return found;
}

// Picks the cell under a cursor position with the editor camera, as the next update will.
TilePlacement pickAt(TrackGame& game, double x, double y)
{
    // The update also carries out waiting clicks and scrolling, so call this before giving input
    // that belongs to a later step.
    game.driver->setCursor(x, y);
    (*game.track).update();
    return (*game.track).cursorCell;
}

TEST(Track, StartUpLoadsTheLevelMarksTheGridAndPrintsEachTile)
{
    // Loading happens in the constructor, so capturing has to begin before it. Level coordinates
    // count cells of 10 units: [3, 0, -2, 1] becomes x 30, z -20, rotation 1.
    testing::internal::CaptureStdout();
    TrackGame game(threeTiles, R"({"objects": [
        {"name": "roadCornerLarge", "positions": [[3, 0, -2, 1]]},
        {"name": "pits", "positions": [[0, 0, 0], [1, 0, 0, 2]]},
        {"name": "volcano", "positions": [[5, 0, 5]]}
    ]})");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("placing: roadCornerLarge @ 30,-20, 1R\n"), std::string::npos) << out;
    EXPECT_NE(out.find("placing: pits @ 0,0, 0R\nplacing: pits @ 10,0, 2R\n"), std::string::npos) << out;
    EXPECT_NE(out.find("placing: roadStraight @ 50,50, 0R\n"), std::string::npos) << out;

    Track& track = (*game.track);
    // Tile indexes follow the catalogue's order, here roadStraight 0, roadCornerLarge 1 and pits
    // 2. The size is asserted because the next line indexes into the list.
    ASSERT_EQ(track.tileModels.size(), 3u);
    EXPECT_EQ(track.tileModels[1].getName(), "roadCornerLarge");
    // A position without a fourth number gets rotation 0.
    EXPECT_EQ(track.placements.at(2), (std::vector<TilePlacement>{{0, 0, 0, 0}, {10, 0, 0, 2}}));
    // Transforms run parallel to placements: the same tile index, then the same place in the list.
    for (const auto& [tileIndex, tiles] : track.placements) {
        ASSERT_EQ(track.tileTransforms.at(tileIndex).size(), tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i)
            EXPECT_EQ(track.tileTransforms.at(tileIndex)[i], tileTransform(tiles[i]));
    }
    // The corner turned once covers three cells: its anchor (3, -2), then (4, -2) and (4, -3). The
    // probes are cell centres, so 35 stands for the cell from 30 to 40.
    EXPECT_EQ(track.cellAt(35, -15), Road);
    EXPECT_EQ(track.cellAt(45, -15), Road);
    EXPECT_EQ(track.cellAt(45, -25), Road);
    EXPECT_EQ(track.cellAt(5, 5), Blocked);
    EXPECT_EQ(track.cellAt(15, 5), Blocked);
    EXPECT_EQ(track.cellAt(55, 55), Road);
    EXPECT_EQ(track.cellAt(25, 5), Empty);
    // A position off the grid reads as Empty.
    EXPECT_EQ(track.cellAt(900, 0), Empty);
    EXPECT_EQ(track.selectedTile, 0);
    EXPECT_TRUE(track.editorActive);
}

TEST(Track, ExtremeCoordinatesAndRotationsLoadDrawAndMarkOnlyTheGrid)
{
    // 1e39 and 1e300 are more than a float can hold, and 1e30 is far beyond an int, so turning
    // such numbers into a cell index unchecked would be undefined behaviour.
    TrackGame game(threeTiles, R"({"objects": [
        {"name": "roadCornerLarge", "positions": [[1e39, 0, 0, 1], [-1e30, 0, 1e30, 2], [1e300, -1e300, 0, -1e40],
                                                  [3, 0, 3, 1e30], [4, 0, 4, -7], [49, 0, 0, 0], [0, 0, -51, 3]]}
    ]})");
    Track& track = *game.track;
    // Tiles off the grid stay placed; only their marks are left out.
    ASSERT_EQ(track.placements.at(1).size(), 7u);
    // A cell's index is (x + 50) * gridSide + (z + 50), counted in cells: [3, 0, 3] gives 53 *
    // gridSide + 53. The corner at [0, 0, -51] with rotation 3 has its anchor off the grid, yet
    // its cell at x -1, z -50 still lands on 49 * gridSide + 0.
    Grid expected{};
    expected[53 * gridSide + 53] = Road; // rotation 1e30: anchor only
    expected[54 * gridSide + 54] = Road; // rotation -7: anchor only
    expected[99 * gridSide + 50] = Road; // the corner's other cells fall off the grid
    expected[99 * gridSide + 51] = Road;
    expected[49 * gridSide + 0] = Road;  // the only cell of the turned corner at z = -510 on the grid
    EXPECT_EQ(track.grid, expected);
    // Drawn without culling, every placed tile counts, with the preview, the cart and its sushi; culled, no more.
    int placed = 0;
    for (const auto& [tileIndex, tiles] : track.placements)
        placed += static_cast<int>(tiles.size());
    game.driver->frames(1);
    EXPECT_EQ(objects.renderer->renderedModels, placed + 3);
    RenderSettings |= switchBit(RenderSwitch::frustumCulling);
    game.driver->frames(2);
    EXPECT_LE(objects.renderer->renderedModels, placed + 3);
    EXPECT_GE(objects.renderer->renderedModels, 2);
    // The switches are global, so the bit is cleared again once this test is done with it. The
    // checks above are EXPECTs, which do not leave the test early and so cannot skip this line.
    RenderSettings &= ~switchBit(RenderSwitch::frustumCulling);
}

TEST(Track, UnknownNamesBesideFirstTilePiecesKeepThemAllAndWarnOncePerName)
{
    testing::internal::CaptureStderr();
    TrackGame game(threeTiles, R"({"objects": [
        {"name": "roadStraight", "positions": [[1, 0, 1], [2, 0, 2]]},
        {"name": "volcano", "positions": [[5, 0, 5], [6, 0, 6]]},
        {"name": "pits", "positions": [[8, 0, 8]]},
        {"name": "volcano", "positions": [[7, 0, 7]]},
        {"name": "roadStraight", "positions": [[3, 0, 3]]}
    ]})");
    const std::string err = testing::internal::GetCapturedStderr();
    // Both volcano entries count towards one warning, 2 + 1 = 3 tiles, so the total has to be
    // known before the line is printed.
    EXPECT_EQ(err, "Warning: level Assets/level.json names the unknown tile \"volcano\"; its 3 tiles are placed as "
                   "roadStraight\n");
    const Track& track = *game.track;
    // Replaced tiles join the real roadStraight pieces in the order of the level file: 10 and 20,
    // then the volcanoes at 50, 60 and 70, then 30.
    EXPECT_EQ(track.placements.at(0), (std::vector<TilePlacement>{
                                          {10, 0, 10, 0}, {20, 0, 20, 0}, {50, 0, 50, 0}, {60, 0, 60, 0},
                                          {70, 0, 70, 0}, {30, 0, 30, 0}}));
    EXPECT_EQ(track.tileTransforms.at(0).size(), 6u);
    for (float x : {15.0f, 25.0f, 35.0f, 55.0f, 65.0f, 75.0f})
        EXPECT_EQ(track.cellAt(x, x), Road) << x;
}

// Many unknown names: the first five are named, the rest counted in one line.
TEST(Track, ManyUnknownNamesWarnFiveByNameAndCountTheRest)
{
    // Hides the global of the same name within this test. Nine names are built, odd0 to odd8, the
    // last with two tiles: the first five get a line each, the other four hold 1 + 1 + 1 + 2 = 5
    // tiles.
    std::string objects;
    for (int i = 0; i < 9; ++i)
        objects += std::string(i ? ", " : "") + R"({"name": "odd)" + std::to_string(i) + R"(", "positions": [)" +
                   (i == 8 ? "[1, 0, 1], [2, 0, 2]" : "[3, 0, 3]") + "]}";
    testing::internal::CaptureStderr();
    TrackGame game(threeTiles, R"({"objects": [)" + objects + "]}");
    const std::string err = testing::internal::GetCapturedStderr();
    std::string expected;
    for (int i = 0; i < 5; ++i)
        expected += "Warning: level Assets/level.json names the unknown tile \"odd" + std::to_string(i) +
                    "\"; its 1 tile is placed as roadStraight\n";
    expected += "Warning: level Assets/level.json names 4 more unknown tiles; their 5 tiles are placed as roadStraight\n";
    EXPECT_EQ(err, expected);
    // Eight of the tiles share the cell [3, 0, 3]. Loading keeps duplicates, so 8 + 2 = 10 remain.
    EXPECT_EQ(game.track->placements.at(0).size(), 10u);
}

TEST(Track, TilesNamedOutsideTheCatalogueAreSavedAsTileZero)
{
    TrackGame game(threeTiles, R"({"objects": [{"name": "volcano", "positions": [[2, 0, 3, 1]]}]})");
    game.driver->hold(keyL);
    game.editorStep();
    // The unknown name does not survive a save. Positions go back to cells, 20 becoming 2.0, and
    // the rotation is written as the fourth number.
    EXPECT_EQ(game.dir.read("Assets/level_new.json"),
              "{\n\t\"objects\" : \n\t[\n\t\t{\n\t\t\t\"name\" : \"roadStraight\",\n\t\t\t\"positions\" : \n"
              "\t\t\t[\n\t\t\t\t[ 2.0, 0.0, 3.0, 1.0 ]\n\t\t\t]\n\t\t}\n\t]\n}\n");
}

TEST(TrackEditor, RotateThenPlaceInOneFrame)
{
    TrackGame game(threeTiles, emptyLevel);
    // A step places at the cell already stored, so that cell has to be picked first. Both clicks
    // then wait for one update, in which the turn counts before the placing: the tile gets
    // rotation 1, not 0.
    const TilePlacement cell = pickAt(game, 640, 400);
    game.driver->click(rightButton);
    game.driver->click(leftButton);
    testing::internal::CaptureStdout();
    (*game.track).update();
    const std::string out = testing::internal::GetCapturedStdout();
    const TilePlacement placed{cell.x, 0, cell.z, 1};
    EXPECT_EQ((*game.track).placements.at(0), std::vector<TilePlacement>{placed});
    EXPECT_EQ((*game.track).tileTransforms.at(0), std::vector<glm::mat4>{tileTransform(placed)});
    std::ostringstream line;
    printPlacing(line, "roadStraight", placed);
    EXPECT_EQ(out, line.str());

    // Four turns come back to 0; several presses before one step act once.
    for (float expected : {2.0f, 3.0f, 0.0f}) {
        game.driver->click(rightButton);
        game.driver->click(rightButton);
        (*game.track).update();
        EXPECT_EQ((*game.track).cursorCell.rotation, expected);
    }
    EXPECT_EQ((*game.track).placements.at(0).size(), 1u);
}

TEST(TrackEditor, PlacesAtTheCellPickedInThePreviousFrame)
{
    TrackGame game(threeTiles, emptyLevel);
    const TilePlacement first = pickAt(game, 300, 500);
    game.driver->setCursor(1000, 300);
    // The cursor move and the click arrive in the same step, and the tile still goes to the old
    // cell because update places before it picks. Picking first would put it under the new cursor
    // position.
    game.driver->click(leftButton);
    (*game.track).update();
    EXPECT_EQ((*game.track).placements.at(0), std::vector<TilePlacement>{first});
    const TilePlacement second = (*game.track).cursorCell;
    EXPECT_NE(second, first);
    EXPECT_EQ(second, pickAt(game, 1000, 300));
}

TEST(TrackEditor, ScrollNotchesWrapAndFractionsAreDropped)
{
    TrackGame game(threeTiles, emptyLevel);
    Track& track = (*game.track);
    // Each step starts from the tile the one before left selected, so their order matters. With
    // three tiles, 0 - 1 wraps to 2 and 2 + 2 = 4 wraps to 1. The fractions 0.4 and 0.7 would make
    // a whole notch if remainders were kept. -3.5 is cut towards zero to -3, a full round, and 2 +
    // 7 = 9 comes back to 0.
    const struct {
        std::vector<double> notches; // scrolled between two steps
        int selected;                // after the step
    } steps[] = {
        {{-1}, 2},       // down from 0 wraps to the last tile
        {{1, 1}, 1},     // two up from 2
        {{0.4}, 1},      // less than a notch does nothing ...
        {{0.7}, 1},      // ... and is not kept for the next step
        {{1.5}, 2},      // one whole notch
        {{-0.5, -3}, 2}, // -3.5 is three down
        {{7}, 0},        // more than a round
    };
    for (const auto& step : steps) {
        for (double notch : step.notches)
            game.driver->scroll(notch);
        track.update();
        EXPECT_EQ(track.selectedTile, step.selected);
        // The accumulator is cleared outright, not just reduced by the whole notches taken, so an
        // exact comparison works.
        EXPECT_EQ(editorInput.scrollAccumulator, 0.0f);
    }
    // The last step ended on tile 0, so the new tile is listed under that index.
    game.driver->click(leftButton);
    track.update();
    EXPECT_EQ(track.placements.at(0).size(), 1u);
}

TEST(TrackEditor, HoldingLSavesOnceAndPressingAgainSavesAgain)
{
    TrackGame game(threeTiles, emptyLevel);
    Track& track = (*game.track);
    const std::string saved = "Assets/level_new.json";
    // Without a file beforehand, what is read below must come from this test's own save.
    ASSERT_FALSE(std::filesystem::exists(saved));
    game.driver->hold(keyL);
    game.editorStep();
    EXPECT_EQ(game.dir.read(saved), "{\n\t\"objects\" : []\n}\n");

    // The new tile makes an unwanted second save visible: the file would no longer hold an empty
    // list.
    game.driver->click(leftButton);
    game.editorStep(); // L still held: placed, not saved
    EXPECT_EQ(track.placements.at(0).size(), 1u);
    EXPECT_EQ(game.dir.read(saved), "{\n\t\"objects\" : []\n}\n");

    // One step has to see the key up before holding it counts as a new press.
    game.driver->release(keyL);
    game.editorStep();
    game.driver->hold(keyL);
    game.editorStep();
    EXPECT_NE(game.dir.read(saved).find("\"roadStraight\""), std::string::npos);
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

TEST(TrackEditor, RequestsWaitWhileTheEditorIsInactive)
{
    TrackGame game(threeTiles, emptyLevel);
    Track& track = (*game.track);
    const TilePlacement before = pickAt(game, 640, 400);
    // Input given while the editor is inactive is neither carried out nor dropped: the turn, the
    // placing, the scroll and the save all wait, and the cursor cell stays put although the cursor
    // moves.
    track.editorActive = false;
    game.driver->setCursor(100, 700);
    game.driver->click(rightButton);
    game.driver->click(leftButton);
    game.driver->scroll(1);
    game.driver->hold(keyL);
    game.editorStep();
    EXPECT_TRUE(track.placements.empty());
    EXPECT_EQ(track.cursorCell, before);
    EXPECT_FALSE(std::filesystem::exists("Assets/level_new.json"));

    track.editorActive = true;
    game.editorStep();
    // Placed at the cell kept from before, turned, before this step's picking moved the cursor.
    EXPECT_EQ(track.placements.at(0), (std::vector<TilePlacement>{{before.x, 0, before.z, 1}}));
    // The tile went in under index 0 while the selection ended at 1, so within a step placing
    // comes before scrolling.
    EXPECT_EQ(track.selectedTile, 1);
    EXPECT_TRUE(std::filesystem::exists("Assets/level_new.json"));
    EXPECT_NE(track.cursorCell.x, before.x);
}

TEST(TrackEditor, ZeroSizedCameraKeepsTheCursorCell)
{
    TrackGame game(threeTiles, emptyLevel);
    Track& track = (*game.track);
    const TilePlacement before = pickAt(game, 640, 400);
    vondo::scene::Camera& camera = *objects.overviewCamera;
    // The zero sizes below test the picking only if the track uses this very camera.
    ASSERT_EQ(track.camera, &camera);
    camera.width = 0;
    EXPECT_EQ(pickAt(game, 100, 700), before);
    // The width is put back so that the second check has the height alone at zero.
    camera.width = 1280;
    camera.height = 0;
    EXPECT_EQ(pickAt(game, 100, 700), before);
}

TEST(TrackEditor, SavedLevelReadsBackThroughTheCatalogueIdentical)
{
    TrackGame game(threeTiles, R"({"objects": [{"name": "pits", "positions": [[-3, 0, 2, 3]]}]})");
    Track& track = (*game.track);
    // Tile and rotation carry over from edit to edit. Starting at tile 0, rotation 0, the edits
    // place (0, 1), (1, 1), (2, 3), (0, 3) and (2, 0) as tile and rotation; in the last, 3 + 1
    // turns wrap to 0.
    const struct {
        double x, y;
        int rightClicks, scrolls;
    } edits[] = {{640, 400, 1, 0}, {200, 600, 0, 1}, {1100, 200, 2, 1}, {640, 400, 0, 1}, {700, 420, 1, 2}};
    for (const auto& edit : edits) {
        pickAt(game, edit.x, edit.y);
        for (int i = 0; i < edit.scrolls; ++i)
            game.driver->scroll(1);
        // Scrolling needs a step of its own before the left click, because a step places with the
        // selection it started with.
        track.update();
        for (int i = 0; i < edit.rightClicks; ++i) {
            // One update per click, since several presses before a step turn the tile only once.
            game.driver->click(rightButton);
            track.update();
        }
        game.driver->click(leftButton);
        track.update();
    }
    game.driver->hold(keyL);
    game.editorStep();

    // Makes the saved file the catalogue's level, so the second Track loads what the first one
    // saved.
    game.writeCatalogue(threeTiles, "level_new.json");
    Track reread(game.driver->window, track.camera);
    // The comparison is exact and includes the order within a tile, so positions must survive the
    // way from units to cells and back.
    EXPECT_EQ(reread.placements, track.placements);
    EXPECT_EQ(reread.grid, track.grid);
}

TEST(TrackEditor, FailedSaveKeepsWhatStoodThereAndLeavesNoTemporaryFile)
{
    TrackGame game(threeTiles, emptyLevel);
    // A file below this path makes level_new.json a directory, which a plain file cannot replace.
    // The reason in the expected message is the system's own error text.
    game.dir.write("Assets/level_new.json/previous", "previous level\n"); // the level cannot be replaced
    game.driver->click(leftButton);
    game.driver->hold(keyL);
    testing::internal::CaptureStderr();
    game.editorStep();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Failed to save level Assets/level_new.json: Is a directory\n");
    EXPECT_EQ(game.dir.read("Assets/level_new.json/previous"), "previous level\n");
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
}

// Whatever stands at a temporary name the save might once have used (here a
// link to the catalogue) is left alone, and so is what it points to.
TEST(TrackEditor, SaveNeverWritesThroughALinkBesideTheLevel)
{
    TrackGame game(threeTiles, emptyLevel);
    const std::string catalogue = game.dir.read("Assets/tracks.json");
    // A relative target is resolved from the link's own directory, so this leads to
    // Assets/tracks.json. Opening the link for writing would overwrite the catalogue.
    std::filesystem::create_symlink("tracks.json", "Assets/level_new.json.tmp");
    game.driver->click(leftButton);
    game.driver->hold(keyL);
    game.editorStep();

    EXPECT_TRUE(std::filesystem::is_symlink("Assets/level_new.json.tmp"));
    EXPECT_EQ(std::filesystem::read_symlink("Assets/level_new.json.tmp"), "tracks.json");
    EXPECT_EQ(game.dir.read("Assets/tracks.json"), catalogue);
    // Had the link itself been renamed onto the level, a link would stand here instead of a file.
    EXPECT_FALSE(std::filesystem::is_symlink("Assets/level_new.json"));
    EXPECT_NE(game.dir.read("Assets/level_new.json").find("\"roadStraight\""), std::string::npos);
    // A temporary file created with owner-only rights would bring them along when renamed into
    // place.
    EXPECT_EQ(std::filesystem::status("Assets/level_new.json").permissions(),
              std::filesystem::status("Assets/tracks.json").permissions()); // as any file the game's user writes
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{"level_new.json.tmp"});
}

TEST(TrackEditor, EmptyCatalogueLeavesTheEditorInert)
{
    TrackGame game("[]", emptyLevel);
    Track& track = (*game.track);
    pickAt(game, 640, 400);
    game.driver->click(leftButton);
    game.driver->click(rightButton);
    // With no tiles there is no count to wrap around, and a modulo by zero would be undefined, so
    // the selection must stay 0. Turning needs no tile and still goes to 1.
    game.driver->scroll(3);
    game.driver->hold(keyL);
    game.editorStep();
    EXPECT_TRUE(track.placements.empty());
    EXPECT_EQ(track.selectedTile, 0);
    EXPECT_EQ(track.cursorCell.rotation, 1.0f);
    EXPECT_EQ(game.dir.read("Assets/level_new.json"), "{\n\t\"objects\" : []\n}\n");

    DrawList list;
    const Frustum frustum = editorFrustum();
    track.drawItems(list, frustum, false, false);
    track.drawItems(list, frustum, true, true);
    std::vector<DrawItem> casters;
    // The editor is active here, so a preview is due, but there is no selected tile to look up.
    track.previewCasters(casters);
    track.placedCasters(casters, nullptr);
    track.placedCasters(casters, &frustum);
    EXPECT_EQ(list.models, 0);
    EXPECT_TRUE(list.items.empty());
    EXPECT_TRUE(casters.empty());
    // The frame still draws the cart and its sushi, and nothing of the track.
    game.driver->frames(2);
    EXPECT_EQ(objects.renderer->renderedModels, 2);
}

TEST(TrackDraw, PreviewOnlyWhileTheEditorIsActiveAndCullingUsesOneOfFourBoxes)
{
    // Rotations from a level: fractional, beyond 3, negative, huge; one tile far behind the camera.
    TrackGame game(threeTiles, R"({"objects": [
        {"name": "roadStraight", "positions": [[0, 0, 2, 1.5], [1, 0, 2, 7], [-1, 0, 2, -1], [0, 0, 3, 1e30]]},
        {"name": "pits", "positions": [[0, 0, -40]]}
    ]})");
    Track& track = (*game.track);
    // Five tiles are placed. An active editor adds the preview, 5 + 1 = 6. Culling takes away the
    // pits at z = -400, which leaves 5 with the preview and 4 without.
    const struct {
        bool editorActive, culled;
        int models;
    } cases[] = {{true, false, 6}, {false, false, 5}, {true, true, 5}, {false, true, 4}};
    for (const auto& c : cases) {
        track.editorActive = c.editorActive;
        const Frustum frustum = editorFrustum();
        DrawList every, seen;
        track.drawItems(every, frustum, c.culled, false);
        EXPECT_EQ(every.models, c.models) << c.editorActive << " " << c.culled;
        // Leaving out what cannot show keeps the statistics; only the pits behind the camera go.
        track.drawItems(seen, frustum, c.culled, true);
        EXPECT_EQ(seen.models, c.models) << c.editorActive << " " << c.culled;
        // Without culling, the full list still holds the meshes of the pits and the shortened one
        // does not, so their number is added before comparing. With culling both lists lack them
        // already.
        EXPECT_EQ(seen.items.size() + (c.culled ? 0 : track.tileModels[2].meshes.size()), every.items.size());
    }
}

} // namespace
