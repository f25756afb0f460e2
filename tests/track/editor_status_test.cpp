// The editor's status line text and the preview's warning tint, headless.
#include <gtest/gtest.h>

#include <functional>

#include "tests/track/editor_fixture.h"
#include "track/preview_tint.h"

namespace {

using namespace editing;

TEST(EditorStatus, TileRotationCellCountAndWhetherTheLevelIsSaved)
{
    EditorTrack editor;
    Track& track = editor.track;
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
             track.history.savedState = track.history.state();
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
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(editorStatusText(track, step.now), step.text);
    }
    testing::internal::GetCapturedStdout();
}

TEST(EditorStatus, WithoutTileModelsOnlyTheCount)
{
    Track track;
    EXPECT_EQ(editorStatusText(track, 0.0), "0 tiles");
}

TEST(PreviewTint, ReddensEveryMeshWhileItLivesAndPutsTheColoursBack)
{
    Model model;
    for (const glm::vec4& colour : {glm::vec4(0.2f, 0.2f, 0.2f, 1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)}) {
        Mesh mesh;
        mesh.color = colour;
        model.meshes.push_back(mesh);
    }
    {
        const PreviewTint off(model, false);
        EXPECT_EQ(model.meshes[0].color, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
    }
    {
        const PreviewTint on(model, true);
        for (const Mesh& mesh : model.meshes) {
            EXPECT_GT(mesh.color.r, 0.6f);
            EXPECT_LT(mesh.color.g, 0.4f);
            EXPECT_LT(mesh.color.b, 0.4f);
        }
        EXPECT_EQ(model.meshes[1].color.a, 0.5f);
        EXPECT_EQ(model.meshes[1].color, warningTint(glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)));
    }
    EXPECT_EQ(model.meshes[0].color, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(model.meshes[1].color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
}

} // namespace
