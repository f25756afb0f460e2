/*
 * Collects coloured, placed meshes as parts of a scene and writes them as a Collada file through
 * Assimp. The export copies the parts into an Assimp scene, has it turned into text in memory,
 * fixes the time stamps in that text and then writes it to disk. Part transforms are stored on the
 * nodes and not baked into the vertices, so measuring the scene has to apply them itself.
 */
#include "assetgen/model_scene.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace assetgen {

// The returned reference is to the stored part, so changes made through it end up in the scene.
Part& ModelScene::add(const std::string& name, Mesh mesh, glm::vec3 colour, const glm::mat4& transform) {
    parts.push_back(Part{name, std::move(mesh), colour, transform});
    return parts.back();
}

size_t ModelScene::triangleCount() const {
    size_t n = 0;
    for (const Part& p : parts) n += p.mesh.triangleCount();
    return n;
}

Bounds ModelScene::bounds() const {
    // A scene without vertices keeps the starting values, lo at 1e30 and hi at -1e30, so lo > hi
    // marks it as empty.
    Bounds b;
    for (const Part& p : parts)
        for (glm::vec3 v : p.mesh.positions) b.add(glm::vec3(p.transform * glm::vec4(v, 1.0f)));
    return b;
}

static aiMesh* toAssimp(const Mesh& mesh, unsigned materialIndex, bool withUVs) {
    // The arrays are allocated with new[] because aiMesh deletes them in its own destructor;
    // nothing here may free them or point them at the Mesh's memory.
    auto* out = new aiMesh;
    out->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    out->mMaterialIndex = materialIndex;
    out->mNumVertices = static_cast<unsigned>(mesh.positions.size());
    out->mVertices = new aiVector3D[out->mNumVertices];
    out->mNormals = new aiVector3D[out->mNumVertices];
    if (withUVs) {
        out->mTextureCoords[0] = new aiVector3D[out->mNumVertices];
        // Tells Assimp that the third component, set to 0 below, is not in use.
        out->mNumUVComponents[0] = 2;
    }
    for (unsigned i = 0; i < out->mNumVertices; ++i) {
        const glm::vec3 p = mesh.positions[i], n = mesh.normals[i];
        out->mVertices[i] = aiVector3D(p.x, p.y, p.z);
        out->mNormals[i] = aiVector3D(n.x, n.y, n.z);
        // Needs one texture coordinate per vertex, as addVertex provides.
        if (withUVs) out->mTextureCoords[0][i] = aiVector3D(mesh.uvs[i].x, mesh.uvs[i].y, 0.0f);
    }
    out->mNumFaces = static_cast<unsigned>(mesh.indices.size() / 3);
    out->mFaces = new aiFace[out->mNumFaces];
    for (unsigned f = 0; f < out->mNumFaces; ++f) {
        // The export gets plain triangles: each face takes the next three indices, so face 2 reads
        // entries 6, 7 and 8.
        out->mFaces[f].mNumIndices = 3;
        out->mFaces[f].mIndices = new unsigned[3];
        for (unsigned k = 0; k < 3; ++k) out->mFaces[f].mIndices[k] = mesh.indices[f * 3 + k];
    }
    return out;
}

// Material ids share the document's id space with node ids, so they get a prefix.
static aiMaterial* materialFor(const Part& part, const std::string& texture) {
    auto* mat = new aiMaterial;
    aiString name("mat_" + part.name);
    // Mesh, material and node of a part are tied together by position and name, so a part's name
    // ends up on both its node and its material.
    mat->AddProperty(&name, AI_MATKEY_NAME);
    aiColor4D colour(part.colour.r, part.colour.g, part.colour.b, 1.0f);
    mat->AddProperty(&colour, 1, AI_MATKEY_COLOR_DIFFUSE);
    if (!texture.empty()) {
        aiString file(texture);
        mat->AddProperty(&file, AI_MATKEY_TEXTURE_DIFFUSE(0));
    }
    return mat;
}

// Gives each part one mesh, one material and one child node, all at the same index i. The scene
// owns everything hung on it, and releasing the unique_ptr frees the whole tree.
static std::unique_ptr<aiScene> toAssimp(const ModelScene& model) {
    auto scene = std::make_unique<aiScene>();
    const unsigned n = static_cast<unsigned>(model.parts.size());
    scene->mRootNode = new aiNode("root");
    scene->mNumMeshes = n;
    scene->mMeshes = new aiMesh*[n];
    scene->mNumMaterials = n;
    scene->mMaterials = new aiMaterial*[n];
    scene->mRootNode->mNumChildren = n;
    scene->mRootNode->mChildren = new aiNode*[n];
    for (unsigned i = 0; i < n; ++i) {
        const Part& part = model.parts[i];
        // Texture coordinates go out only when the model has a texture; otherwise the parts show
        // their plain colour.
        scene->mMeshes[i] = toAssimp(part.mesh, i, !model.texture.empty());
        scene->mMaterials[i] = materialFor(part, model.texture);
        auto* node = new aiNode(part.name);
        node->mParent = scene->mRootNode;
        node->mNumMeshes = 1;
        node->mMeshes = new unsigned[1]{i};
        const glm::mat4& t = part.transform;  // column-major; Assimp stores rows
        // glm indexes as [column][row], so each line here gathers one row. The translation
        // t[3][0..2] lands at the end of the first three rows.
        node->mTransformation = aiMatrix4x4(t[0][0], t[1][0], t[2][0], t[3][0],
                                            t[0][1], t[1][1], t[2][1], t[3][1],
                                            t[0][2], t[1][2], t[2][2], t[3][2],
                                            t[0][3], t[1][3], t[2][3], t[3][3]);
        scene->mRootNode->mChildren[i] = node;
    }
    return scene;
}

// The exporter stamps the export time; a fixed stamp keeps regenerated files identical.
static std::string withFixedDates(const std::string& text) {
    // Static, so the patterns are compiled once for all the models. [^<]* stops at the next tag,
    // which keeps a match within one element.
    static const std::regex created("<created>[^<]*</created>");
    static const std::regex modified("<modified>[^<]*</modified>");
    std::string out = std::regex_replace(text, created, "<created>2026-01-01T00:00:00</created>");
    return std::regex_replace(out, modified, "<modified>2026-01-01T00:00:00</modified>");
}

bool writeCollada(const ModelScene& model, const std::string& path, std::string& error) {
    std::unique_ptr<aiScene> scene = toAssimp(model);
    Assimp::Exporter exporter;
    // Exported to memory and not straight to a file, so the dates can be replaced before anything
    // reaches the disk. The blob belongs to the exporter and must not be deleted here.
    const aiExportDataBlob* blob = exporter.ExportToBlob(scene.get(), "collada");
    if (blob == nullptr) {
        error = exporter.GetErrorString();
        return false;
    }
    // The length is passed along because the blob is raw bytes with a size, not a string to be
    // read up to a terminator.
    std::string text(static_cast<const char*>(blob->data), blob->size);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << withFixedDates(text);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace assetgen
