#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "scene/quad.h"
#include "tests/support/driver.h"

namespace {

using vondo::scene::Quad;

std::vector<float> bufferFloats(GLuint buffer, size_t count)
{
    std::vector<float> values(count);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(float)), values.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return values;
}

TEST(Quad, GroundGeometryScaledBySizeAndRepeatLength)
{
    Driver driver;
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.1f, 0.0f));
    Quad quad(model, glm::vec4(0.15f, 0.45f, 0.3f, 1.0f), 10.0f, 1000.0f);
    EXPECT_EQ(quad.model, model);
    EXPECT_EQ(quad.colour, glm::vec4(0.15f, 0.45f, 0.3f, 1.0f));

    EXPECT_EQ(bufferFloats(quad.positionBuffer, 12),
              (std::vector<float>{500, 0, 500, 500, 0, -500, -500, 0, -500, -500, 0, 500}));
    EXPECT_EQ(bufferFloats(quad.normalBuffer, 12), (std::vector<float>{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(bufferFloats(quad.texCoordBuffer, 8), (std::vector<float>{0, 0, 100, 0, 100, 100, 0, 100}));

    std::vector<unsigned> indices(6);
    glBindVertexArray(quad.vertexArray); // the index buffer is recorded in the vertex array
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof(unsigned) * 6, indices.data());
    glBindVertexArray(0);
    EXPECT_EQ(indices, (std::vector<unsigned>{0, 1, 2, 0, 2, 3}));
}

TEST(Quad, UpdateTurnsAQuarterPerSecondAboutUp)
{
    Driver driver;
    Quad quad(glm::mat4(1.0f), glm::vec4(1.0f), 1.0f, 1.0f);
    quad.update(1.0f);
    const glm::vec4 turned = quad.model * glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.z, -1.0f, 1e-5f);
}

TEST(Quad, DestructionDeletesItsBuffersAndVertexArray)
{
    Driver driver;
    GLuint names[5];
    {
        Quad quad(glm::mat4(1.0f), glm::vec4(1.0f), 1.0f, 1.0f);
        const GLuint held[5] = {quad.positionBuffer, quad.indexBuffer, quad.normalBuffer, quad.texCoordBuffer,
                                quad.vertexArray};
        std::copy(held, held + 5, names);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(glIsBuffer(names[i]));
        EXPECT_TRUE(glIsVertexArray(names[4]));
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(glIsBuffer(names[i]));
    EXPECT_FALSE(glIsVertexArray(names[4]));
}

} // namespace
