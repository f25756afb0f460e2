/*
 * Runs the track browser, the save-as prompt and their questions as a small state machine, held in
 * the global trackLibrary. The screen field decides which keys routeLibraryKeys obeys and which
 * box is drawn, while browsing remembers whether the browser lies underneath. Opening goes through
 * askToOpen, which parks the request in pending and either calls finishOpen at once or asks about
 * unsaved edits first. Saving goes through typedSave, which can lead on to the parked opening.
 * Drawing builds a fresh view from this state each frame, and updateLibraryPictures fills in the
 * card pictures bit by bit.
 */
#include "app/track_browser.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include <GLFW/glfw3.h>

#include "app/race_records.h"
#include "app/race_session.h"
#include "app/shell.h"
#include "app/thumbnails.h"
#include "overlay/hud.h"
#include "overlay/library_view.h"
#include "platform/assets.h"
#include "platform/data_folders.h"
#include "platform/game_events.h"
#include "platform/input.h"
#include "platform/key_table.h"
#include "platform/read_file.h"
#include "render/renderer.h"
#include "track/json_file.h"
#include "track/track.h"
#include "track/track_names.h"

TrackLibrary trackLibrary;

static const char* const startTileName = "roadStart";
static const char* const trashFolderName = "trash/";

bool libraryShown() { return trackLibrary.screen != LibraryScreen::None; }

static void releasePictures()
{
    // A handle of 0 means no picture was made, so the renderer is touched only for real ones. That
    // lets the library close before a renderer exists, as long as nothing was drawn.
    for (PictureHandle picture : trackLibrary.pictures)
        if (picture != 0)
            objects.renderer->releasePicture(picture);
    trackLibrary.pictures.clear();
    trackLibrary.picturesDone = 0;
}

void closeLibrary()
{
    // Must come before the reset: assigning a new TrackLibrary drops the handles without telling
    // the renderer.
    releasePictures();
    trackLibrary = TrackLibrary{};
}

// The shipped levels: those the catalogue lists, in the asset folder.
static std::vector<std::string> shippedLevels()
{
    std::vector<std::string> files;
    Json::Value root;
    std::string error;
    // A missing or malformed catalogue gives an empty list rather than an error, so the browser
    // still shows the player's own tracks.
    if (!parseJsonFile(assetRoot + "tracks.json", root, error, levelFileLimit) || !root["levels"].isArray())
        return files;
    for (const Json::Value& level : root["levels"])
        if (level.isString())
            files.push_back(assetRoot + level.asString());
    return files;
}

std::vector<TrackEntry> libraryTracks(const Track& track)
{
    // The level saved with L lies outside the tracks folder, so it is added by hand, and only when
    // the file exists.
    std::vector<std::string> playerFiles = levelFilesIn(playerTracksFolder());
    const std::string savedWithL = playerDataFolder() + savedLevelFile;
    if (isRegularFile(savedWithL))
        playerFiles.push_back(savedWithL);
    return listTracks(shippedLevels(), playerFiles, track.tileNames(), track.exits);
}

static void readList(const std::string& choose)
{
    // The old handles go back first, because the assign below overwrites them with zeros. It also
    // sets picturesDone to 0, so updateLibraryPictures starts over on the new list.
    releasePictures();
    trackLibrary.entries = libraryTracks(*objects.track);
    // Keeps pictures the same length as entries; both are read with the same index.
    trackLibrary.pictures.assign(trackLibrary.entries.size(), 0);
    // Stays at the first entry when no path equals choose, as for a track that has no file yet.
    trackLibrary.chosen = 0;
    for (size_t i = 0; i < trackLibrary.entries.size(); ++i)
        if (trackLibrary.entries[i].path == choose)
            trackLibrary.chosen = static_cast<int>(i);
}

void openTrackBrowser()
{
    trackLibrary.screen = LibraryScreen::Browser;
    trackLibrary.browsing = true;
    readList(objects.track->levelPath);
}

void openSaveAs()
{
    trackLibrary.screen = LibraryScreen::SaveAs;
    const Track& track = *objects.track;
    // An unnamed track offers nothing. A file name that would fail the name check is dropped too,
    // so Enter never meets a suggestion that is bound to be refused.
    trackLibrary.typed = track.levelPath.empty() ? "" : trackNameOf(track.levelPath);
    if (checkTrackName(trackLibrary.typed) != NameProblem::None)
        trackLibrary.typed.clear();
    // Set only when there is a name to offer; otherwise the first key would have nothing to
    // replace.
    trackLibrary.suggested = !trackLibrary.typed.empty();
    trackLibrary.problem.clear();
}

