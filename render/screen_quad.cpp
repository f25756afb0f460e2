/*
 * Builds one indexed square in static buffers and draws it, either as it is or stretched into a
 * coloured rectangle through the current program's uniforms.
 */
#include "render/screen_quad.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/gl_buffer.h"
#include "render/gl_names.h"
#include "render/shader_locations.h"

ScreenQuad::ScreenQuad()
{
    const float vertices[] = {1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1};
    const unsigned indices[] = {0, 1, 2, 0, 2, 3};

    vertexBuffer = makeStaticBuffer(GL_ARRAY_BUFFER, vertices, sizeof vertices);
    indexBuffer = makeStaticBuffer(GL_ELEMENT_ARRAY_BUFFER, indices, sizeof indices);

    vertexArray = glNames::makeVertexArray();
    glBindVertexArray(vertexArray);
    enableFloatAttribute(attribute::position, vertexBuffer, 4);
    // The vertex array records this binding, so it must be made while the array is bound, and
    // cleared below only after the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

ScreenQuad::~ScreenQuad()
{
    glNames::deleteBuffer(vertexBuffer);
    glNames::deleteBuffer(indexBuffer);
    glNames::deleteVertexArray(vertexArray);
}

void ScreenQuad::draw() const
{
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void ScreenQuad::drawRect(float x, float y, float w, float h, const glm::vec4& color) const
{
    // Scales first, then moves: with x = 10 and w = 20 the square's edges at 0 and 1 land at 10
    // and 30. The caller must have set projection for the current target.
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(x, y, 0.0f)), glm::vec3(w, h, 0.0f));
    glUniformMatrix4fv(uniform::pixelProjection, 1, GL_FALSE, glm::value_ptr(projection * m));
    glUniform4fv(uniform::colour, 1, glm::value_ptr(color));
    draw();
}
