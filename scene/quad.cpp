#include "scene/quad.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/gl_buffer.h"
#include "render/shader_locations.h"
#include "render/gl_names.h"

namespace vondo::scene {

Quad::Quad(const glm::mat4& model, const glm::vec4& colour, float textureRepeatLength, float size)
    : SceneObject(model), colour(colour), size(size)
{
    const float h = 0.5f * size;
    const float repeats = size / textureRepeatLength;
    const float positions[] = {h, 0, h, h, 0, -h, -h, 0, -h, -h, 0, h};
    const unsigned indices[] = {0, 1, 2, 0, 2, 3};
    const float normals[] = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    const float texCoords[] = {0, 0, repeats, 0, repeats, repeats, 0, repeats};

    positionBuffer = makeStaticBuffer(GL_ARRAY_BUFFER, positions, sizeof positions);
    indexBuffer = makeStaticBuffer(GL_ELEMENT_ARRAY_BUFFER, indices, sizeof indices);
    normalBuffer = makeStaticBuffer(GL_ARRAY_BUFFER, normals, sizeof normals);
    texCoordBuffer = makeStaticBuffer(GL_ARRAY_BUFFER, texCoords, sizeof texCoords);

    vertexArray = glNames::makeVertexArray();
    glBindVertexArray(vertexArray);
    enableFloatAttribute(attribute::position, positionBuffer, 3);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    enableFloatAttribute(attribute::normal, normalBuffer, 3);
    enableFloatAttribute(attribute::texCoord, texCoordBuffer, 2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

Quad::~Quad()
{
    glNames::deleteBuffer(positionBuffer);
    glNames::deleteBuffer(indexBuffer);
    glNames::deleteBuffer(normalBuffer);
    glNames::deleteBuffer(texCoordBuffer);
    glNames::deleteVertexArray(vertexArray);
}

void Quad::update(float dt)
{
    model = model * glm::rotate(glm::mat4(1.0f), dt * 90.0f * 0.017453292f, glm::vec3(0.0f, 1.0f, 0.0f));
}

DrawItem Quad::drawItem(const Texture* texture) const
{
    DrawItem item;
    item.vertexArray = vertexArray;
    item.indexCount = 6;
    item.model = model;
    item.colour = colour;
    item.texture = texture ? texture->id : 0;
    item.opaque = texture ? texture->opaque : colour.a == 1.0f;
    return item;
}

GroundSquare Quad::square() const { return {model, size}; }

} // namespace vondo::scene
