#include <gtest/gtest.h>

#include <cmath>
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

// The ground as the game makes it, seen through a 45° camera of the window's
// shape with the game's clip planes: the whole view as one cell, then in cells.
TEST(Quad, FillsOnlyTheCellsWhereTheGroundIsUnderEveryPixel)
{
    Driver driver;
    const Quad ground(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.1f, 0.0f)), glm::vec4(1.0f), 10.0f,
                      1000.0f);
    const glm::mat4 projection = glm::perspective(glm::radians(45.0f), 1280.0f / 768.0f, 0.1f, 1000.0f);
    auto view = [&](glm::vec3 eye, glm::vec3 target) {
        return projection * glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
    };
    const struct Case {
        const char* name;
        glm::mat4 viewProjection;
        bool fills;
    } cases[] = {
        {"the editor's view, down onto the middle", view({0, 60, 40}, {0, 0, 0}), true},
        {"straight down from high up", view({10, 400, 0}, {10, 0, 0.001f}), true},
        {"along the ground to the horizon: sky above", view({0, 2, 0}, {0, 2, -100}), false},
        {"down over the ground's edge", view({470, 30, 0}, {560, 0, 0}), false},
        {"from below: the face turns away", view({0, -20, 0}, {0, 0, 1}), false},
        {"so high that the far plane cuts the ground", view({0, 1200, 0}, {0, 0, 0.001f}), false},
        {"a view that is not a number", glm::mat4(std::nanf("")), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ground.fillsCells(c.viewProjection, {-1, 1}, {-1, 1}), std::vector<bool>{c.fills}) << c.name;

    // Looking along the ground: the lower quarter of the view meets it 5 to
    // 10 m ahead; from the horizon (the middle row) up, the sky.
    EXPECT_EQ(ground.fillsCells(view({0, 2, 0}, {0, 2, -100}), {-1, 0, 1}, {-1, -0.5f, 0, 0.5f, 1}),
              (std::vector<bool>{true, true, false, false, false, false, false, false}));
    // Down at 45° onto the ground's edge, 30 m ahead: the lowest quarter of
    // the view (12-20 m ahead) is on it, the rest reaches past it.
    EXPECT_EQ(ground.fillsCells(view({470, 30, 0}, {500, 0, 0}), {-1, 1}, {-1, -0.5f, 1}),
              (std::vector<bool>{true, false}));
    EXPECT_TRUE(ground.fillsCells(view({0, 60, 40}, {0, 0, 0}), {-1}, {-1, 1}).empty()) << "no cell";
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