SaveAsResult saveTrackAs(Track& track, const std::string& folder, const std::string& name, bool replace,
                         std::string& problem)
{
    const NameProblem bad = checkTrackName(name);
    if (bad != NameProblem::None) {
        problem = nameProblemText(bad);
        return SaveAsResult::BadName;
    }
    // The tidied name makes the path, so the check for an existing file and the save look at the
    // same file.
    const std::string path = trackFile(folder, tidyTrackName(name));
    // Saving over the track's own file needs no question; only another track's file does. Nothing
    // has been written when AskReplace is returned, so the caller can simply call again with
    // replace set.
    if (!replace && isRegularFile(path) && path != track.levelPath) {
        problem = tidyTrackName(name) + " exists";
        return SaveAsResult::AskReplace;
    }
    // The folder comes first, and a failure there skips the save. Either step leaves its cause in
    // problem, which the next line wraps in a message for the player.
    if (!makeFolders(folder, problem) || !track.saveLevelTo(path, &problem)) {
        problem = "could not save " + tidyTrackName(name) + ": " + problem;
        return SaveAsResult::Failed;
    }
    // Name and saved state change only after the file is written, so a failed save leaves the
    // track named as before and its edits still unsaved.
    track.levelPath = path;
    track.history.savedState = track.history.state();
    problem.clear();
    return SaveAsResult::Saved;
}

bool openTrack(Track& track, const PendingOpen& what, std::string& problem)
{
    if (what.newTrack) {
        track.newLevel(startTileName);
        return true;
    }
    if (track.openLevel(what.path, problem))
        return true;
    // The log gets the full path and the bare cause; problem is then rewritten with the short
    // track name for the player.
    std::cerr << "Failed to load level " << what.path << ": " << problem << std::endl;
    problem = "could not open " + trackNameOf(what.path) + ": " + problem;
    return false;
}

// The editor shows the opened track: the notice says which, the library closes.
static void finishOpen()
{
    Track& track = *objects.track;
    std::string problem;
    if (!openTrack(track, trackLibrary.pending, problem)) {
        gameEvents.report(GameEvent::ActionRefused);
        // A failed opening goes back to where it came from, and the reason is shown both as a
        // notice and in the browser's footer.
        trackLibrary.screen = trackLibrary.browsing ? LibraryScreen::Browser : LibraryScreen::None;
        track.notice.show(problem, input::time());
        trackLibrary.problem = problem;
        return;
    }
    // This also wipes pending, so the notice takes its name from the track itself.
    closeLibrary();
    track.notice.show(track.levelPath.empty() ? "new track" : "opened " + trackNameOf(track.levelPath),
                      input::time());
}

// Opening asks first while the track has unsaved edits.
static void askToOpen(PendingOpen what)
{
    // Taken by value: the caller's path comes from an entry, and closing the library destroys the
    // entries.
    trackLibrary.pending = std::move(what);
    // Clears what an earlier, cancelled save-as may have left set, so a later save does not open
    // something by surprise.
    trackLibrary.openAfterSave = false;
    if (objects.track->history.unsaved())
        trackLibrary.screen = LibraryScreen::AskUnsaved;
    else
        finishOpen();
}

static void typedSave(bool replace)
{
    Track& track = *objects.track;
    // The problem text goes straight into trackLibrary.problem, where the prompt shows it in place
    // of its hint.
    const SaveAsResult result = saveTrackAs(track, playerTracksFolder(), trackLibrary.typed, replace, trackLibrary.problem);
    switch (result) {
    case SaveAsResult::AskReplace: trackLibrary.screen = LibraryScreen::AskReplace; return;
    case SaveAsResult::BadName:
    case SaveAsResult::Failed:
        gameEvents.report(GameEvent::ActionRefused);
        trackLibrary.screen = LibraryScreen::SaveAs;
        return;
    case SaveAsResult::Saved: break;
    }
    track.notice.show("saved as " + trackNameOf(track.levelPath), input::time());
    // The prompt came from the unsaved question: the edits are now on disk, so the parked opening
    // goes ahead without asking again.
    if (trackLibrary.openAfterSave) {
        finishOpen();
        return;
    }
    // Read before closeLibrary, which resets it. Reopening reads the list afresh, so the new file
    // appears and is chosen, being the track's own path now.
    const bool browsing = trackLibrary.browsing;
    closeLibrary();
    if (browsing)
        openTrackBrowser();
}

