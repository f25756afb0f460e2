#pragma once
// A model file as the game's own importer reads it, in the shape the content
// checks want: vectors instead of flat float lists, texture coordinates only
// where the file has them.
#include <glm/glm.hpp>

#include <cstdint>

#include <string>
#include <vector>

namespace content {

// The folder holding Assets/, as a path ending in "/Assets/".
std::string assetRoot();

struct ImportedMesh {
    std::string name;
    glm::mat4 transform{1.0f};
    glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    bool hasColour = false;
    std::vector<glm::vec3> positions;   // mesh coordinates
    std::vector<glm::vec2> texCoords;   // after the import's v flip; empty without a set
    std::vector<uint32_t> indices;      // three per triangle, into positions
    size_t triangles = 0;
};

struct ImportedModel {
    bool opened = false;
    glm::mat4 rootTransform{1.0f};
    unsigned rootChildren = 0;
    unsigned deeperNodes = 0;           // nodes below the root's children
    std::vector<ImportedMesh> meshes;
    std::string texture;                // diffuse texture 0 of material 0, or empty

    const ImportedMesh* find(const std::string& name) const;
    // All vertices of all meshes after their node transforms (and parent).
    std::vector<glm::vec3> placedVertices(const glm::mat4& parent = glm::mat4(1.0f)) const;
};

// path relative to Assets/Models/.
ImportedModel importModel(const std::string& path);

struct Box {
    glm::vec3 lo{1e30f}, hi{-1e30f};
};
Box boundsOf(const std::vector<glm::vec3>& points);

}  // namespace content
