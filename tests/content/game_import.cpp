#include "game_import.h"

#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/scene.h>

namespace content {

std::string assetRoot() { return std::string(VONDO_SOURCE_DIR) + "/Assets/"; }

static glm::mat4 toGlm(const aiMatrix4x4& m) {
    // Assimp stores rows; glm columns.
    return glm::mat4(m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4, m.b4, m.c4, m.d4);
}

static unsigned countBelow(const aiNode* node) {
    unsigned n = 0;
    for (unsigned i = 0; i < node->mNumChildren; ++i) n += 1 + countBelow(node->mChildren[i]);
    return n;
}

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
    const std::string full = assetRoot() + "Models/" + path;
    const aiScene* scene = aiImportFile(full.c_str(), 0xB79ECB);
    if (scene == nullptr) return model;
    model.opened = true;
    const aiNode* root = scene->mRootNode;
    model.rootTransform = toGlm(root->mTransformation);
    model.rootChildren = root->mNumChildren;
    for (unsigned c = 0; c < root->mNumChildren; ++c) {
        const aiNode* child = root->mChildren[c];
        model.deeperNodes += countBelow(child);
        if (child->mNumMeshes == 0) continue;
        const aiMesh* src = scene->mMeshes[child->mMeshes[0]];
        ImportedMesh mesh;
        mesh.name = child->mName.C_Str();
        mesh.transform = toGlm(root->mTransformation * child->mTransformation);
        for (unsigned v = 0; v < src->mNumVertices; ++v) {
            mesh.positions.emplace_back(src->mVertices[v].x, src->mVertices[v].y, src->mVertices[v].z);
            if (src->mTextureCoords[0] != nullptr)
                mesh.texCoords.emplace_back(src->mTextureCoords[0][v].x, src->mTextureCoords[0][v].y);
        }
        mesh.triangles = src->mNumFaces;
        aiColor4D diffuse;
        if (aiGetMaterialColor(scene->mMaterials[src->mMaterialIndex], "$clr.diffuse", 0, 0, &diffuse) == AI_SUCCESS) {
            mesh.colour = {diffuse.r, diffuse.g, diffuse.b, 1.0f};
            mesh.hasColour = true;
        }
        model.meshes.push_back(std::move(mesh));
    }
    aiString texture;
    if (scene->mNumMaterials > 0 && aiGetMaterialTextureCount(scene->mMaterials[0], aiTextureType_DIFFUSE) >= 1 &&
        aiGetMaterialTexture(scene->mMaterials[0], aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS)
        model.texture = texture.C_Str();
    aiReleaseImport(scene);
    return model;
}

Box boundsOf(const std::vector<glm::vec3>& points) {
    Box b;
    for (glm::vec3 p : points) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

}  // namespace content
