#pragma once
// The placed tiles sorted by where they stand, so that what a camera or the
// light can see, and what stands near the cursor, is found without visiting
// every tile of the level. Identical tiles on one spot (the same kind, anchor
// and turn, as holding the place key makes them) are kept once, with their
// number of copies: drawn once, they give the same picture, since the first
// draw keeps a pixel its copies tie on. See-through tiles are never merged:
// each copy blends again.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "render/model.h"
#include "track/level.h"

class Frustum;

// An axis-aligned box in world metres. A box with a component that is not a
// number is never outside anything.
struct Box {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool outside(const Frustum& frustum) const;
};

struct IndexedTile {
    int32_t tileIndex = 0;
    uint32_t slot = 0;       // of its first copy, in placements[tileIndex] and tileTransforms[tileIndex]
    uint32_t order = 0;      // its first copy's place in the track's drawing order
    uint32_t copies = 1;     // placed tiles it stands for
    int64_t triangles = 0;   // of one copy
    glm::mat4 matrix{1.0f};  // tileTransform of the placement
    float rotation = 0.0f;   // the placement's
    Box drawn;           // holds every vertex the tile draws (everywhere when its model's vertices are unknown)
    Box reach;           // drawn and the quarter-turn box the editor's culling switch tests
};

class TileIndex {
public:
    // Blocks of blockCells x blockCells grid cells, by the cell of each tile's
    // anchor; tiles anchored off the grid (or nowhere, as a level may put
    // them) share one more block that is never skipped.
    static constexpr int blockCells = 10;
    static constexpr int blocksPerSide = 10; // 100 cells / blockCells

    std::vector<IndexedTile> tiles; // in drawing order
    int64_t placedTiles = 0;     // every copy
    int64_t placedTriangles = 0; // every copy's

    // Sorts the placements, visited in the map order of transforms and their
    // slot order (the drawing order), into blocks.
    void build(const std::vector<Model>& models, const Placements& placements,
               const std::unordered_map<int32_t, std::vector<glm::mat4>>& transforms);

    // The tiles of every block whose reach is not wholly outside frustum, in
    // drawing order; a tile's own boxes are the caller's to test.
    std::vector<const IndexedTile*> inView(const Frustum& frustum) const;
    // The tiles anchored within reach metres of (x, z) along both axes, and
    // every tile anchored off the grid; in no particular order.
    std::vector<const IndexedTile*> near(float x, float z, float reach) const;

private:
    struct Block {
        Box reach;
        bool empty = true;
        std::vector<uint32_t> tiles; // into tiles
    };
    std::vector<Block> blocks; // blocksPerSide² by anchor, then the off-grid block
};

// Triangles a model draws (all its meshes).
int64_t modelTriangles(const Model& model);
