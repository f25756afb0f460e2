// The editor's status line text and the preview's warning tint, headless.
#include <gtest/gtest.h>

#include "render/frustum.h"

#include <functional>

#include "tests/support/json_text.h"
#include "tests/track/editor_fixture.h"
#include "track/preview_tint.h"

namespace {

using namespace editing;

// The steps share one track and run in order, each going on from what the one before left, so a
// row cannot be moved or dropped without changing the texts after it. No tile exits are read here,
// which is why no text has a part about the circuit.
TEST(EditorStatus, TileRotationCellCountAndWhetherTheLevelIsSaved)
{
    EditorTrack editor;
    Track& track = editor.track;
    // Keeps whatever the edits print out of the test's output; the captured text is dropped at the
    // end.
    testing::internal::CaptureStdout();
    const struct Step {
        const char* what;
        std::function<void()> act;
        double now; // seconds on the game clock
        std::string text;
    } steps[] = {
        {"as loaded", [] {}, 0.0, "roadStraight @ 0,0, 0R | 0 tiles"},
        {"the cursor moved and turned", [&] { track.cursorCell = {30, 0, -20, 1}; }, 0.5,
         "roadStraight @ 30,-20, 1R | 0 tiles"},
        {"a tile placed", [&] { track.placeTile(); }, 1.0, "roadStraight @ 30,-20, 1R | 1 tile | unsaved changes"},
        {"another tile selected and placed", [&] { editor.place({Bridge, -10, 0, 3}); }, 2.0,
         "roadBridge @ -10,0, 3R | 2 tiles | unsaved changes"},
        {"saved",
         [&] {
             // Stands in for a save without writing a file: the present state is noted as the
             // saved one. Undo then moves away from it and "unsaved changes" appears; redo returns
             // to it and the words go.
             track.history.savedState = track.history.state();
             // Shown at 10.0, the notice is still there at 12.9 and gone at 13.0. While it lasts
             // it takes the place of "unsaved changes", as the failed save at 20.0 shows: those
             // words return only in the row at 23.5.
             track.notice.show("saved to level_new.json", 10.0);
         },
         10.0, "roadBridge @ -10,0, 3R | 2 tiles | saved to level_new.json"},
        {"still saved a moment later", [] {}, 12.9, "roadBridge @ -10,0, 3R | 2 tiles | saved to level_new.json"},
        {"three seconds on", [] {}, 13.0, "roadBridge @ -10,0, 3R | 2 tiles"},
        {"undone after saving", [&] { track.undo(); }, 14.0, "roadBridge @ -10,0, 3R | 1 tile | unsaved changes"},
        {"redone: as saved", [&] { track.redo(); }, 15.0, "roadBridge @ -10,0, 3R | 2 tiles"},
        {"a tile removed", [&] { track.removeTileAt(35, -15); }, 16.0,
         "roadBridge @ -10,0, 3R | 1 tile | unsaved changes"},
        {"a save that failed", [&] { track.notice.show("could not save level_new.json", 20.0); }, 20.0,
         "roadBridge @ -10,0, 3R | 1 tile | could not save level_new.json"},
        {"after the notice", [] {}, 23.5, "roadBridge @ -10,0, 3R | 1 tile | unsaved changes"},
    };
    // The table was built before any step ran; the lambdas hold references, so each acts on the
    // track as it is by then.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(editorStatusText(track, step.now), step.text);
    }
    testing::internal::GetCapturedStdout();
}

TEST(EditorStatus, WithoutTileModelsOnlyTheCount)
{
    // With no models there is no selected tile to name, so the cursor's position and rotation are
    // left out along with it.
    Track track;
    EXPECT_EQ(editorStatusText(track, 0.0), "0 tiles");
}

TEST(EditorStatus, TheTrackChecksThreeTextsExactly)
{
    // Fills in a result by hand, so the texts are tested without tracing any road; the defaults
    // let a row give only what its text uses.
    const auto found = [](CheckResult result, double lap = 0.0, RoadEnd end = {}) {
        TrackCheck check;
        check.result = result;
        check.lapLength = lap;
        check.openEnd = end;
        return check;
    };
    // The lap is rounded to the nearest metre: 411.5 gives 412 and 411.49 gives 411. An open end
    // shows its cell alone, without the edge or the height of 5.
    const struct Case {
        const char* what;
        TrackCheck check;
        std::string text;
    } cases[] = {
        {"nothing checked", found(CheckResult::Unchecked), ""},
        {"no start", found(CheckResult::NoStart), "no start line"},
        {"an open end west of the origin", found(CheckResult::OpenEnd, 0.0, {{-3, 12}, Edge::MinusX, 5.0f}),
         "open end at -3,12"},
        {"a lap half a metre past 411", found(CheckResult::Closed, 411.5), "circuit closed, lap 412 m"},
        {"a lap just under", found(CheckResult::Closed, 411.49), "circuit closed, lap 411 m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trackCheckText(c.check), c.text) << c.what;
}

// A straight and a start tile two cells long, both along +z at rotation 0.
const char* const straightAndStart = R"({"tiles": {
    "roadStraight": {"exits": [{"cell": [0, 0], "edge": "-z", "height": 0},
                               {"cell": [0, 0], "edge": "+z", "height": 0}],
                     "roads": [{"exits": [0, 1], "length": 10, "cells": [[0, 0]]}]},
    "roadStart": {"exits": [{"cell": [0, 0], "edge": "-z", "height": 0}, {"cell": [0, 1], "edge": "+z", "height": 0}],
                  "roads": [{"exits": [0, 1], "length": 20, "cells": [[0, 0], [0, 1]]}]}}})";

