/*
 * Sorts placed tiles into coarse square blocks so that view and cursor queries can pass over whole
 * blocks. build makes one entry per tile, folds bit-identical opaque copies together and files
 * each entry's index under a block whose box grows to hold it. inView tests those block boxes
 * against a frustum, while near picks blocks by position. Both return pointers into the tile
 * array, so a later build leaves earlier results dangling.
 */
#include "track/tile_index.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "render/frustum.h"
#include "track/grid.h"
#include "track/tile_placement.h"

// Metres added around a tile's box: far more than the rounding of the frustum's
// planes and of the box's corners, so that a tile is skipped only when none of
// its triangles can reach the view.
static constexpr float boxMargin = 1.0f;

static constexpr float infinite = std::numeric_limits<float>::infinity();
// Infinite corners make the plane test in Box::outside come out as infinity or NaN, neither of
// which is below zero, so this box is not skipped.
static const Box everywhere{glm::vec3(-infinite), glm::vec3(infinite)};

bool Box::outside(const Frustum& frustum) const
{
    for (const glm::vec4& plane : frustum.planes) {
        // Takes the corner furthest along the plane's normal: if even that one lies behind the
        // plane, the whole box does. A normal of (-1, 0, 0) picks min.x.
        const glm::vec3 corner(plane.x >= 0.0f ? max.x : min.x, plane.y >= 0.0f ? max.y : min.y,
                               plane.z >= 0.0f ? max.z : min.z);
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f)
            return true;
    }
    return false;
}

