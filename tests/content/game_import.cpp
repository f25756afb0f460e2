/*
 * Turns what the game's model reader delivers into the vectors that the content tests compare.
 * importModel() reads a file below the folder from assetRoot() and regroups its flat float lists
 * mesh by mesh. Tests then pick parts with find(), or pass the points from placedVertices() on to
 * boundsOf().
 */
#include "game_import.h"

#include "render/model_import.h"

namespace content {

std::string assetRoot() { return std::string(VONDO_SOURCE_DIR) + "/Assets/"; }

// Returns the first match, or null if there is none. The pointer leads into meshes, so it lasts
// only as long as the model does.
const ImportedMesh* ImportedModel::find(const std::string& name) const {
    for (const ImportedMesh& m : meshes)
        if (m.name == name) return &m;
    return nullptr;
}

std::vector<glm::vec3> ImportedModel::placedVertices(const glm::mat4& parent) const {
    std::vector<glm::vec3> out;
    for (const ImportedMesh& m : meshes)
        for (glm::vec3 p : m.positions) out.push_back(glm::vec3(parent * m.transform * glm::vec4(p, 1.0f)));
    return out;
}

ImportedModel importModel(const std::string& path) {
    ImportedModel model;
    ModelFile file;
    std::string why;
    // On failure the cause is dropped and the caller sees only an empty model with opened still
    // false.
    if (!readModelFile(assetRoot() + "Models/" + path, file, why)) return model;
    model.opened = true;
    model.rootTransform = file.rootTransform;
    model.rootChildren = file.rootChildren;
    model.deeperNodes = file.deeperNodes;
    for (size_t i = 0; i < file.meshes.size(); ++i) {
        const Mesh& src = file.meshes[i];
        ImportedMesh mesh;
        mesh.name = src.name;
        mesh.transform = src.transform;
        mesh.colour = src.color;
        mesh.hasColour = file.hasColour[i];
        for (size_t v = 0; v + 2 < src.positions.size(); v += 3)
            mesh.positions.emplace_back(src.positions[v], src.positions[v + 1], src.positions[v + 2]);
        if (file.hasTexCoords[i])
            for (size_t v = 0; v + 1 < src.texCoords.size(); v += 2)
                mesh.texCoords.emplace_back(src.texCoords[v], src.texCoords[v + 1]);
        mesh.indices = src.indices;
        mesh.triangles = src.indices.size() / 3;
        model.meshes.push_back(std::move(mesh));
    }
    if (file.hasTexture) model.texture = file.texture;
    return model;
}

// Without points the box stays inside out, with lo at 1e30 and hi at -1e30.
Box boundsOf(const std::vector<glm::vec3>& points) {
    Box b;
    for (glm::vec3 p : points) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

}  // namespace content
