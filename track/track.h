#pragma once
// The level in memory: the catalogue's tile models, every placed tile with its
// cached model matrix, and the grid of cell codes the car drives on. Made once
// by the game setup, lives until shutdown. The editor adds tiles, removes them
// again and undoes and redoes both.
#include <cstdint>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "render/model.h"
#include "track/catalogue.h"
#include "track/edit_history.h"
#include "track/editor_status.h"
#include "track/grid.h"
#include "track/level.h"
#include "track/picking.h"
#include "track/tile_index.h"
#include "track/tile_placement.h"
#include "track/track_check.h"

struct GLFWwindow;
class Frustum;

// Level files the editor writes, in the player's data folder (platform/data_folders.h).
extern const char* const savedLevelFile;    // "level_new.json", by L
extern const char* const autosaveLevelFile; // "level_autosave.json", unsaved edits on quitting

// A level file to load at start instead of the catalogue's first ("--track
// PATH" on the command line); empty for the catalogue's.
extern std::string startupLevelPath;

class Track {
public:
    std::vector<Model> tileModels; // owned; the index is the tile index
    Placements placements;
    std::unordered_map<int32_t, std::vector<glm::mat4>> tileTransforms; // [k][i] = tileTransform(placements[k][i])
    GLFWwindow* window = nullptr;            // not owned
    PickingView* camera = nullptr;           // the editor camera, not owned
    TilePlacement cursorCell;                // preview tile and next tile placed
    int32_t selectedTile = 0;                // tile index of the preview
    bool editorActive = true;                // cleared during a race
    Grid grid{};                             // all Empty at construction
    EditHistory history;                     // the edits since loading and every tile's placing order
    EditorNotice notice;                     // what the status line announces for a moment
    // Changes whenever the placed tiles do (a load, a place, a remove, an
    // undo or a redo): never the same for two different sets of placed
    // tiles in one run, even of two tracks.
    uint64_t revision = 0;
    // Where each tile kind's road leaves its cells, read with the catalogue
    // (unread when the table is missing or damaged: then nothing is checked).
    TileExitTable exits;
    // The file the placed tiles came from or were last saved to with a name:
    // it names the track (track/track_names.h). Empty for a new track.
    std::string levelPath;

    // Loads "Assets/tracks.json", its tile models, the exits table beside it
    // (one warning line on standard error when it is missing or damaged) and
    // its first level (or startupLevelPath), and marks every loaded tile (printing its "placing: " line). A catalogue or
    // level that cannot be read ends the process: one line on standard error
    // naming the file and the cause, exit status 1. A model that cannot be opened ends
    // it as the model import does. Tiles under a name the catalogue does not
    // list are placed as tile 0, with one warning line on standard error per
    // such name giving its number of tiles.
    Track(GLFWwindow* window, PickingView* camera);
    // An empty track: no tile models or placements, an all-Empty grid, no
    // window or camera, and nothing read from disk.
    Track() = default;

    void loadCatalogue(const std::string& fileName); // relative to the asset folder
    void loadLevel(const std::string& path, NameTable& nameTable);

    // Replaces the placed tiles with those of the level file at path (a
    // regular file within the level size limit): the grid, the history (the
    // new track counts as saved) and levelPath follow. A file that does not
    // read leaves the track as it was and returns false with error in one
    // line; nothing ends the game.
    bool openLevel(const std::string& path, std::string& error);
    // The catalogue's tile names, by tile index.
    std::vector<std::string> tileNames() const;
    // A new, unnamed track: the placed tiles replaced by one tile of kind
    // startTile on the cell at the grid's centre (none when the catalogue
    // has no such kind).
    void newLevel(const std::string& startTile);
    // Writes the placements to path through a temporary file renamed into
    // place, as saveLevel does; the same messages on failure.
    bool saveLevelTo(const std::string& path, std::string* cause = nullptr);

    // Writes the placements to the player's data folder's fileName through a
    // temporary file renamed into place; on failure the previous file stays
    // as it was, one line on standard error says so, cause (if given) says
    // why, and the result is false. Silent on success.
    bool saveLevel(const std::string& fileName = savedLevelFile, std::string* cause = nullptr);

    CellCode cellAt(float x, float z) const; // Empty off the grid

    // Marks the tile's cells and prints its "placing: " line on out.
    void markTile(int32_t tileIndex, const TilePlacement& placement, std::ostream& out = std::cout);
    // Adds the selected tile at cursorCell; does nothing without tile models.
    void placeTile();

    // Removes the most recently placed tile standing on the cell that holds
    // (x, z), rebuilds the grid and prints its "removing: " line. Without
    // such a tile returns false, prints nothing and records nothing.
    bool removeTileAt(float x, float z);
    // Take back the last place or remove, or do the last one undone again,
    // printing the "placing: " or "removing: " line of what they do. False,
    // silently, when there is nothing to undo or redo.
    bool undo();
    bool redo();
    // Marks every placed tile again on an empty grid, in placing order: what
    // loading the placed tiles in that order gives.
    void rebuildGrid();
    // True while the preview tile would stand on a cell where a placed tile
    // stands, or on a cell off the grid; placing there is still allowed.
    bool previewOverlaps() const;

    // The editor step, once per frame, carrying out the requests in
    // editorInput: rotate, place, save (L), remove, undo, redo, select
    // (scroll); then pick. Does nothing while editorActive is false.
    void update();

    // The preview tile while editorActive (and tile models exist), reddened
    // where previewOverlaps, then the placed tiles, in placing order kind by
    // kind. With switchCulls (the editor's culling switch) a tile whose
    // quarter-turn box lies outside view is neither drawn nor counted. With
    // skipUnseen a tile none of whose triangles can reach view is not drawn,
    // and one placed again on its own spot is drawn once: list.models and
    // list.hiddenTriangles count them all the same, so the statistics stay
    // what drawing every tile gives. Without it every tile is drawn (the
    // frame drawn the plain way, which the faster one must match).
    void drawItems(DrawList& list, const Frustum& view, bool switchCulls, bool skipUnseen) const;
    // The shadow casters: the preview tile (nothing without one) and, apart,
    // the placed tiles: every one without a light, or once per spot the
    // tiles that can reach the light's box (its frustum).
    void previewCasters(std::vector<DrawItem>& items) const;
    void placedCasters(std::vector<DrawItem>& items, const Frustum* light) const;
    // Takes a new revision: the placed tiles changed.
    void placedTilesChanged();
    // Whether the placed road is a circuit (track/track_check.h), worked out
    // again only when the revision has changed since the last call; so a new
    // exits table counts from the next change of the placed tiles.
    const TrackCheck& check() const;

private:
    // The placed tiles by where they stand, built again on first use after a change.
    mutable TileIndex index;
    mutable uint64_t indexedRevision = 0;
    mutable bool indexed = false;
    const TileIndex& placedIndex() const;
    // The track check, kept for the revision it was worked out for.
    mutable TrackCheck checked;
    mutable uint64_t checkedRevision = 0;
    mutable bool hasChecked = false;

    void pickCursorCell();
    bool hasPreview() const { return editorActive && !tileModels.empty(); }
    void insertTile(const TileEdit& edit);
    void eraseTile(const TileEdit& edit);
    void replayEdit(const TileEdit& edit, bool adding);
};
