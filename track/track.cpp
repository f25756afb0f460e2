/*
 * Reads the catalogue and level at start, adds and saves tiles, and gathers the draw items and
 * shadow casters for a frame. placements, tileTransforms and the history's stamps run in parallel,
 * slot by slot within a tile kind, so an edit has to touch all three. A change of the placed tiles
 * must also take a new revision: the block index and the track check are kept between calls and
 * worked out again on demand when their revision differs.
 */
#include "track/track.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "platform/assets.h"
#include "platform/data_folders.h"
#include "platform/fatal.h"
#include "platform/read_file.h"
#include "platform/replace_file.h"
#include "render/frustum.h"
#include "track/json_file.h"
#include "track/preview_tint.h"

static const char* const catalogueFile = "tracks.json";
const char* const savedLevelFile = "level_new.json";
const char* const autosaveLevelFile = "level_autosave.json";
std::string startupLevelPath;

Track::Track(GLFWwindow* window, PickingView* camera) : window(window), camera(camera)
{
    // Must come first: it fills tileModels and placements, which the loop below reads to cache
    // matrices, hand out stamps and mark the grid.
    loadCatalogue(catalogueFile);
    selectedTile = 0;
    // The level's "placing: " lines go out in one write: a large level has tens of thousands.
    std::ostringstream lines;
    for (const auto& [tileIndex, tiles] : placements)
        for (const TilePlacement& placement : tiles) {
            // Matrix and stamp land in the same slot as their placement, which drawing and later
            // edits rely on.
            tileTransforms[tileIndex].push_back(tileTransform(placement));
            history.stamps[tileIndex].push_back(history.newStamp());
            markTile(tileIndex, placement, lines);
        }
    std::cout << lines.str() << std::flush;
}

void Track::loadCatalogue(const std::string& fileName)
{
    const std::string path = assetRoot + fileName;
    Json::Value root;
    Catalogue catalogue;
    std::string error;
    // The catalogue is read only if the JSON parsed, and either failure ends the process here, so
    // the code below has a complete catalogue.
    if (!parseJsonFile(path, root, error, levelFileLimit) || !readCatalogue(root, catalogue, error))
        fatalExit(std::cerr, "Failed to load tile catalogue " + path + ": " + error);
    // A model's position becomes its tile index, so files and names are walked together in
    // catalogue order.
    for (size_t i = 0; i < catalogue.files.size(); ++i)
        tileModels.emplace_back(catalogue.folder + catalogue.files[i], catalogue.names[i]);
    exits = loadTileExits(assetRoot + tileExitsFile, catalogue.names, std::cerr);
    levelPath = startupLevelPath.empty() ? assetRoot + catalogue.levelFile : startupLevelPath;
    loadLevel(levelPath, catalogue.nameTable);
}

// Unknown tile names warned about one by one; the rest are counted in one line.
static constexpr size_t unknownNamesListed = 5;

void Track::loadLevel(const std::string& path, NameTable& nameTable)
{
    Json::Value root;
    std::string error;
    std::vector<FallbackTiles> fallbacks;
    if (!parseJsonFile(path, root, error, levelFileLimit) || !readLevel(root, nameTable, placements, error, &fallbacks))
        fatalExit(std::cerr, "Failed to load level " + path + ": " + error);
    placedTilesChanged();
    // Names missing from the catalogue fall back to tile 0, which an empty catalogue lacks.
    for (const auto& [tileIndex, tiles] : placements)
        if (!tiles.empty() && tileIndex >= static_cast<int32_t>(tileModels.size()))
            fatalExit(std::cerr, "Failed to load level " + path + ": it places tiles but the catalogue lists no tile models");
    // A renamed or removed catalogue entry changes the track: the player is
    // told which tiles moved, name by name for the first few, then in one count.
    size_t named = 0, otherNames = 0, otherTiles = 0;
    for (const FallbackTiles& fallback : fallbacks) {
        // A name that places nothing is passed over before the count, so it does not use up one of
        // the five listed names.
        if (fallback.tiles == 0)
            continue;
        if (named == unknownNamesListed) {
            otherNames += 1;
            otherTiles += fallback.tiles;
            continue;
        }
        named += 1;
        // tileModels[0] exists here: a name with tiles means something was placed, and an empty
        // catalogue would have ended the process above.
        std::cerr << "Warning: level " << path << " names the unknown tile "
                  << Json::valueToQuotedString(fallback.name.c_str()) << "; its " << fallback.tiles
                  << (fallback.tiles == 1 ? " tile is" : " tiles are") << " placed as " << tileModels[0].getName()
                  << std::endl;
    }
    if (otherNames > 0)
        std::cerr << "Warning: level " << path << " names " << otherNames << " more unknown "
                  << (otherNames == 1 ? "tile" : "tiles") << "; their " << otherTiles
                  << (otherTiles == 1 ? " tile is" : " tiles are") << " placed as " << tileModels[0].getName()
                  << std::endl;
}

