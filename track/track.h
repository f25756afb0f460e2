#pragma once
// The level in memory: the catalogue's tile models, every placed tile with its
// cached model matrix, and the grid of cell codes the car drives on. Made once
// by the game setup, lives until shutdown; tiles are only ever added.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "render/model.h"
#include "track/catalogue.h"
#include "track/grid.h"
#include "track/level.h"
#include "track/tile_placement.h"

struct GLFWwindow;
class Frustum;
namespace vondo::scene { class Camera; }

class Track {
public:
    std::vector<Model> tileModels; // owned; the index is the tile index
    Placements placements;
    std::unordered_map<int32_t, std::vector<glm::mat4>> tileTransforms; // [k][i] = tileTransform(placements[k][i])
    GLFWwindow* window = nullptr;            // not owned
    vondo::scene::Camera* camera = nullptr;  // the editor camera, not owned
    TilePlacement cursorCell;                // preview tile and next tile placed
    int32_t selectedTile = 0;                // tile index of the preview
    bool editorActive = true;                // cleared during a race
    Grid grid{};                             // all Empty at construction

    // Loads "Assets/tracks.json", its tile models and its first level, marks
    // every loaded tile (printing its "placing: " line) and installs the
    // window's mouse-button and scroll callbacks. A catalogue or level that
    // cannot be read ends the process: one line on standard error naming the
    // file and the cause, exit status 1. A model that cannot be opened ends
    // it as the model import does. Tiles under a name the catalogue does not
    // list are placed as tile 0, with one warning line on standard error per
    // such name giving its number of tiles.
    Track(GLFWwindow* window, vondo::scene::Camera* camera);
    // An empty track: no tile models or placements, an all-Empty grid, no
    // window, camera or callbacks, and nothing read from disk.
    Track() = default;

    void loadCatalogue(const std::string& fileName); // relative to the asset folder
    void loadLevel(const std::string& path, NameTable& nameTable);

    // Writes the placements to "Assets/level_new.json" through a temporary
    // file renamed into place; on failure the previous file stays as it was
    // and one line on standard error says so. Silent on success.
    void saveLevel();

    CellCode cellAt(float x, float z) const; // Empty off the grid

    // Marks the tile's cells and prints its "placing: " line on standard output.
    void markTile(int32_t tileIndex, const TilePlacement& placement);
    // Adds the selected tile at cursorCell; does nothing without tile models.
    void placeTile();

    // The editor step, once per frame: rotate, place, save (L), select
    // (scroll), pick. Does nothing while editorActive is false.
    void update();

    // The placed tiles, and the preview tile while editorActive (and tile models exist).
    void draw();                                // with the scene program current; counted
    void drawCulled(const Frustum& frustum);    // skips tiles outside the frustum
    void drawDepth();                           // with the depth program current; not counted
    // What drawDepth draws, appended to draws: the preview tile (nothing
    // without one) and, apart, the placed tiles.
    void previewDepthDraws(std::vector<DepthDraw>& draws) const;
    void placedDepthDraws(std::vector<DepthDraw>& draws) const;

private:
    void pickCursorCell();
    bool hasPreview() const { return editorActive && !tileModels.empty(); }
};