static Box joined(const Box& a, const Box& b)
{
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

static bool finite(const glm::vec4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

static bool finite(const Box& box)
{
    return finite(glm::vec4(box.min, 0.0f)) && finite(glm::vec4(box.max, 0.0f));
}

int64_t modelTriangles(const Model& model)
{
    int64_t triangles = 0;
    for (const Mesh& mesh : model.meshes)
        triangles += static_cast<int64_t>(mesh.indices.size() / 3);
    return triangles;
}

// The box of a model's vertices under their node transforms; everywhere when
// a mesh keeps no vertices on the CPU (models made in memory).
static Box modelBox(const Model& model)
{
    // Starts inside out, so the first vertex sets both corners; a model without meshes keeps it
    // that way, which placedBox reads as nothing to draw.
    Box box{glm::vec3(infinite), glm::vec3(-infinite)};
    for (const Mesh& mesh : model.meshes) {
        if (mesh.positions.size() < 3)
            return everywhere;
        for (size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
            const glm::vec3 p(mesh.transform * glm::vec4(mesh.positions[i], mesh.positions[i + 1],
                                                         mesh.positions[i + 2], 1.0f));
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
        }
    }
    return box;
}

// The world box of a model box moved by matrix, widened by the margin.
static Box placedBox(const Box& local, const glm::mat4& matrix)
{
    if (local.min.x > local.max.x) // no vertices: nothing is drawn, anywhere
        return {glm::vec3(infinite), glm::vec3(-infinite)};
    // An infinite corner times a zero in the matrix would give NaN, so this box is passed on
    // before any arithmetic.
    if (!finite(local))
        return everywhere;
    // glm's min and max may drop a NaN corner: a matrix that is not finite draws anywhere.
    for (int c = 0; c < 4; ++c)
        if (!finite(matrix[c]))
            return everywhere;
    Box box{glm::vec3(infinite), glm::vec3(-infinite)};
    // The bits of corner choose max or min for x, y and z: corner 5 is binary 101, so max x, min
    // y, max z. A turn can make any of the eight the new extreme.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p(corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                          corner & 4 ? local.max.z : local.min.z);
        const glm::vec3 q(matrix * glm::vec4(p, 1.0f));
        box.min = glm::min(box.min, q);
        box.max = glm::max(box.max, q);
    }
    box.min -= boxMargin;
    box.max += boxMargin;
    return box;
}

// Identical placements of one tile kind, bit for bit.
struct SpotKey {
    int32_t tileIndex;
    uint32_t bits[4];
    bool operator==(const SpotKey&) const = default;
};

struct SpotHash {
    size_t operator()(const SpotKey& key) const
    {
        uint64_t h = static_cast<uint32_t>(key.tileIndex);
        for (uint32_t b : key.bits)
            h = (h ^ b) * 0x100000001B3ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

static SpotKey spotKey(int32_t tileIndex, const TilePlacement& placement)
{
    SpotKey key{tileIndex, {}};
    // Relies on TilePlacement being exactly four floats, 16 bytes like bits; a field added there
    // would be left out of the comparison.
    std::memcpy(key.bits, &placement, sizeof key.bits);
    return key;
}

// The block of an anchor, or the off-grid block.
static size_t blockOf(const TilePlacement& placement)
{
    constexpr size_t offGrid = TileIndex::blocksPerSide * TileIndex::blocksPerSide;
    const int cell = cellIndex(placement.x, placement.z);
    if (cell == noCell)
        return offGrid;
    // With a grid side of 100, cell 1234 is row 12, column 34, hence block row 1, column 3 and
    // block 13. near must number blocks in the same way.
    const int row = cell / gridSide / TileIndex::blockCells, column = cell % gridSide / TileIndex::blockCells;
    return static_cast<size_t>(row * TileIndex::blocksPerSide + column);
}

void TileIndex::build(const std::vector<Model>& models, const Placements& placements,
                      const std::unordered_map<int32_t, std::vector<glm::mat4>>& transforms)
{
    tiles.clear();
    blocks.assign(blocksPerSide * blocksPerSide + 1, Block{});
    placedTiles = 0;
    placedTriangles = 0;
    std::vector<Box> localBoxes;
    std::vector<int64_t> triangles;
    std::vector<bool> mergeable;
    for (const Model& model : models) {
        localBoxes.push_back(modelBox(model));
        triangles.push_back(modelTriangles(model));
        mergeable.push_back(model.opaque());
    }

    std::unordered_map<SpotKey, uint32_t, SpotHash> firstOnSpot;
    uint32_t order = 0;
    for (const auto& [tileIndex, matrices] : transforms) {
        const std::vector<TilePlacement>& spots = placements.at(tileIndex);
        const Model& model = models[tileIndex];
        // order advances for merged copies as well, so it stays the place in the full drawing
        // order: if the second of three tiles is a copy, the kept ones have orders 0 and 2.
        for (size_t slot = 0; slot < matrices.size(); ++slot, ++order) {
            const TilePlacement& placement = spots[slot];
            placedTiles += 1;
            placedTriangles += triangles[tileIndex];
            if (mergeable[tileIndex]) {
                // Stores the index the tile is about to get, not a pointer, because tiles may
                // reallocate as it grows.
                const auto [found, fresh] = firstOnSpot.try_emplace(spotKey(tileIndex, placement),
                                                                    static_cast<uint32_t>(tiles.size()));
                if (!fresh) {
                    tiles[found->second].copies += 1;
                    continue;
                }
            }
            IndexedTile tile;
            tile.tileIndex = tileIndex;
            tile.slot = static_cast<uint32_t>(slot);
            tile.order = order;
            tile.triangles = triangles[tileIndex];
            tile.matrix = matrices[slot];
            tile.rotation = placement.rotation;
            tile.drawn = placedBox(localBoxes[tileIndex], matrices[slot]);
            tile.reach = tile.drawn;
            // The culling switch tests this box, which can extend past the vertices. Without it, a
            // skipped block could drop a tile the switch would still count.
            if (model.bounds) {
                const glm::vec3 at(matrices[slot][3]);
                const int turns = cullingTurns(placement.rotation);
                tile.reach = joined(tile.reach, {at + glm::vec3(model.bounds->minCorner[turns]),
                                                 at + glm::vec3(model.bounds->maxCorner[turns])});
            }
            size_t block = blockOf(placement);
            // An infinite or NaN corner would spoil the joined box of an ordinary block, so such a
            // tile goes to the last block, which is not tested.
            if (!finite(tile.reach))
                block = blocks.size() - 1;
            Block& home = blocks[block];
            // A new block's reach is a zero box; joining it would stretch the block to the world's
            // origin.
            home.reach = home.empty ? tile.reach : joined(home.reach, tile.reach);
            home.empty = false;
            home.tiles.push_back(static_cast<uint32_t>(tiles.size()));
            tiles.push_back(tile);
        }
    }
}

std::vector<const IndexedTile*> TileIndex::inView(const Frustum& frustum) const
{
    std::vector<const IndexedTile*> seen;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        const bool offGrid = b + 1 == blocks.size();
        if (block.empty || (!offGrid && block.reach.outside(frustum)))
            continue;
        for (uint32_t t : block.tiles)
            seen.push_back(&tiles[t]);
    }
    // Blocks were visited by position, so the drawing order has to be restored here.
    std::sort(seen.begin(), seen.end(), [](const IndexedTile* a, const IndexedTile* b) { return a->order < b->order; });
    return seen;
}

// Returns whole blocks, so tiles beyond reach can be among the results and the caller has to test
// distances itself.
std::vector<const IndexedTile*> TileIndex::near(float x, float z, float reach) const
{
    std::vector<const IndexedTile*> found;
    // Before the first build there is no last block, and blocks.size() - 1 would wrap around.
    if (blocks.empty())
        return found;
    const float blockMetres = blockCells * cellSize;
    const float half = gridSide * cellSize * 0.5f;
    // The block row or column of a coordinate, with the grid centred on the origin. With 10 m
    // cells, 100 a side, 57 gives (57 + 500) / 100, so 5. Clamping before the cast puts far
    // positions on the edge blocks.
    auto line = [&](float metres) {
        return static_cast<int>(std::clamp(std::floor((metres + half) / blockMetres), 0.0f, float(blocksPerSide - 1)));
    };
    auto addBlock = [&](size_t b) {
        for (uint32_t t : blocks[b].tiles)
            found.push_back(&tiles[t]);
    };
    // NaN would pass through the clamp into an undefined cast, so a position that is not finite
    // finds only the last block's tiles.
    if (std::isfinite(x) && std::isfinite(z) && std::isfinite(reach))
        for (int row = line(x - reach); row <= line(x + reach); ++row)
            for (int column = line(z - reach); column <= line(z + reach); ++column)
                addBlock(static_cast<size_t>(row * blocksPerSide + column));
    addBlock(blocks.size() - 1);
    return found;
}