// Writes the level to a fresh file beside path and renames it into place, so
// that a failed write leaves the previous file whole. On failure cause says why.
static bool replaceLevelFile(const std::string& path, const std::vector<std::string>& names,
                             const Placements& placements, std::string& cause)
{
    std::ostringstream text;
    writeLevel(text, names, placements);
    return replaceFile(path, text.str(), cause);
}

bool Track::saveLevel(const std::string& fileName, std::string* cause)
{
    return saveLevelTo(playerDataFolder() + fileName, cause);
}

// In tile index order, because the level writer and the track check get these names beside
// placements, which are keyed by that index.
std::vector<std::string> Track::tileNames() const
{
    std::vector<std::string> names;
    for (const Model& model : tileModels)
        names.push_back(model.name);
    return names;
}

bool Track::saveLevelTo(const std::string& path, std::string* cause)
{
    std::string why;
    // cause is left alone on success, so a caller should read it only after a false result.
    if (replaceLevelFile(path, tileNames(), placements, why))
        return true;
    std::cerr << "Failed to save level " << path << ": " << why << std::endl;
    if (cause)
        *cause = why;
    return false;
}

CellCode Track::cellAt(float x, float z) const
{
    return cellCode(grid, x, z);
}

void Track::markTile(int32_t tileIndex, const TilePlacement& placement, std::ostream& out)
{
    const std::string& name = tileModels[tileIndex].name;
    printPlacing(out, name, placement);
    markCells(grid, name, placement);
}

void Track::placeTile()
{
    if (tileModels.empty())
        return;
    placements[selectedTile].push_back(cursorCell);
    tileTransforms[selectedTile].push_back(tileTransform(cursorCell));
    // The slot is read after the push, so it is the new tile's own: the third tile of a kind gets
    // slot 2. The same stamp goes into the history's list and the edit record, so both refer to
    // this placing.
    const TileEdit edit{true, selectedTile, placements[selectedTile].size() - 1, cursorCell, history.newStamp()};
    history.insertStamp(edit.tileIndex, edit.slot, edit.stamp);
    history.record(edit);
    placedTilesChanged();
    markTile(selectedTile, cursorCell);
}

