/*
 * Translates between actions and their two texts through one constant table. actionWord and
 * actionTitle look a row up by action with nameOf, while parseActionWord searches the same rows by
 * word, so a word written by the first is read back to the same action by the last. The table is
 * never changed, and the returned pointers are to string literals that stay valid for the whole
 * run.
 */
#include "platform/action_names.h"

// One row: word is the text that is matched when reading back, title is only for showing and is
// never parsed.
struct ActionName {
    Action action;
    const char* word;
    const char* title;
};

// Rows are found by comparing action, not by position, so their order may differ from the enum's.
// Each word has to be unique, because parsing stops at the first match, and renaming one makes
// bindings saved under the old word unrecognisable. An action without a row gets empty texts.
static const ActionName names[] = {
    {Action::NextMode, "next_mode", "Next mode"},
    {Action::Quit, "quit", "Quit"},
    {Action::SlowMotion, "slow_motion", "Slow motion (held)"},
    {Action::CameraForward, "camera_forward", "Editor camera forward"},
    {Action::CameraBack, "camera_back", "Editor camera back"},
    {Action::CameraLeft, "camera_left", "Editor camera left"},
    {Action::CameraRight, "camera_right", "Editor camera right"},
    {Action::CameraDown, "camera_down", "Editor camera down"},
    {Action::CameraUp, "camera_up", "Editor camera up"},
    {Action::PlaceTile, "place_tile", "Place tile"},
    {Action::RotateTile, "rotate_tile", "Rotate tile"},
    {Action::ChangeTile, "change_tile", "Change tile"},
    {Action::SaveLevel, "save_level", "Save level"},
    {Action::RemoveTile, "remove_tile", "Remove tile"},
    {Action::Undo, "undo", "Undo"},
    {Action::Redo, "redo", "Redo"},
    {Action::TestDrive, "test_drive", "Test drive"},
    {Action::DragSlider, "drag_slider", "Drag a slider"},
    {Action::ChangeRow, "change_row", "Car selection: row"},
    {Action::SwitchChoice, "switch_choice", "Car selection: switch"},
    {Action::Accelerate, "accelerate", "Accelerate"},
    {Action::Reverse, "reverse", "Brake and reverse"},
    {Action::SteerLeft, "steer_left", "Steer left"},
    {Action::SteerRight, "steer_right", "Steer right"},
    {Action::LetterAccelerate, "letter_accelerate", "Accelerate (letters)"},
    {Action::LetterReverse, "letter_reverse", "Brake and reverse (letters)"},
    {Action::LetterSteerLeft, "letter_steer_left", "Steer left (letters)"},
    {Action::LetterSteerRight, "letter_steer_right", "Steer right (letters)"},
    {Action::Struggle, "struggle", "Pull the sushi back (tap)"},
    {Action::RestartRace, "restart_race", "Restart race"},
    {Action::ToggleHelp, "toggle_help", "Help page"},
    {Action::ToggleStatistics, "toggle_statistics", "Frame statistics"},
    {Action::ToggleWireframe, "toggle_wireframe", "Wireframe"},
    {Action::ToggleNearestSampling, "toggle_nearest_sampling", "Nearest texture filtering"},
    {Action::NextMipmapMode, "next_mipmap_mode", "Next mipmap mode"},
    {Action::ToggleEdges, "toggle_edges", "Edge pass"},
    {Action::ToggleBloom, "toggle_bloom", "Bloom"},
    {Action::ToggleFrustumCulling, "toggle_frustum_culling", "Frustum culling"},
    {Action::ToggleBlending, "toggle_blending", "Blending"},
    {Action::ToggleSound, "toggle_sound", "Sound on / off"},
    {Action::VolumeDown, "volume_down", "Volume down"},
    {Action::VolumeUp, "volume_up", "Volume up"},
    {Action::OpenSettings, "open_settings", "Settings"},
    {Action::MenuUp, "menu_up", "Settings screen: up"},
    {Action::MenuDown, "menu_down", "Settings screen: down"},
    {Action::MenuLeft, "menu_left", "Settings screen: change left"},
    {Action::MenuRight, "menu_right", "Settings screen: change right"},
    {Action::MenuActivate, "menu_activate", "Settings screen: act, yes"},
    {Action::MenuBack, "menu_back", "Settings screen: close, keep, no"},
    {Action::ToggleGhost, "toggle_ghost", "Ghost of the best run"},
    {Action::ToggleHeat, "toggle_heat", "Where the chopsticks win"},
    {Action::SaveTrackAs, "save_track_as", "Save the track as"},
    {Action::BrowseTracks, "browse_tracks", "Track browser"},
    {Action::LibraryUp, "library_up", "Browser: up"},
    {Action::LibraryDown, "library_down", "Browser: down"},
    {Action::LibraryLeft, "library_left", "Browser: left"},
    {Action::LibraryRight, "library_right", "Browser: right"},
    {Action::LibraryConfirm, "library_confirm", "Browser: open, save, yes"},
    {Action::LibraryNew, "library_new", "Browser: new track"},
    {Action::LibraryDelete, "library_delete", "Browser: delete track"},
    {Action::LibraryErase, "library_erase", "Name: erase a character"},
    {Action::LibraryKeep, "library_keep", "Unsaved edits: save them"},
    {Action::LibraryDiscard, "library_discard", "Unsaved edits: discard them"},
};

static const ActionName* nameOf(Action action)
{
    for (const ActionName& name : names)
        if (name.action == action)
            return &name;
    // Reached for Action::Count and for any action without a row; callers must test for null
    // before reading a field.
    return nullptr;
}

const char* actionWord(Action action)
{
    const ActionName* name = nameOf(action);
    // The empty string stands in for a missing row, so callers can build text from the result
    // without a null check.
    return name ? name->word : "";
}

const char* actionTitle(Action action)
{
    const ActionName* name = nameOf(action);
    return name ? name->title : "";
}

bool parseActionWord(const std::string& word, Action& action)
{
    // The comparison is of characters, exact and case-sensitive: "undo" gives Action::Undo, "Undo"
    // gives false. An empty word matches no row.
    for (const ActionName& name : names)
        if (word == name.word) {
            // action is written only on a match, so on false the caller's variable keeps its
            // earlier value.
            action = name.action;
            return true;
        }
    return false;
}
