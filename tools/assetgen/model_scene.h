#pragma once
// A model as the game imports it: one named part per drawable piece, each a
// single mesh with one flat material colour and a placement in the model.
#include "assetgen/mesh.h"

#include <string>
#include <vector>

namespace assetgen {

struct Part {
    std::string name;
    Mesh mesh;
    glm::vec3 colour{1.0f};         // diffuse colour; white where the texture carries it
    glm::mat4 transform{1.0f};      // placement of the mesh in the model
};

struct ModelScene {
    std::vector<Part> parts;
    std::string texture;            // diffuse image relative to Assets/Textures/, or empty

    Part& add(const std::string& name, Mesh mesh, glm::vec3 colour, const glm::mat4& transform = glm::mat4(1.0f));
    size_t triangleCount() const;
    Bounds bounds() const;          // of every part after its placement
};

// Writes the scene as Collada through Assimp's exporter. The file carries no
// date or path of the machine that wrote it, so writing twice gives the same
// bytes. Returns false and fills error when Assimp refuses.
bool writeCollada(const ModelScene& scene, const std::string& path, std::string& error);

}  // namespace assetgen
