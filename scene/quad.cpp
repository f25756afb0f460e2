/*
 * Builds and uploads one square mesh at construction; later motion changes only the model matrix,
 * which each draw item copies.
 */
#include "scene/quad.h"

#include <glm/gtc/matrix_transform.hpp>


namespace vondo::scene {

Quad::Quad(const glm::mat4& model, const glm::vec4& colour, float textureRepeatLength, float size)
    : SceneObject(model), colour(colour), size(size)
{
    const float h = 0.5f * size;
    // A size of 100 at 4 metres per repeat gives texture coordinates up to 25.
    const float repeats = size / textureRepeatLength;
    mesh.positions = {h, 0, h, h, 0, -h, -h, 0, -h, -h, 0, h};
    mesh.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    mesh.texCoords = {0, 0, repeats, 0, repeats, repeats, 0, repeats};
    // Both triangles share the diagonal 0-2 and run counter-clockwise seen from above, matching
    // the +y normals.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    uploadMesh(mesh, true);
}

Quad::~Quad() { releaseMesh(mesh); }

void Quad::update(float dt)
{
    // Multiplying on the right turns the square about its own centre, wherever the model places
    // it.
    model = model * glm::rotate(glm::mat4(1.0f), dt * 90.0f * 0.017453292f, glm::vec3(0.0f, 1.0f, 0.0f));
}

DrawItem Quad::drawItem(const Texture* texture) const
{
    DrawItem item;
    item.vertexArray = mesh.vertexArray;
    item.indexCount = static_cast<GLsizei>(mesh.indices.size());
    item.model = model;
    item.colour = colour;
    item.texture = texture ? texture->id : 0;
    item.opaque = texture ? texture->opaque : colour.a == 1.0f;
    return item;
}

GroundSquare Quad::square() const { return {model, size}; }

} // namespace vondo::scene
