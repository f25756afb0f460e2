#include "scene/quad.h"

#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/gl_buffer.h"
#include "render/shader_locations.h"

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

    glGenVertexArrays(1, &vertexArray);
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
    glDeleteBuffers(1, &positionBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &normalBuffer);
    glDeleteBuffers(1, &texCoordBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void Quad::draw()
{
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(uniform::model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uniform::normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(uniform::colour, 1, glm::value_ptr(colour));
    // The quad never glows, whatever emissive mesh (the cart's lamp) was drawn before it.
    glUniform1f(uniform::emission, 0.0f);
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void Quad::update(float dt)
{
    model = model * glm::rotate(glm::mat4(1.0f), dt * 90.0f * 0.017453292f, glm::vec3(0.0f, 1.0f, 0.0f));
}

void Quad::drawDepth() const
{
    drawDepthDraws({depthDraw()});
}

DepthDraw Quad::depthDraw() const
{
    return {vertexArray, 6, model, nullptr};
}

// The ray through each corner of a cell, from the near to the far plane, must
// meet the face inside its edges. The cell and the face are convex, and across
// a plane the depth changes one way only from corner to corner, so what holds
// at the four corners holds for every pixel between them. The margins keep
// float rounding at the edges and the clip planes on the safe side.
static bool cornerOnFace(const glm::mat4& toQuad, glm::vec2 corner, float reach)
{
    constexpr float depthMargin = 0.001f; // of the span from the near to the far plane
    const glm::vec4 nearPoint = toQuad * glm::vec4(corner, -1.0f, 1.0f);
    const glm::vec4 farPoint = toQuad * glm::vec4(corner, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    // Seen from above (from below the face is culled), crossed before the far plane.
    if (!(a.y > 0.0f && b.y < 0.0f))
        return false;
    const float t = a.y / (a.y - b.y);
    const glm::vec3 hit = a + t * (b - a);
    return t > depthMargin && t < 1.0f - depthMargin && std::abs(hit.x) < reach && std::abs(hit.z) < reach;
}

std::vector<bool> Quad::fillsCells(const glm::mat4& viewProjection, const std::vector<float>& xs,
                                   const std::vector<float>& ys) const
{
    if (xs.size() < 2 || ys.size() < 2)
        return {};
    constexpr float edgeMargin = 1.0f; // metres inside the edges
    const glm::mat4 toQuad = glm::inverse(viewProjection * model);
    const float reach = 0.5f * size - edgeMargin;
    std::vector<bool> onFace; // per corner, row by row
    for (float y : ys)
        for (float x : xs)
            onFace.push_back(cornerOnFace(toQuad, {x, y}, reach));

    const size_t columns = xs.size() - 1;
    std::vector<bool> filled;
    for (size_t row = 0; row + 1 < ys.size(); ++row)
        for (size_t column = 0; column < columns; ++column) {
            const size_t corner = row * xs.size() + column;
            filled.push_back(onFace[corner] && onFace[corner + 1] && onFace[corner + xs.size()] &&
                             onFace[corner + xs.size() + 1]);
        }
    return filled;
}

} // namespace vondo::scene
