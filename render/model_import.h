#pragma once
// Reading a model file without GL: the part of the model import that the
// game, the model viewer and the content checks share.
//
// The import is shallow: each direct child of the file's root node gives at
// most one mesh (its first), carrying that node's name and parent × child
// transform, its material's diffuse colour (black when it has none), and its
// vertices, normals (zero where the file has none), texture coordinates
// ((0, 0) where it has none) and triangles (faces of fewer than three indices
// are dropped). The meshes hold no GL names yet.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/model.h"

struct ModelFile {
    std::vector<Mesh> meshes;
    ModelBounds bounds{};          // quarter-turn boxes over every vertex of every mesh
    bool hasTexture = false;       // material 0 names a diffuse texture
    std::string texture;           // that texture's name, relative to the texture folder
    glm::mat4 rootTransform{1.0f}; // the root node's own transformation
    unsigned rootChildren = 0;     // children of the root, with or without a mesh
    unsigned deeperNodes = 0;      // nodes below the root's children, which the game ignores
    std::vector<bool> hasColour;   // per mesh: its material gives a diffuse colour
    std::vector<bool> hasTexCoords; // per mesh: the file gives texture coordinates
};

// Reads the file at path (a full path; a regular file only). False when the
// model library cannot open it, with the library's reason in why (one line);
// out is then left empty.
bool readModelFile(const std::string& path, ModelFile& out, std::string& why);
