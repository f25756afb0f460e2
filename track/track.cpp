#include "track/track.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include <GLFW/glfw3.h>

#include "platform/assets.h"
#include "platform/fatal.h"
#include "track/editor_input.h"
#include "track/json_file.h"

static const char* const catalogueFile = "tracks.json";
static const char* const savedLevelFile = "level_new.json";

Track::Track(GLFWwindow* window, vondo::scene::Camera* camera) : window(window), camera(camera)
{
    loadCatalogue(catalogueFile);
    selectedTile = 0;
    for (const auto& [tileIndex, tiles] : placements)
        for (const TilePlacement& placement : tiles) {
            tileTransforms[tileIndex].push_back(tileTransform(placement));
            markTile(tileIndex, placement);
        }
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetScrollCallback(window, onScroll);
}

void Track::loadCatalogue(const std::string& fileName)
{
    const std::string path = assetRoot + fileName;
    Json::Value root;
    Catalogue catalogue;
    std::string error;
    if (!parseJsonFile(path, root, error) || !readCatalogue(root, catalogue, error))
        fatalExit(std::cerr, "Failed to load tile catalogue " + path + ": " + error);
    for (size_t i = 0; i < catalogue.files.size(); ++i)
        tileModels.emplace_back(catalogue.folder + catalogue.files[i], catalogue.names[i]);
    loadLevel(assetRoot + catalogue.levelFile, catalogue.nameTable);
}

void Track::loadLevel(const std::string& path, NameTable& nameTable)
{
    Json::Value root;
    std::string error;
    if (!parseJsonFile(path, root, error) || !readLevel(root, nameTable, placements, error))
        fatalExit(std::cerr, "Failed to load level " + path + ": " + error);
    // Names missing from the catalogue fall back to tile 0, which an empty catalogue lacks.
    for (const auto& [tileIndex, tiles] : placements)
        if (!tiles.empty() && tileIndex >= static_cast<int32_t>(tileModels.size()))
            fatalExit(std::cerr, "Failed to load level " + path + ": it places tiles but the catalogue lists no tile models");
}

// Writes the level beside path and renames it into place, so that a failed
// write leaves the previous file whole. On failure cause says why.
static bool replaceLevelFile(const std::string& path, const std::vector<std::string>& names,
                             const Placements& placements, std::string& cause)
{
    const std::string temporary = path + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
        cause = std::strerror(errno);
        return false;
    }
    writeLevel(out, names, placements);
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        cause = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void Track::saveLevel()
{
    const std::string path = assetRoot + savedLevelFile;
    std::vector<std::string> names;
    for (const Model& model : tileModels)
        names.push_back(model.getName());
    std::string cause;
    if (!replaceLevelFile(path, names, placements, cause))
        std::cerr << "Failed to save level " << path << ": " << cause << std::endl;
}

CellCode Track::cellAt(float x, float z) const
{
    return cellCode(grid, x, z);
}

void Track::markTile(int32_t tileIndex, const TilePlacement& placement)
{
    const std::string name = tileModels[tileIndex].getName();
    printPlacing(std::cout, name, placement);
    markCells(grid, name, placement);
}

void Track::placeTile()
{
    if (tileModels.empty())
        return;
    placements[selectedTile].push_back(cursorCell);
    tileTransforms[selectedTile].push_back(tileTransform(cursorCell));
    markTile(selectedTile, cursorCell);
}

void Track::draw()
{
    if (hasPreview())
        tileModels[selectedTile].draw(tileTransform(cursorCell));
    for (const auto& [tileIndex, matrices] : tileTransforms)
        for (const glm::mat4& matrix : matrices)
            tileModels[tileIndex].draw(matrix);
}

void Track::drawCulled(const Frustum& frustum)
{
    if (hasPreview())
        tileModels[selectedTile].drawCulled(tileTransform(cursorCell), frustum, cullingTurns(cursorCell.rotation));
    for (const auto& [tileIndex, matrices] : tileTransforms) {
        const std::vector<TilePlacement>& tiles = placements.at(tileIndex);
        for (size_t i = 0; i < matrices.size(); ++i)
            tileModels[tileIndex].drawCulled(matrices[i], frustum, cullingTurns(tiles[i].rotation));
    }
}

void Track::drawDepth()
{
    if (hasPreview())
        tileModels[selectedTile].drawDepth(tileTransform(cursorCell));
    for (const auto& [tileIndex, matrices] : tileTransforms)
        for (const glm::mat4& matrix : matrices)
            tileModels[tileIndex].drawDepth(matrix);
}
