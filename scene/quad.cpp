#include "scene/quad.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/gl_buffer.h"

namespace vondo::scene {

// Uniform locations of the scene program.
static constexpr GLint modelMatrixLocation = 4;
static constexpr GLint normalMatrixLocation = 8;
static constexpr GLint colorLocation = 21;
static constexpr GLint emissionLocation = 23;

Quad::Quad(const glm::mat4& model, const glm::vec4& colour, float textureRepeatLength, float size)
    : SceneObject(model), colour(colour)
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

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    enableFloatAttribute(0, positionBuffer, 3);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    enableFloatAttribute(1, normalBuffer, 3);
    enableFloatAttribute(2, texCoordBuffer, 2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

Quad::~Quad()
{
    glDeleteBuffers(1, &positionBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &normalBuffer);
    glDeleteBuffers(1, &texCoordBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void Quad::draw()
{
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(modelMatrixLocation, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(normalMatrixLocation, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(colorLocation, 1, glm::value_ptr(colour));
    // The quad never glows, whatever emissive mesh (the cart's lamp) was drawn before it.
    glUniform1f(emissionLocation, 0.0f);
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void Quad::update(float dt)
{
    model = model * glm::rotate(glm::mat4(1.0f), dt * 90.0f * 0.017453292f, glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace vondo::scene
