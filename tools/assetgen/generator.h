#pragma once
// Writes every generated asset under an asset folder laid out like the game's
// Assets/: Models/ (carts, sushi, chopstick, the open-end marker, tiles/),
// Textures/, Sounds/, the catalogue, the default level and the tiles' exits.
#include "assetgen/model_scene.h"

#include <string>
#include <vector>

namespace assetgen {

struct GeneratedFile {
    std::string path;         // relative to the asset folder
    size_t triangles = 0;     // for models; 0 for other files
};

// Model files relative to Assets/Models/, and the scene each is written from.
std::vector<std::string> modelFiles();
ModelScene buildModel(const std::string& modelFile);

// Every file the generator writes, relative to the asset folder.
std::vector<std::string> generatedFiles();

// Writes them all under assetRoot (which must exist). Returns false and fills
// error on the first failure.
bool generateAssets(const std::string& assetRoot, std::vector<GeneratedFile>& written, std::string& error);

}  // namespace assetgen
