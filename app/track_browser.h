#pragma once
// The track library's screens over the editor: the track browser (O, or
// --browse at start), the save-as prompt (Ctrl+S), and the questions they
// ask (replace a track, delete a track, what to do with unsaved edits). While
// one is shown every key and press is its own: the editor, its camera and the
// shell's keys under it get nothing (the input router asks libraryShown()).
#include <string>
#include <vector>

#include "render/overlay_list.h"
#include "track/track_list.h"

struct GLFWwindow;
class Track;

enum class LibraryScreen {
    None,
    Browser,
    SaveAs,       // a name being typed
    AskReplace,   // the typed name is taken: replace it?
    AskUnsaved,   // opening another track with unsaved edits: save, discard or cancel?
    AskDelete,    // move the chosen track to the trash?
};

// What opening waits for while the unsaved edits are asked about.
struct PendingOpen {
    bool newTrack = false; // N: a new track; otherwise the track at path
    std::string path;
};

struct TrackLibrary {
    LibraryScreen screen = LibraryScreen::None;
    bool browsing = false;            // the browser stays under a question or the prompt
    std::vector<TrackEntry> entries;  // the browser's list
    std::vector<PictureHandle> pictures; // parallel to entries, the renderer's; 0 until drawn or loaded
    size_t picturesDone = 0;          // entries whose picture has been looked after
    int chosen = 0;
    std::string typed;                // the name in the save-as prompt
    bool suggested = false;           // typed is the track's own name, offered: the first key replaces it
    std::string problem;              // what the prompt says about the name, or why a save failed
    PendingOpen pending;
    bool openAfterSave = false;       // the save-as prompt came from the unsaved question
};
extern TrackLibrary trackLibrary;

// Whether one of the library's screens is shown.
bool libraryShown();

// Shows the browser over the editor with the list read afresh.
void openTrackBrowser();
// Shows the save-as prompt, offering the track's own name: Enter keeps it,
// the first character typed or Backspace replaces it.
void openSaveAs();
// The library's screens and the pictures gone (part of resetting the game state; needs no renderer when none were made).
void closeLibrary();

// The tracks the browser lists: the catalogue's levels (shipped), the
// player's tracks folder and the level L saves ("level_new.json").
std::vector<TrackEntry> libraryTracks(const Track& track);

// Saves the track as name in folder through a temporary file renamed into
// place: refuses a bad name (problem says why), asks before replacing (returns
// AskReplace unless replace), makes the folder when missing. On success the
// track is named after the file and counts as saved.
enum class SaveAsResult { Saved, BadName, AskReplace, Failed };
SaveAsResult saveTrackAs(Track& track, const std::string& folder, const std::string& name, bool replace,
                         std::string& problem);

// Opens the track at path, or a new track with its start tile, into track;
// false with problem when the level does not read (the track stays).
bool openTrack(Track& track, const PendingOpen& what, std::string& problem);

// The keys of the frame, routed here while libraryShown(): choose, open,
// new, delete, type, confirm, cancel (Escape closes the screen on top).
void routeLibraryKeys(GLFWwindow* window);
// A character typed (the window's character callback): kept when the prompt is shown.
void onCharacterTyped(GLFWwindow* window, unsigned codepoint);
// A mouse press while libraryShown(): a card chosen, or opened when it was chosen already.
void libraryPress(int button, double cursorX, double cursorY);
// The wheel while the browser is shown: a row up or down.
void libraryScroll(double yOffset);

// Once a frame in the update, while the browser is shown: at most one
// missing picture looked after (loaded when fresh, else drawn first), its
// pixels handed to the renderer.
void updateLibraryPictures();
// The screens, while shown, added to list.
void addLibraryScreens(OverlayList& list);

// "Vondo - <track name>", with " *" while the track has unsaved edits; "new track" for an unnamed one.
std::string windowTitle(const Track& track);
// Sets the window's title when it changed.
void updateWindowTitle(GLFWwindow* window);