static void deleteChosen()
{
    // A reference into entries, valid only until readList replaces them; every use of it has to
    // stay above that call.
    const TrackEntry& entry = trackLibrary.entries[trackLibrary.chosen];
    std::string cause;
    if (!moveToTrash(entry, playerTracksFolder() + trashFolderName, thumbnailFile(entry), cause)) {
        gameEvents.report(GameEvent::ActionRefused);
        trackLibrary.problem = "could not delete " + entry.name + ": " + cause;
        objects.track->notice.show(trackLibrary.problem, input::time());
        trackLibrary.screen = LibraryScreen::Browser;
        return;
    }
    // The track on screen stays as it is, now without a file of its own.
    if (objects.track->levelPath == entry.path)
        objects.track->levelPath.clear();
    // readList moves the choice, so the old index is put back and the next track slides under it.
    // Deleting the last of 5 gives clamp(4, 0, 3) = 3; deleting the only one leaves 0 with an
    // empty list.
    const int chosen = trackLibrary.chosen;
    readList("");
    trackLibrary.chosen = std::clamp(chosen, 0, std::max(0, static_cast<int>(trackLibrary.entries.size()) - 1));
    trackLibrary.screen = LibraryScreen::Browser;
}

static int presses(Action action) { return actionPresses(action); }

static void moveChoice(int by)
{
    // The guard matters: with no entries the upper bound would be -1, below the lower one, which
    // std::clamp does not allow. With 10 entries, a row of 4 down from index 8 gives 12, held at
    // 9.
    const int count = static_cast<int>(trackLibrary.entries.size());
    if (count > 0)
        trackLibrary.chosen = std::clamp(trackLibrary.chosen + by, 0, count - 1);
}

static void routeBrowserKeys()
{
    // What the footer said about the last key gives way to the next one.
    if (actionPresses(Action::LibraryConfirm) + actionPresses(Action::LibraryDelete) > 0)
        trackLibrary.problem.clear();
    // Moves are applied before the other keys, so an arrow and Enter in the same frame open the
    // newly chosen card. Opposite presses cancel out, and a vertical step is a whole row of cards.
    const int columns = libraryColumns(objects.hud->width);
    moveChoice(presses(Action::LibraryRight) - presses(Action::LibraryLeft));
    moveChoice(columns * (presses(Action::LibraryDown) - presses(Action::LibraryUp)));
    // Guards the indexing by chosen below, since chosen is 0 even for an empty list.
    const bool any = !trackLibrary.entries.empty();
    if (presses(Action::Quit) > 0)
        closeLibrary();
    else if (presses(Action::LibraryConfirm) > 0 && any) {
        const TrackEntry& entry = trackLibrary.entries[trackLibrary.chosen];
        if (entry.readable)
            askToOpen({false, entry.path});
        else {
            gameEvents.report(GameEvent::ActionRefused);
            trackLibrary.problem = entry.name + " cannot be opened: " + entry.problem;
        }
    } else if (presses(Action::LibraryNew) > 0)
        askToOpen({true, ""});
    else if (presses(Action::LibraryDelete) > 0 && any) {
        if (trackLibrary.entries[trackLibrary.chosen].shipped) {
            gameEvents.report(GameEvent::ActionRefused);
            trackLibrary.problem = "tracks that come with the game cannot be deleted";
        } else
            trackLibrary.screen = LibraryScreen::AskDelete;
    }
}

// Escape takes the screen on top away: back to the browser under it, or to the editor.
static void cancelScreen()
{
    // The prompt and the questions can stand over the browser or directly over the editor;
    // browsing tells which.
    if (trackLibrary.browsing)
        trackLibrary.screen = LibraryScreen::Browser;
    else
        closeLibrary();
}

