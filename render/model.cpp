#include "render/model.h"

#include <cmath>
#include <iostream>

#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/scene.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/assets.h"
#include "platform/fatal.h"
#include "render/frustum.h"
#include "render/gl_buffer.h"

int renderedModels = 0;
int renderedTriangles = 0;

// aiProcessPreset_TargetRealtime_MaxQuality | aiProcess_FlipUVs.
static constexpr unsigned importFlags = 0xB79ECB;

// Uniform locations of the scene program.
static constexpr GLint modelMatrixLocation = 4;
static constexpr GLint normalMatrixLocation = 8;
static constexpr GLint colorLocation = 21;
static constexpr GLint textureSwitchLocation = 22;
static constexpr GLint emissionLocation = 23;

int Mesh::draw(const glm::mat4& parent) const
{
    glm::mat4 model = parent * transform;
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(modelMatrixLocation, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(normalMatrixLocation, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(colorLocation, 1, glm::value_ptr(color));
    glUniform1f(emissionLocation, emission);
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return static_cast<int>(indices.size());
}

// Uploads one float list into a new array buffer and returns its name.
static GLuint uploadArray(const std::vector<float>& values)
{
    return makeStaticBuffer(GL_ARRAY_BUFFER, values.data(), static_cast<GLsizeiptr>(values.size() * sizeof(float)));
}

static void setupBuffers(Mesh& mesh, bool hasTexCoords)
{
    mesh.positionBuffer = uploadArray(mesh.positions);
    mesh.normalBuffer = uploadArray(mesh.normals);
    if (hasTexCoords)
        mesh.texCoordBuffer = uploadArray(mesh.texCoords);

    mesh.indexBuffer = makeStaticBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.data(),
                                        static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned)));

    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    enableFloatAttribute(0, mesh.positionBuffer, 3);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    enableFloatAttribute(1, mesh.normalBuffer, 3);
    if (hasTexCoords)
        enableFloatAttribute(2, mesh.texCoordBuffer, 2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

Model::Model(const std::string& file) : Model(file, std::string()) {}

Model::Model(const std::string& file, const std::string& name) : name(name)
{
    importModel(file);
    for (Mesh& mesh : meshes)
        setupBuffers(mesh, texture != nullptr);
}

Model::~Model() { release(); }

Model::Model(Model&& other) noexcept
    : meshes(std::move(other.meshes)), texture(std::move(other.texture)), bounds(std::move(other.bounds)),
      name(other.name)
{
    other.meshes.clear();
}

Model& Model::operator=(Model&& other) noexcept
{
    if (this == &other)
        return *this;
    release();
    meshes = std::move(other.meshes);
    other.meshes.clear();
    texture = std::move(other.texture);
    bounds = std::move(other.bounds);
    name = other.name;
    return *this;
}

void Model::release()
{
    for (Mesh& mesh : meshes) {
        glDeleteBuffers(1, &mesh.positionBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        glDeleteBuffers(1, &mesh.normalBuffer);
        glDeleteBuffers(1, &mesh.texCoordBuffer);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    }
    meshes.clear();
}

Mesh* Model::findMesh(const std::string& nodeName)
{
    for (Mesh& mesh : meshes)
        if (mesh.name == nodeName)
            return &mesh;
    return nullptr;
}

void Model::draw(const glm::mat4& parent)
{
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->id);
        glUniform1f(textureSwitchLocation, 1.0f);
    } else {
        glUniform1f(textureSwitchLocation, 0.0f);
    }
    for (const Mesh& mesh : meshes)
        renderedTriangles += mesh.draw(parent) / 3;
    renderedModels += 1;
}

// True when the box, moved by p, lies entirely on the outer side of one plane.
static bool boxOutside(const glm::vec3& p, const glm::vec4& minCorner, const glm::vec4& maxCorner,
                       const Frustum& frustum)
{
    for (const glm::vec4& plane : frustum.planes) {
        float x = plane.x >= 0.0f ? maxCorner.x : minCorner.x;
        float y = plane.y >= 0.0f ? maxCorner.y : minCorner.y;
        float z = plane.z >= 0.0f ? maxCorner.z : minCorner.z;
        if ((p.x + x) * plane.x + (p.y + y) * plane.y + (p.z + z) * plane.z + plane.w < 0.0f)
            return true;
    }
    return false;
}

void Model::drawCulled(const glm::mat4& parent, const Frustum& frustum, int quarterTurns)
{
    glm::vec3 p(parent[3]);
    if (boxOutside(p, bounds->minCorner[quarterTurns], bounds->maxCorner[quarterTurns], frustum))
        return;
    draw(parent);
}

void Model::drawDepth(const glm::mat4& parent) const
{
    for (const Mesh& mesh : meshes) {
        glm::mat4 model = parent * mesh.transform;
        glUniformMatrix4fv(modelMatrixLocation, 1, GL_FALSE, glm::value_ptr(model));
        glBindVertexArray(mesh.vertexArray);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }
}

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

static glm::vec4 diffuseColor(const aiMaterial* material)
{
    aiColor4D c;
    if (aiGetMaterialColor(material, "$clr.diffuse", 0, 0, &c) == aiReturn_SUCCESS)
        return glm::vec4(c.r, c.g, c.b, 1.0f);
    return glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

// Builds one Mesh from a scene mesh, widening the bounds with its vertices.
static Mesh buildMesh(const aiScene* scene, const aiNode* node, ModelBounds& bounds, bool& firstVertex)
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
        widenBounds(bounds, firstVertex, v);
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

    mesh.color = diffuseColor(scene->mMaterials[source->mMaterialIndex]);
    return mesh;
}

void Model::importModel(const std::string& file)
{
    std::string path = modelFolder + file;
    const aiScene* scene = aiImportFile(path.c_str(), importFlags);
    if (!scene)
        fatalExit(std::cerr, "Failed to open model " + path);
    std::cout << "Successfully opened model " << path << std::endl;

    bounds = std::make_unique<ModelBounds>();
    bool firstVertex = true;
    const aiNode* root = scene->mRootNode;
    for (unsigned i = 0; root && i < root->mNumChildren; ++i) {
        const aiNode* child = root->mChildren[i];
        if (child->mNumMeshes > 0)
            meshes.push_back(buildMesh(scene, child, *bounds, firstVertex));
    }

    if (scene->mNumMaterials > 0 && aiGetMaterialTextureCount(scene->mMaterials[0], aiTextureType_DIFFUSE) >= 1) {
        aiString texturePath;
        aiGetMaterialTexture(scene->mMaterials[0], aiTextureType_DIFFUSE, 0, &texturePath);
        texture = std::make_unique<Texture>(std::string(texturePath.C_Str()));
    }
    aiReleaseImport(scene);
}