void Track::drawItems(DrawList& list, const Frustum& view, bool switchCulls, bool skipUnseen) const
{
    // One tile standing for copies placed alike; drawn is where its triangles can reach.
    auto add = [&](int32_t tileIndex, const glm::mat4& matrix, float rotation, int64_t copies, const Box* drawn) {
        const Model& model = tileModels[tileIndex];
        if (switchCulls && model.outside(matrix, view, cullingTurns(rotation)))
            return int64_t{0};
        list.models += static_cast<int>(copies);
        // Skipped for drawing but still counted, copies included: 3 copies of a 200-triangle model
        // add 3 models and 600 hidden triangles.
        if (drawn && drawn->outside(view)) {
            list.hiddenTriangles += copies * modelTriangles(model);
            return copies;
        }
        // appendItems may add several items, and the list may hold earlier ones, so only those
        // from first on take this tile's box.
        const size_t first = list.items.size();
        model.appendItems(matrix, list.items);
        if (drawn)
            for (size_t i = first; i < list.items.size(); ++i) {
                list.items[i].bounded = true;
                list.items[i].boundsMin = drawn->min;
                list.items[i].boundsMax = drawn->max;
            }
        // One copy is drawn and stands for the rest: 3 copies of 200 triangles leave 400 hidden.
        list.hiddenTriangles += (copies - 1) * modelTriangles(model);
        return copies;
    };
    if (hasPreview()) {
        // Marks where the preview's items begin, so the tint leaves earlier ones alone; if the
        // switch culled the preview, there is nothing to tint.
        const size_t first = list.items.size();
        add(selectedTile, tileTransform(cursorCell), cursorCell.rotation, 1, nullptr);
        if (previewOverlaps())
            for (size_t i = first; i < list.items.size(); ++i)
                list.items[i].colour = warningTint(list.items[i].colour);
    }
    if (!skipUnseen) {
        for (const auto& [tileIndex, matrices] : tileTransforms) {
            const std::vector<TilePlacement>& tiles = placements.at(tileIndex);
            for (size_t i = 0; i < matrices.size(); ++i)
                add(tileIndex, matrices[i], tiles[i].rotation, 1, nullptr);
        }
        return;
    }
    // Only the blocks in view are visited; without the switch, the tiles of the others count unseen.
    const TileIndex& placed = placedIndex();
    int64_t visitedTiles = 0, visitedTriangles = 0;
    for (const IndexedTile* tile : placed.inView(view)) {
        add(tile->tileIndex, tile->matrix, tile->rotation, tile->copies, &tile->drawn);
        visitedTiles += tile->copies;
        visitedTriangles += tile->copies * tile->triangles;
    }
    // Tiles in skipped blocks were not passed to add, so the difference to the totals makes up for
    // them: 1000 placed and 400 visited add 600. With the switch on nothing is added, since a
    // skipped block's reach holds the box the switch tests.
    if (!switchCulls) {
        list.models += static_cast<int>(placed.placedTiles - visitedTiles);
        list.hiddenTriangles += placed.placedTriangles - visitedTriangles;
    }
}

void Track::previewCasters(std::vector<DrawItem>& items) const
{
    if (hasPreview())
        tileModels[selectedTile].appendItems(tileTransform(cursorCell), items);
}

void Track::placedCasters(std::vector<DrawItem>& items, const Frustum* light) const
{
    if (!light) {
        for (const auto& [tileIndex, matrices] : tileTransforms)
            for (const glm::mat4& matrix : matrices)
                tileModels[tileIndex].appendItems(matrix, items);
        return;
    }
    // The block test is coarse, so each tile's own box is tested as well. Copies on one spot cast
    // the same shadow, so one is enough.
    for (const IndexedTile* tile : placedIndex().inView(*light))
        if (!tile->drawn.outside(*light))
            tileModels[tile->tileIndex].appendItems(tile->matrix, items);
}

// Rebuilding invalidates pointers from earlier inView calls, so results must not be kept across a
// change of the placed tiles. Code that alters placements or tileTransforms without calling
// placedTilesChanged would leave the old tiles in the index.
const TileIndex& Track::placedIndex() const
{
    // An untouched track has revision 0, the same as indexedRevision, so the flag is what forces
    // the first build.
    if (!indexed || indexedRevision != revision) {
        index.build(tileModels, placements, tileTransforms);
        indexedRevision = revision;
        indexed = true;
    }
    return index;
}

void Track::placedTilesChanged()
{
    // One count for every track of the run, so that a new track never takes an old track's revision.
    static uint64_t revisions = 0;
    // Counting starts at 1, leaving 0 to tracks whose tiles have not changed yet.
    revision = ++revisions;
}

const TrackCheck& Track::check() const
{
    // The caller gets a reference to the kept result, which the next call after a change
    // overwrites.
    if (!hasChecked || checkedRevision != revision) {
        checked = checkTrack(exits, tileNames(), placements);
        checkedRevision = revision;
        hasChecked = true;
    }
    return checked;
}