void routeLibraryKeys(GLFWwindow*)
{
    switch (trackLibrary.screen) {
    case LibraryScreen::None: return;
    case LibraryScreen::Browser: routeBrowserKeys(); return;
    case LibraryScreen::SaveAs:
        // The first Backspace removes the whole offered name. The loop after it then finds typed
        // empty, so further presses in the same frame do nothing.
        if (trackLibrary.suggested && presses(Action::LibraryErase) > 0) {
            trackLibrary.typed.clear();
            trackLibrary.suggested = false;
        }
        for (int i = presses(Action::LibraryErase); i > 0 && !trackLibrary.typed.empty(); --i)
            trackLibrary.typed.pop_back();
        if (presses(Action::Quit) > 0)
            cancelScreen();
        else if (presses(Action::LibraryConfirm) > 0)
            typedSave(false);
        return;
    case LibraryScreen::AskReplace:
        // Back to the prompt with typed untouched, so another name can be made from it.
        if (presses(Action::Quit) > 0)
            trackLibrary.screen = LibraryScreen::SaveAs;
        else if (presses(Action::LibraryConfirm) > 0)
            typedSave(true);
        return;
    case LibraryScreen::AskDelete:
        if (presses(Action::Quit) > 0)
            trackLibrary.screen = LibraryScreen::Browser;
        else if (presses(Action::LibraryConfirm) > 0)
            deleteChosen();
        return;
    case LibraryScreen::AskUnsaved:
        if (presses(Action::Quit) > 0)
            cancelScreen();
        else if (presses(Action::LibraryDiscard) > 0)
            finishOpen();
        else if (presses(Action::LibraryKeep) > 0) {
            // openSaveAs leaves pending alone, so typedSave still knows what to open once the save
            // succeeds. Cancelling the prompt opens nothing.
            openSaveAs();
            trackLibrary.openAfterSave = true;
        }
        return;
    }
}

void onCharacterTyped(GLFWwindow*, unsigned codepoint)
{
    if (trackLibrary.screen != LibraryScreen::SaveAs)
        return;
    // Checked before the suggestion is cleared, so a refused character leaves the offered name in
    // place.
    if (!trackNameCharacter(codepoint)) {
        trackLibrary.problem = nameProblemText(NameProblem::Refused);
        gameEvents.report(GameEvent::ActionRefused);
        return;
    }
    // Cleared before the length check, so even an offered name of full length can be typed over.
    if (trackLibrary.suggested) {
        trackLibrary.typed.clear();
        trackLibrary.suggested = false;
    }
    if (trackLibrary.typed.size() >= trackNameLimit) {
        trackLibrary.problem = nameProblemText(NameProblem::TooLong);
        gameEvents.report(GameEvent::ActionRefused);
        return;
    }
    trackLibrary.typed += static_cast<char>(codepoint);
    trackLibrary.problem.clear();
}

void libraryPress(int button, double cursorX, double cursorY)
{
    if (trackLibrary.screen != LibraryScreen::Browser || button != GLFW_MOUSE_BUTTON_LEFT)
        return;
    const Hud& hud = *objects.hud;
    // GLFW counts the cursor's y from the top, the cards are laid out from the bottom: at height
    // 720 a cursor at 100 becomes 620.
    const int card = libraryCardAt(static_cast<float>(cursorX), static_cast<float>(hud.height - cursorY),
                                   static_cast<int>(trackLibrary.entries.size()), trackLibrary.chosen, hud.width,
                                   hud.height);
    if (card < 0)
        return;
    // The first press only chooses; a second on the same card opens it, with no time limit between
    // the two.
    if (card != trackLibrary.chosen) {
        trackLibrary.chosen = card;
        return;
    }
    const TrackEntry& entry = trackLibrary.entries[card];
    if (entry.readable)
        askToOpen({false, entry.path});
}

void libraryScroll(double yOffset)
{
    // Only the wheel's direction counts, not its size: scrolling up goes one row back in the list.
    if (trackLibrary.screen == LibraryScreen::Browser && yOffset != 0.0)
        moveChoice((yOffset > 0.0 ? -1 : 1) * libraryColumns(objects.hud->width));
}

// ---- Drawing. ----

static std::string seconds(float value)
{
    // One decimal, rounded: 12.34 becomes "12.3 s".
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << value << " s";
    return text.str();
}

static const RaceRecords& records()
{
    // The records file is read on first use and kept in raceSession, as cards are rebuilt every
    // frame.
    if (!raceSession.recordsRead) {
        raceSession.recordsFile = loadRecords(recordsPath(), raceSession.records);
        raceSession.recordsRead = true;
    }
    return raceSession.records;
}

