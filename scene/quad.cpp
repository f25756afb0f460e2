#include "scene/quad.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace vondo::scene {

// Uniform locations of the scene program.
static constexpr GLint modelMatrixLocation = 4;
static constexpr GLint normalMatrixLocation = 8;
static constexpr GLint colorLocation = 21;
static constexpr GLint emissionLocation = 23;

static GLuint makeBuffer(GLenum target, const void* data, GLsizeiptr bytes)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, bytes, data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return buffer;
}

static void enableAttribute(GLuint location, GLuint buffer, GLint components)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

Quad::Quad(const glm::mat4& model, const glm::vec4& colour, float textureRepeatLength, float size)
    : SceneObject(model), colour(colour)
{
    const float h = 0.5f * size;
    const float repeats = size / textureRepeatLength;
    const float positions[] = {h, 0, h, h, 0, -h, -h, 0, -h, -h, 0, h};
    const unsigned indices[] = {0, 1, 2, 0, 2, 3};
    const float normals[] = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    const float texCoords[] = {0, 0, repeats, 0, repeats, repeats, 0, repeats};

    positionBuffer = makeBuffer(GL_ARRAY_BUFFER, positions, sizeof positions);
    indexBuffer = makeBuffer(GL_ELEMENT_ARRAY_BUFFER, indices, sizeof indices);
    normalBuffer = makeBuffer(GL_ARRAY_BUFFER, normals, sizeof normals);
    texCoordBuffer = makeBuffer(GL_ARRAY_BUFFER, texCoords, sizeof texCoords);

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    enableAttribute(0, positionBuffer, 3);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    enableAttribute(1, normalBuffer, 3);
    enableAttribute(2, texCoordBuffer, 2);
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
