#include "render/model.h"

#include <algorithm>
#include <iostream>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/assets.h"
#include "platform/fatal.h"
#include "render/frustum.h"
#include "render/glow.h"
#include "render/gl_buffer.h"
#include "render/model_import.h"
#include "render/scene_draw_state.h"
#include "render/shader_locations.h"

int renderedModels = 0;
int renderedTriangles = 0;

int Mesh::draw(const glm::mat4& parent) const
{
    glm::mat4 model = parent * transform;
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(uniform::model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uniform::normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(uniform::colour, 1, glm::value_ptr(color));
    glUniform1f(uniform::emission, emission);
    if (emission != 0.0f)
        glowDraws.push_back({this, model});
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
    enableFloatAttribute(attribute::position, mesh.positionBuffer, 3);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    enableFloatAttribute(attribute::normal, mesh.normalBuffer, 3);
    if (hasTexCoords)
        enableFloatAttribute(attribute::texCoord, mesh.texCoordBuffer, 2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

Model::Model() = default;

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
        // A mesh made in memory holds no GL names, and there may be no context to call.
        if (mesh.vertexArray == 0 && mesh.positionBuffer == 0)
            continue;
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
        glUniform1f(uniform::textured, 1.0f);
    } else {
        glUniform1f(uniform::textured, 0.0f);
    }
    for (const Mesh& mesh : meshes) {
        sceneDrawState::forDraw(texture != nullptr, texture ? texture->opaque : mesh.color.a == 1.0f);
        renderedTriangles += mesh.draw(parent) / 3;
    }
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
    if (!outside(parent, frustum, quarterTurns))
        draw(parent);
}

bool Model::outside(const glm::mat4& parent, const Frustum& frustum, int quarterTurns) const
{
    return boxOutside(glm::vec3(parent[3]), bounds->minCorner[quarterTurns], bounds->maxCorner[quarterTurns], frustum);
}

bool Model::opaque() const
{
    if (texture)
        return texture->opaque;
    return std::all_of(meshes.begin(), meshes.end(), [](const Mesh& mesh) { return mesh.color.a == 1.0f; });
}

void Model::drawDepth(const glm::mat4& parent) const
{
    std::vector<DepthDraw> draws;
    depthDraws(parent, draws);
    drawDepthDraws(draws);
}

void Model::depthDraws(const glm::mat4& parent, std::vector<DepthDraw>& draws) const
{
    for (const Mesh& mesh : meshes)
        draws.push_back({mesh.vertexArray, static_cast<GLsizei>(mesh.indices.size()), parent * mesh.transform, &mesh});
}

void Model::importModel(const std::string& file)
{
    std::string path = modelFolder + file;
    ModelFile read;
    if (!readModelFile(path, read))
        fatalExit(std::cerr, "Failed to open model " + path);
    std::cout << "Successfully opened model " << path << std::endl;

    meshes = std::move(read.meshes);
    bounds = std::make_unique<ModelBounds>(read.bounds);
    if (read.hasTexture)
        texture = std::make_unique<Texture>(read.texture);
}
