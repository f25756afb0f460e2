/*
 * Turns a model file into drawable meshes and manages their GL names. Construction imports the
 * file into memory and then uploads each mesh. While drawing, outside tests the model's box
 * against the frustum and appendItems turns the meshes into draw items. Moving hands the mesh list
 * over and empties the source, so each GL name is released by one model only.
 */
#include "render/model.h"

#include <algorithm>
#include <iostream>

#include "platform/assets.h"
#include "platform/fatal.h"
#include "render/frustum.h"
#include "render/gl_buffer.h"
#include "render/gl_names.h"
#include "render/model_import.h"
#include "render/shader_locations.h"

// Uploads one float list into a new array buffer and returns its name.
static GLuint uploadArray(const std::vector<float>& values)
{
    return makeStaticBuffer(GL_ARRAY_BUFFER, values.data(), static_cast<GLsizeiptr>(values.size() * sizeof(float)));
}

void uploadMesh(Mesh& mesh, bool hasTexCoords)
{
    mesh.positionBuffer = uploadArray(mesh.positions);
    mesh.normalBuffer = uploadArray(mesh.normals);
    if (hasTexCoords)
        mesh.texCoordBuffer = uploadArray(mesh.texCoords);

    // The index count drawn later comes from mesh.indices, so that list must stay as it was
    // uploaded.
    mesh.indexBuffer = makeStaticBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.data(),
                                        static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned)));

    mesh.vertexArray = glNames::makeVertexArray();
    glBindVertexArray(mesh.vertexArray);
    enableFloatAttribute(attribute::position, mesh.positionBuffer, 3);
    // The vertex array remembers its element buffer, so this bind has to happen while the vertex
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    enableFloatAttribute(attribute::normal, mesh.normalBuffer, 3);
    if (hasTexCoords)
        enableFloatAttribute(attribute::texCoord, mesh.texCoordBuffer, 2);
    // Unbound before the element buffer; the other order would remove the index buffer from the
    // vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void releaseMesh(Mesh& mesh)
{
    // A mesh made in memory holds no GL names, and there may be no context to call.
    if (mesh.vertexArray == 0 && mesh.positionBuffer == 0)
        return;
    glNames::deleteBuffer(mesh.positionBuffer);
    glNames::deleteBuffer(mesh.indexBuffer);
    glNames::deleteBuffer(mesh.normalBuffer);
    glNames::deleteBuffer(mesh.texCoordBuffer);
    glNames::deleteVertexArray(mesh.vertexArray);
}

Model::Model() = default;

Model::Model(const std::string& file) : Model(file, std::string()) {}

Model::Model(const std::string& file, const std::string& name) : name(name)
{
    importModel(file);
    // The import must run first, as it sets the texture that decides whether texture coordinates
    // are uploaded.
    for (Mesh& mesh : meshes)
        uploadMesh(mesh, texture != nullptr);
}

Model::~Model() { release(); }

Model::Model(Model&& other) noexcept
    : meshes(std::move(other.meshes)), texture(std::move(other.texture)), bounds(std::move(other.bounds)),
      name(other.name)
{
    // The source's destructor releases whatever meshes it still lists, so it must list none.
    other.meshes.clear();
}

Model& Model::operator=(Model&& other) noexcept
{
    // Without this check, release would delete the meshes that are about to be moved.
    if (this == &other)
        return *this;
    // The old GL names are deleted while still listed; overwriting the list first would leak them.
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
        releaseMesh(mesh);
    }
    meshes.clear();
}

const Mesh* Model::findMesh(const std::string& nodeName) const
{
    for (const Mesh& mesh : meshes)
        if (mesh.name == nodeName)
            return &mesh;
    return nullptr;
}

Mesh* Model::findMesh(const std::string& nodeName)
{
    for (Mesh& mesh : meshes)
        if (mesh.name == nodeName)
            return &mesh;
    return nullptr;
}

void Model::appendItems(const glm::mat4& parent, std::vector<DrawItem>& items) const
{
    const GLuint textureName = texture ? texture->id : 0;
    for (const Mesh& mesh : meshes) {
        DrawItem item;
        item.vertexArray = mesh.vertexArray;
        item.indexCount = static_cast<GLsizei>(mesh.indices.size());
        item.model = parent * mesh.transform;
        item.colour = mesh.color;
        item.emission = mesh.emission;
        item.texture = textureName;
        item.opaque = texture ? texture->opaque : mesh.color.a == 1.0f;
        item.counted = true;
        // Points into meshes, so the item must not outlive this model or any change that
        // reallocates the list.
        item.mesh = &mesh;
        items.push_back(item);
    }
}

void Model::appendItems(const glm::mat4& parent, DrawList& list) const
{
    appendItems(parent, list.items);
    list.models += 1;
}

// True when the box, moved by p, lies entirely on the outer side of one plane.
static bool boxOutside(const glm::vec3& p, const glm::vec4& minCorner, const glm::vec4& maxCorner,
                       const Frustum& frustum)
{
    for (const glm::vec4& plane : frustum.planes) {
        // Picks the corner farthest along the plane's normal; if even that one is behind, the
        // whole box is. With plane (1, 0, 0, 5) and x from -1 to 1, p.x = -10 gives -10 + 1 + 5 =
        // -4, outside, while p.x = -5 gives 1 and the box is kept.
        float x = plane.x >= 0.0f ? maxCorner.x : minCorner.x;
        float y = plane.y >= 0.0f ? maxCorner.y : minCorner.y;
        float z = plane.z >= 0.0f ? maxCorner.z : minCorner.z;
        if ((p.x + x) * plane.x + (p.y + y) * plane.y + (p.z + z) * plane.z + plane.w < 0.0f)
            return true;
    }
    return false;
}

bool Model::outside(const glm::mat4& parent, const Frustum& frustum, int quarterTurns) const
{
    // Needs bounds, which an in-memory model lacks unless they are set, and quarterTurns from 0 to
    // 3.
    return boxOutside(glm::vec3(parent[3]), bounds->minCorner[quarterTurns], bounds->maxCorner[quarterTurns], frustum);
}

bool Model::opaque() const
{
    if (texture)
        return texture->opaque;
    // A model without meshes or texture counts as opaque.
    return std::all_of(meshes.begin(), meshes.end(), [](const Mesh& mesh) { return mesh.color.a == 1.0f; });
}

void Model::importModel(const std::string& file)
{
    std::string path = modelFolder + file;
    ModelFile read;
    std::string why;
    if (!readModelFile(path, read, why))
        fatalExit(std::cerr, "Failed to open model " + path + ": " + why);
    std::cout << "Successfully opened model " << path << std::endl;

    meshes = std::move(read.meshes);
    bounds = std::make_unique<ModelBounds>(read.bounds);
    if (read.hasTexture)
        texture = std::make_unique<Texture>(read.texture);
}
