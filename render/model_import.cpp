#include "render/model_import.h"

#include <cmath>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/fatal.h"
#include "platform/read_file.h"
#include "render/assimp_assert.h"

// aiProcessPreset_TargetRealtime_MaxQuality | aiProcess_FlipUVs.
static constexpr unsigned importFlags = 0xB79ECB;

// Widens the four quarter-turn boxes by vertex v; the first vertex seeds them.
// The quarter turn is the float 1.5707964, so turns 1 and 3 keep tiny cos terms.
static void widenBounds(ModelBounds& bounds, bool first, const aiVector3D& v)
{
    for (int t = 0; t < 4; ++t) {
        float theta = static_cast<float>(t) * 1.5707964f;
        float c = std::cos(theta);
        float s = std::sin(theta);
        glm::vec4 r(c * v.x + s * v.z, v.y, c * v.z - s * v.x, 0.0f);
        bounds.minCorner[t] = first ? r : glm::min(bounds.minCorner[t], r);
        bounds.maxCorner[t] = first ? r : glm::max(bounds.maxCorner[t], r);
    }
}

// Assimp's matrices are row-major; ours are column-major.
static glm::mat4 toGlm(const aiMatrix4x4& m)
{
    return glm::transpose(glm::make_mat4(&m.a1));
}

static bool diffuseColor(const aiMaterial* material, glm::vec4& colour)
{
    aiColor4D c;
    if (aiGetMaterialColor(material, "$clr.diffuse", 0, 0, &c) == aiReturn_SUCCESS) {
        colour = glm::vec4(c.r, c.g, c.b, 1.0f);
        return true;
    }
    colour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return false;
}

static unsigned countBelow(const aiNode* node)
{
    unsigned n = 0;
    for (unsigned i = 0; i < node->mNumChildren; ++i)
        n += 1 + countBelow(node->mChildren[i]);
    return n;
}

// Appends one Mesh built from the node's first scene mesh, widening the bounds.
static void readMesh(const aiScene* scene, const aiNode* node, ModelFile& out, bool& firstVertex)
{
    const aiMesh* source = scene->mMeshes[node->mMeshes[0]];
    Mesh mesh;
    mesh.name = node->mName.C_Str();
    mesh.transform = toGlm(node->mParent->mTransformation) * toGlm(node->mTransformation);

    bool hasTexCoords = source->mTextureCoords[0] != nullptr && source->mNumVertices > 0;
    for (unsigned j = 0; j < source->mNumVertices; ++j) {
        const aiVector3D& v = source->mVertices[j];
        mesh.positions.insert(mesh.positions.end(), {v.x, v.y, v.z});
        // Point and line meshes carry no normals; they get zero normals rather than a crash.
        aiVector3D n = source->mNormals ? source->mNormals[j] : aiVector3D(0.0f);
        mesh.normals.insert(mesh.normals.end(), {n.x, n.y, n.z});
        widenBounds(out.bounds, firstVertex, v);
        firstVertex = false;
        aiVector3D uv = hasTexCoords ? source->mTextureCoords[0][j] : aiVector3D(0.0f);
        mesh.texCoords.insert(mesh.texCoords.end(), {uv.x, uv.y});
    }

    mesh.indices.reserve(static_cast<size_t>(source->mNumFaces) * 3);
    for (unsigned f = 0; f < source->mNumFaces; ++f) {
        const aiFace& face = source->mFaces[f];
        // Points and lines have fewer than three indices; reading three would run past them.
        if (face.mNumIndices < 3)
            continue;
        mesh.indices.insert(mesh.indices.end(), {face.mIndices[0], face.mIndices[1], face.mIndices[2]});
    }

    out.hasColour.push_back(diffuseColor(scene->mMaterials[source->mMaterialIndex], mesh.color));
    out.hasTexCoords.push_back(hasTexCoords);
    out.meshes.push_back(std::move(mesh));
}

static bool hasFaceWithoutCorners(const aiScene* scene)
{
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f)
            if (mesh->mFaces[f].mNumIndices == 0)
                return true;
    }
    return false;
}

bool readModelFile(const std::string& path, ModelFile& out, std::string& why)
{
    out = ModelFile{};
    // A FIFO or a device would hang the library's read.
    if (!isRegularFile(path)) {
        why = "it is not a regular file";
        return false;
    }
    // The importer owns the scene and releases it once, when it goes: a
    // processing step that fails has already released it and left none, so
    // nothing may release it again.
    Assimp::Importer importer;
    // Read first, process after: a face without corners crashes the library's
    // processing outright (not only its checks), so such a file is turned
    // away before any processing runs.
    const aiScene* scene = nullptr;
    try {
        scene = importer.ReadFile(path, 0);
        if (scene && hasFaceWithoutCorners(scene)) {
            why = "a face has no corners";
            return false;
        }
        if (scene)
            scene = importer.ApplyPostProcessing(importFlags);
    } catch (const ModelLibraryAssertion& assertion) {
        // A damaged file failed one of the library's own checks: it cannot be opened.
        why = oneLine(assertion.what());
        return false;
    }
    if (!scene) {
        why = oneLine(importer.GetErrorString());
        if (why.empty())
            why = "the model library gave no reason";
        return false;
    }

    bool firstVertex = true;
    const aiNode* root = scene->mRootNode;
    if (root) {
        out.rootTransform = toGlm(root->mTransformation);
        out.rootChildren = root->mNumChildren;
    }
    for (unsigned i = 0; root && i < root->mNumChildren; ++i) {
        const aiNode* child = root->mChildren[i];
        out.deeperNodes += countBelow(child);
        if (child->mNumMeshes > 0)
            readMesh(scene, child, out, firstVertex);
    }

    if (scene->mNumMaterials > 0 && aiGetMaterialTextureCount(scene->mMaterials[0], aiTextureType_DIFFUSE) >= 1) {
        aiString texturePath;
        aiGetMaterialTexture(scene->mMaterials[0], aiTextureType_DIFFUSE, 0, &texturePath);
        out.hasTexture = true;
        out.texture = texturePath.C_Str();
    }
    return true;
}