static LibraryCard cardOf(const TrackEntry& entry, PictureHandle picture)
{
    LibraryCard card{entry.name, {}, picture, entry.readable, entry.shipped};
    // An unreadable track has no tile count or record to show, so its card carries the first 36
    // characters of the reason instead.
    if (!entry.readable) {
        card.lines = {"unreadable:", entry.problem.substr(0, 36)};
        return card;
    }
    const std::map<std::string, float>& best = records().best;
    const auto record = best.find(entry.key);
    card.lines.push_back(std::to_string(entry.tiles) + (entry.tiles == 1 ? " tile" : " tiles") + " | " +
                         (entry.closed ? "closed" : "open"));
    card.lines.push_back(entry.checkText.empty() ? "not checked" : entry.checkText);
    card.lines.push_back(record == best.end() ? "no record yet" : "best " + seconds(record->second));
    return card;
}

// One picture a frame, so the browser answers while they come.
void updateLibraryPictures()
{
    TrackLibrary& library = trackLibrary;
    if (!library.browsing)
        return;
    // Unreadable entries and failed drawings are passed over within the same frame; the first
    // picture handed to the renderer ends it. If entry 0 is unreadable and entry 1 is good, one
    // call leaves picturesDone at 2 and pictures[1] filled.
    while (library.picturesDone < library.entries.size()) {
        // Counted before the work, so a picture that fails is not tried again every frame; its
        // handle stays 0 until the list is read anew.
        const size_t i = library.picturesDone++;
        const TrackEntry& entry = library.entries[i];
        if (!entry.readable)
            continue;
        const std::string png = thumbnailFile(entry);
        std::string cause;
        if (!thumbnailFresh(png, entry.path) && !drawThumbnail(*objects.track, entry, png, cause)) {
            std::cerr << "Could not draw the picture of " << entry.path << ": " << cause << std::endl;
            continue;
        }
        library.pictures[i] = objects.renderer->addPicture(loadThumbnail(png));
        return;
    }
}

static std::vector<std::string> boxLines()
{
    const TrackLibrary& library = trackLibrary;
    // Looked up for every screen, so the empty list is handled here; the save-as prompt can be
    // open without any entries.
    const std::string chosenName = library.entries.empty() ? "" : library.entries[library.chosen].name;
    switch (library.screen) {
    case LibraryScreen::SaveAs:
        return {"Save as: " + library.typed + "_",
                library.problem.empty() ? "letters, digits, space, - and _ (at most 40)" : library.problem,
                "Enter saves, Escape cancels"};
    case LibraryScreen::AskReplace:
        return {tidyTrackName(library.typed) + " exists. Replace it?", "Enter replaces it, Escape keeps it"};
    case LibraryScreen::AskDelete:
        return {"Delete " + chosenName + "?", "it goes to the trash folder", "Enter deletes, Escape keeps it"};
    case LibraryScreen::AskUnsaved:
        return {"This track has unsaved edits.", "S saves them, D discards them, Escape cancels"};
    default: return {};
    }
}

void addLibraryScreens(OverlayList& list)
{
    if (!libraryShown())
        return;
    const Hud& hud = *objects.hud;
    LibraryView view;
    view.width = hud.width;
    view.height = hud.height;
    view.browserShown = trackLibrary.browsing;
    view.heading = "Tracks";
    for (size_t i = 0; i < trackLibrary.entries.size(); ++i)
        view.cards.push_back(cardOf(trackLibrary.entries[i], trackLibrary.pictures[i]));
    // -1 tells the view that no card is chosen, since index 0 would not exist in an empty list.
    view.chosen = trackLibrary.entries.empty() ? -1 : trackLibrary.chosen;
    view.footer = "arrows/click choose   Enter open   N new track   Delete to trash   Escape back";
    // A problem replaces the key help only on the browser itself; in the save-as prompt boxLines
    // shows it.
    if (trackLibrary.screen == LibraryScreen::Browser && !trackLibrary.problem.empty())
        view.footer = trackLibrary.problem;
    view.box = boxLines();
    addLibrary(list, view);
}

std::string windowTitle(const Track& track)
{
    const std::string name = track.levelPath.empty() ? "new track" : trackNameOf(track.levelPath);
    return "Vondo - " + name + (track.history.unsaved() ? " *" : "");
}

void updateWindowTitle(GLFWwindow* window)
{
    static GLFWwindow* titled = nullptr; // a new window starts with its own title
    static std::string shown;
    // Built every frame but sent to GLFW only when the text or the window differs from the last
    // call.
    const std::string title = windowTitle(*objects.track);
    if (window != titled || title != shown) {
        glfwSetWindowTitle(window, title.c_str());
        titled = window;
        shown = title;
    }
}
