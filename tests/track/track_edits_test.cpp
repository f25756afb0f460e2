// Removing, undoing and redoing tiles on a track of our own, headless: the
// tile lists, the grid, the console lines and the history after each edit.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "tests/track/editor_fixture.h"

namespace {

using namespace editing;

struct CodeAt {
    float x, z; // a point in the cell, metres
    int code;
};

// gtest allows one stdout capture at a time, so the action must not start one itself, and this
// cannot be called between a CaptureStdout and its GetCapturedStdout.
std::string captured(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

TEST(TrackEdits, RemoveTakesTheNewestTileOnTheHoveredCellAndUncoversWhatLayBeneath)
{
    // CornerLarger covers five cells in a staircase: (0, 0), (0, 1), (1, 1), (1, 2) and (2, 2). At
    // rotation 2 the last becomes (-2, -2), which spans -20 to -10 m, so the point (-15, -15) hits
    // it. Where three tiles stand in a row, the bridge is the newest of them but lies one cell
    // further on, so the straight goes: only tiles that cover the hovered cell compete.
    const struct Case {
        const char* what;
        std::vector<Tile> placed; // in placing order
        float x, z;               // the hovered point
        std::string line;         // "" when nothing is removed
        std::vector<Tile> left;   // in placing order
        std::vector<CodeAt> codes;
    } cases[] = {
        {"a road on a bridge: the deck again",
         {{Bridge, 0, 0}, {Straight, 0, 0}}, 5, 5, "removing: roadStraight @ 0,0, 0R\n",
         {{Bridge, 0, 0}}, {{5, 5, BridgeDeck}}},
        {"a large corner: its five cells as they were beneath it",
         {{Straight, 0, 0}, {Bridge, 10, 10}, {Straight, 20, 20}, {CornerLarger, 0, 0}}, 15, 25,
         "removing: roadCornerLarger @ 0,0, 0R\n",
         {{Straight, 0, 0}, {Bridge, 10, 10}, {Straight, 20, 20}},
         {{5, 5, Road}, {5, 15, Empty}, {15, 15, BridgeDeck}, {15, 25, Empty}, {25, 25, Road}}},
        {"a turned large corner, hovered on its far cell",
         {{CornerLarger, 0, 0, 2}}, -15, -15, "removing: roadCornerLarger @ 0,0, 2R\n", {}, {{5, 5, Empty}}},
        {"a tree on a road: the tree goes first, though it marks nothing",
         {{Straight, 0, 0}, {Tree, 0, 0}}, 5, 5, "removing: treePine @ 0,0, 0R\n", {{Straight, 0, 0}},
         {{5, 5, Road}}},
        {"pits on a road: the road again",
         {{Straight, 0, 0}, {Pits, 0, 0}}, 5, 5, "removing: pitsGarage @ 0,0, 0R\n", {{Straight, 0, 0}},
         {{5, 5, Road}}},
        {"a ramp over a deck, hovered at its foot: the deck shows again",
         {{Bridge, 0, 10}, {Ramp, 0, 0}}, 5, 5, "removing: roadRampLongWall @ 0,0, 0R\n", {{Bridge, 0, 10}},
         {{5, 5, Empty}, {5, 15, BridgeDeck}}},
        {"the newest of two tiles that only share the hovered cell",
         {{Ramp, 0, -10}, {Straight, 0, 0}, {Bridge, 0, 10}}, 5, 5, "removing: roadStraight @ 0,0, 0R\n",
         {{Ramp, 0, -10}, {Bridge, 0, 10}}, {{5, -5, RampLow}, {5, 5, RampHigh}, {5, 15, BridgeDeck}}},
        {"a tile off the grid", {{Straight, 600, 0}}, 605, 5, "removing: roadStraight @ 600,0, 0R\n", {}, {}},
        {"the cell beside a tile: nothing", {{Straight, 0, 0}}, 15, 5, "", {{Straight, 0, 0}}, {{5, 5, Road}}},
        {"an empty track: nothing", {}, 5, 5, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorTrack editor;
        // Swallows the lines that placing prints, so that the capture below holds the removal's
        // line alone.
        captured([&] { editor.placeAll(c.placed); });
        Track& track = editor.track;
        const size_t editsBefore = track.history.done.size();

        bool removed = false;
        EXPECT_EQ(captured([&] { removed = track.removeTileAt(c.x, c.z); }), c.line);
        EXPECT_EQ(removed, !c.line.empty());
        EXPECT_EQ(nonEmpty(track.placements), groupedByKind(c.left));
        // Entry i of a kind's transforms belongs to entry i of its placements, so a removal has to
        // erase the same index from both. The sizes are asserted first because the inner loop
        // indexes both lists.
        for (const auto& [kind, tiles] : track.placements) {
            ASSERT_EQ(track.tileTransforms[kind].size(), tiles.size());
            for (size_t i = 0; i < tiles.size(); ++i)
                EXPECT_EQ(track.tileTransforms[kind][i], tileTransform(tiles[i]));
        }
        EXPECT_EQ(track.grid, markedInOrder(track, c.left));
        for (const CodeAt& at : c.codes)
            EXPECT_EQ(track.cellAt(at.x, at.z), at.code) << "at " << at.x << ", " << at.z;
        // A removal is itself an edit that can be undone and adds one entry; a miss adds none.
        EXPECT_EQ(track.history.done.size(), editsBefore + (removed ? 1 : 0));
    }
}

// One script of edits; after each step the line printed, what is left and the grid.
TEST(TrackEdits, UndoAndRedoTakeBackAndRepeatPlacesAndRemovesWithTheirLines)
{
    EditorTrack editor;
    Track& track = editor.track;
    const Tile bridge{Bridge, 0, 0}, road{Straight, 0, 0}, corner{CornerLarger, 0, 0};
    // The steps share one track and each starts from what the one before left, so their order
    // matters. Undoing a remove prints a placing line, and undoing a place prints a removing line.
    // With the bridge down, neither the road nor the corner changes the code at the anchor: the
    // deck's code stays.
    const struct Step {
        const char* what;
        std::function<bool()> act; // false: nothing to do
        bool acts;
        std::string line;
        std::vector<Tile> left;
        int codeAtAnchor;
        // Expected after the step. Placing a new tile makes it false, while a remove that finds no
        // tile leaves it as it was, which the last step shows.
        bool redoPossible;
    } steps[] = {
        {"place a bridge", [&] { editor.place(bridge); return true; }, true, "placing: roadBridge @ 0,0, 0R\n",
         {bridge}, BridgeDeck, false},
        {"place a road on it", [&] { editor.place(road); return true; }, true, "placing: roadStraight @ 0,0, 0R\n",
         {bridge, road}, BridgeDeck, false},
        {"remove the road", [&] { return track.removeTileAt(5, 5); }, true, "removing: roadStraight @ 0,0, 0R\n",
         {bridge}, BridgeDeck, false},
        {"undo the remove", [&] { return track.undo(); }, true, "placing: roadStraight @ 0,0, 0R\n",
         {bridge, road}, BridgeDeck, true},
        {"redo the remove", [&] { return track.redo(); }, true, "removing: roadStraight @ 0,0, 0R\n",
         {bridge}, BridgeDeck, false},
        {"nothing left to redo", [&] { return track.redo(); }, false, "", {bridge}, BridgeDeck, false},
        {"undo the remove again", [&] { return track.undo(); }, true, "placing: roadStraight @ 0,0, 0R\n",
         {bridge, road}, BridgeDeck, true},
        {"undo placing the road", [&] { return track.undo(); }, true, "removing: roadStraight @ 0,0, 0R\n",
         {bridge}, BridgeDeck, true},
        {"undo placing the bridge", [&] { return track.undo(); }, true, "removing: roadBridge @ 0,0, 0R\n", {},
         Empty, true},
        {"nothing left to undo", [&] { return track.undo(); }, false, "", {}, Empty, true},
        {"redo placing the bridge", [&] { return track.redo(); }, true, "placing: roadBridge @ 0,0, 0R\n",
         {bridge}, BridgeDeck, true},
        {"a new edit drops the rest", [&] { editor.place(corner); return true; }, true,
         "placing: roadCornerLarger @ 0,0, 0R\n", {bridge, corner}, BridgeDeck, false},
        {"so redo has nothing", [&] { return track.redo(); }, false, "", {bridge, corner}, BridgeDeck, false},
        {"removing on an empty cell is no edit", [&] { return track.removeTileAt(-15, 5); }, false, "",
         {bridge, corner}, BridgeDeck, false},
        {"undo the corner", [&] { return track.undo(); }, true, "removing: roadCornerLarger @ 0,0, 0R\n",
         {bridge}, BridgeDeck, true},
        {"removing on an empty cell keeps the redo", [&] { return track.removeTileAt(-15, 5); }, false, "",
         {bridge}, BridgeDeck, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        bool acted = false;
        EXPECT_EQ(captured([&] { acted = step.act(); }), step.line);
        EXPECT_EQ(acted, step.acts);
        EXPECT_EQ(nonEmpty(track.placements), groupedByKind(step.left));
        EXPECT_EQ(track.grid, markedInOrder(track, step.left));
        EXPECT_EQ(track.cellAt(5, 5), step.codeAtAnchor);
        EXPECT_EQ(!track.history.undone.empty(), step.redoPossible);
    }
}

TEST(TrackEdits, UndoingARemovePutsTheTileBackInItsPlaceWithTheGridAsBefore)
{
    EditorTrack editor;
    Track& track = editor.track;
    testing::internal::CaptureStdout();
    // Three ramps of one kind whose halves overlap: the order in their list decides the codes.
    editor.place({{Ramp, 0, 0, 0}, {Ramp, 0, 10, 2}, {Ramp, 0, 20, 2}, {Bridge, 10, 0}});
    // These three are copies, not references, since the track changes below.
    const Placements placements = track.placements;
    const auto transforms = track.tileTransforms;
    const Grid grid = track.grid;

    // All three ramps cover cell (0, 1), which holds this point: the first two stretch over z from
    // 0 to 20, and the third, turned by 2, over z from 10 to 30.
    ASSERT_TRUE(track.removeTileAt(5, 15)); // the newest ramp on that cell: the one anchored at (0, 20)
    EXPECT_EQ(track.placements.at(Ramp), (std::vector<TilePlacement>{{0, 0, 0, 0}, {0, 0, 10, 2}}));
    EXPECT_NE(track.grid, grid);
    ASSERT_TRUE(track.undo());
    EXPECT_EQ(track.placements, placements);
    EXPECT_EQ(track.tileTransforms, transforms);
    EXPECT_EQ(track.grid, grid);

    // This ramp sits in the middle of its list, so the undo must put it back at index 1. Appending
    // it would leave the anchors in the order 0, 20, 10, and the comparison of placements below
    // would fail.
    ASSERT_TRUE(track.removeTileAt(5, 5)); // now the ramp anchored at (0, 10), whose high half is there
    EXPECT_EQ(track.placements.at(Ramp), (std::vector<TilePlacement>{{0, 0, 0, 0}, {0, 0, 20, 2}}));
    ASSERT_TRUE(track.undo());
    EXPECT_EQ(track.placements, placements);
    EXPECT_EQ(track.grid, grid);
    testing::internal::GetCapturedStdout();
}

// Random edits against a plain model of the level: a stack of whole levels,
// each a list of tiles in placing order.
TEST(TrackEdits, AfterAnySequenceOfEditsTheGridIsTheRemainingTilesMarkedInPlacingOrder)
{
    // The seeds are fixed and the C++ standard defines the output of mt19937, so a failing step
    // can be repeated.
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        // Gives 0 to count - 1. A plain remainder yields the same numbers with every standard
        // library, which the standard distributions do not promise.
        auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
        EditorTrack editor;
        Track& track = editor.track;
        // levels[now] is the current level; undo reaches the levels before it and redo those after
        // it. The stack starts with the empty track, so now = 0 means there is nothing to undo.
        std::vector<std::vector<Tile>> levels{{}};
        size_t now = 0;

        testing::internal::CaptureStdout();
        for (int step = 0; step < 300; ++step) {
            const std::vector<Tile> before = levels[now];
            std::vector<Tile> after = before;
            // Of the 20 values 8 place, 5 remove, 4 undo and 3 redo, so edits outnumber undos and
            // the history tends to grow.
            const int action = pick(20);
            // Within a 3 x 3 cell patch, so that tiles pile up.
            const float x = 10.0f * (pick(3) - 1) + 5.0f, z = 10.0f * (pick(3) - 1) + 5.0f;
            if (action < 8) {
                // The anchor is the cell's low corner, 5 m below its centre in x and z. Braced
                // initialisers are evaluated left to right, so the kind is drawn before the
                // rotation whatever the compiler.
                const Tile tile{pick(6), x - 5.0f, z - 5.0f, static_cast<float>(pick(4))};
                editor.place(tile);
                after.push_back(tile);
            } else if (action < 13) {
                const bool removed = track.removeTileAt(x, z);
                // Searches from the newest tile back. Testing i before lowering it lets the
                // unsigned index reach 0 and then stop: with three tiles it visits 2, 1, 0.
                for (size_t i = after.size(); i-- > 0;)
                    if (tileCells(track.tileModels[after[i].kind].getName(), after[i].placement())
                            .contains(cellNumber(x, z))) {
                        after.erase(after.begin() + static_cast<std::ptrdiff_t>(i));
                        break;
                    }
                ASSERT_EQ(removed, after.size() != before.size());
            } else if (action < 17) {
                ASSERT_EQ(track.undo(), now > 0);
                now = now > 0 ? now - 1 : 0;
            } else {
                ASSERT_EQ(track.redo(), now + 1 < levels.size());
                now = std::min(now + 1, levels.size() - 1);
            }
            if (action < 13 && after != before) {
                // A new edit drops the levels that redo could have reached. With four levels and
                // now at 1, two stay, the new one becomes levels[2] and now becomes 2.
                levels.resize(now + 1);
                levels.push_back(after);
                now += 1;
            }
            const std::vector<Tile>& level = levels[now];
            ASSERT_EQ(nonEmpty(track.placements), groupedByKind(level)) << "step " << step;
            ASSERT_EQ(track.grid, markedInOrder(track, level)) << "step " << step;
            // Nothing is saved in this test, so the starting level counts as the saved state, and
            // undoing back to it must clear the unsaved mark again.
            ASSERT_EQ(track.history.unsaved(), now != 0) << "step " << step;
        }
        testing::internal::GetCapturedStdout();
    }
}

TEST(PreviewWarning, OnACellAPlacedTileStandsOnOrOffTheGrid)
{
    // The grid spans -500 to 500 m in x and z. A CornerLarger at x = 480 reaches two cells on, to
    // 500, just outside; turned by 2 at -490 it reaches -510. Anchored at (0, 0) it covers the
    // cell at (20, 20) but not the one at (20, 0), so only a road on the former makes it warn.
    const struct Case {
        const char* what;
        std::vector<Tile> placed;
        Tile preview;
        bool warns;
    } cases[] = {
        {"grass", {}, {Straight, 0, 0}, false},
        {"on a road", {{Straight, 0, 0}}, {Straight, 0, 0}, true},
        {"beside a road", {{Straight, 0, 0}}, {Straight, 10, 0}, false},
        {"a corner whose far cell lies on a road", {{Straight, 20, 20}}, {CornerLarger, 0, 0}, true},
        {"a corner whose cells all miss the road", {{Straight, 20, 0}}, {CornerLarger, 0, 0}, false},
        {"on a tree, which marks nothing", {{Tree, 0, 0}}, {Straight, 0, 0}, true},
        {"a tree on a ramp's high half", {{Ramp, 0, 0}}, {Tree, 0, 10}, true},
        {"on pits", {{Pits, -10, -10}}, {Bridge, -10, -10}, true},
        {"far from every tile", {{Straight, 200, 200}, {Bridge, -300, 40}}, {Straight, 0, 0}, false},
        {"the grid's last cell", {}, {Straight, 490, 490}, false},
        {"the grid's first cell", {}, {Straight, -500, -500}, false},
        {"a corner reaching past the grid's edge", {}, {CornerLarger, 480, 0}, true},
        {"a turned corner reaching past the other edge", {}, {CornerLarger, -490, 0, 2}, true},
        {"wholly off the grid", {}, {Straight, 600, 0}, true},
        {"just off the grid", {}, {Straight, -510, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorTrack editor;
        captured([&] { editor.placeAll(c.placed); });
        // The preview is not a placed tile: its kind and its placement are two separate fields of
        // the track, and both must be set before asking.
        editor.track.selectedTile = c.preview.kind;
        editor.track.cursorCell = c.preview.placement();
        EXPECT_EQ(editor.track.previewOverlaps(), c.warns);
    }
}

TEST(PreviewWarning, NoneWithoutTileModels)
{
    Track track;
    // This spot is off the grid, where a straight warns once there are tile models, so the false
    // below comes from having none and not from the position.
    track.cursorCell = {600, 0, 0, 0};
    EXPECT_FALSE(track.previewOverlaps());
}

} // namespace