TEST(EditorStatus, TheTrackCheckFollowsTheTileCountAndEveryEdit)
{
    EditorTrack editor;
    Track& track = editor.track;
    Model start;
    // The fixture has no start tile, so one is appended after its six models and gets index 6, one
    // past Pits.
    start.name = "roadStart";
    track.tileModels.push_back(std::move(start));
    const int startKind = static_cast<int>(track.tileModels.size()) - 1;
    std::vector<std::string> names;
    // Taken after the start was added and in the order of the models, so that a name's position
    // here is its tile index.
    for (const Model& model : track.tileModels)
        names.push_back(model.name);
    std::string error;
    // Once the exits are read, the status text gains the part about the circuit.
    ASSERT_TRUE(readTileExits(parsed(straightAndStart), names, track.exits, error)) << error;

    testing::internal::CaptureStdout();
    // Cells are 10 m: the start at 0,0 fills cells 0,0 and 0,1, and the straight at z 20 lies in
    // cell 0,2. The road from the start therefore runs out at 0,2, and at 0,1 once the straight is
    // removed. Undo takes the start away and leaves the straight, hence "no start line". Nothing
    // is saved, so "unsaved changes" stays from the first edit on.
    const struct Step {
        const char* what;
        std::function<void()> act;
        std::string text;
    } steps[] = {
        {"nothing placed", [] {}, "roadStraight @ 0,0, 0R | 0 tiles | no start line"},
        {"a straight", [&] { editor.place({Straight, 0, 20}); },
         "roadStraight @ 0,20, 0R | 1 tile | no start line | unsaved changes"},
        {"the start below it", [&] { editor.place({startKind, 0, 0}); },
         "roadStart @ 0,0, 0R | 2 tiles | open end at 0,2 | unsaved changes"},
        {"undone", [&] { track.undo(); }, "roadStart @ 0,0, 0R | 1 tile | no start line | unsaved changes"},
        {"redone", [&] { track.redo(); }, "roadStart @ 0,0, 0R | 2 tiles | open end at 0,2 | unsaved changes"},
        {"the straight removed", [&] { track.removeTileAt(5, 25); },
         "roadStart @ 0,0, 0R | 1 tile | open end at 0,1 | unsaved changes"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The clock can stand at 0 because no step shows a notice.
        EXPECT_EQ(editorStatusText(track, 0.0), step.text);
    }
    testing::internal::GetCapturedStdout();
}

// The preview is drawn reddened while it overlaps a placed tile; the tile
// model, shared with the placed tiles, keeps its colours.
TEST(PreviewTint, OnlyThePreviewsItemsAreReddenedAndTheModelKeepsItsColours)
{
    // Chosen so that the tint shows in every channel checked: grey has too little red to pass 0.6
    // by itself, and white too much green and blue to stay under 0.4.
    const glm::vec4 grey(0.2f, 0.2f, 0.2f, 1.0f), seeThrough(1.0f, 1.0f, 1.0f, 0.5f);
    Track track;
    Model model;
    model.name = "roadStraight";
    // One mesh for each colour, so a drawn tile gives two items, in this order.
    for (const glm::vec4& colour : {grey, seeThrough}) {
        Mesh mesh;
        mesh.color = colour;
        model.meshes.push_back(mesh);
    }
    track.tileModels.push_back(std::move(model));

    DrawList apart;
    track.drawItems(apart, Frustum{}, false, false);
    // Nothing is placed yet, so both items are the preview's, and without an overlap they keep the
    // model's colours.
    ASSERT_EQ(apart.items.size(), 2u);
    EXPECT_EQ(apart.items[0].colour, grey);
    EXPECT_EQ(apart.items[1].colour, seeThrough);

    testing::internal::CaptureStdout();
    track.placeTile(); // under the preview: it now overlaps
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(track.previewOverlaps());
    DrawList overlapping;
    track.drawItems(overlapping, Frustum{}, false, false);
    ASSERT_EQ(overlapping.items.size(), 4u); // the preview first, then the placed tile
    // Items 0 and 1 are the preview's two meshes; 2 and 3 are the placed tile's and must stay as
    // they were.
    for (int i = 0; i < 2; ++i) {
        const glm::vec4 c = overlapping.items[i].colour;
        EXPECT_GT(c.r, 0.6f);
        EXPECT_LT(c.g, 0.4f);
        EXPECT_LT(c.b, 0.4f);
    }
    EXPECT_EQ(overlapping.items[1].colour, warningTint(seeThrough));
    // The tint leaves alpha alone, so a see-through mesh is still listed as not opaque.
    EXPECT_EQ(overlapping.items[1].colour.a, 0.5f);
    EXPECT_FALSE(overlapping.items[1].opaque);
    EXPECT_EQ(overlapping.items[2].colour, grey);
    EXPECT_EQ(overlapping.items[3].colour, seeThrough);
    // The colour is changed in the draw items only. Written into the meshes, it would redden the
    // placed tiles too, since they draw from the same model.
    EXPECT_EQ(track.tileModels[0].meshes[0].color, grey);
    EXPECT_EQ(track.tileModels[0].meshes[1].color, seeThrough);
}

} // namespace
