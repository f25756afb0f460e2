#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "render/texture.h"
#include "scene/quad.h"
#include "tests/support/driver.h"

namespace {

using vondo::scene::Quad;

// The ground is drawn with the grid's colour and alpha where the frame gives
// it the texture, in its own colour otherwise; it never glows nor counts.
TEST(Quad, DrawItemTakesTheTextureOrItsOwnColour)
{
    Driver driver;
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.1f, 0.0f));
    const Quad opaque(model, glm::vec4(0.15f, 0.45f, 0.3f, 1.0f), 10.0f, 1000.0f);
    const Quad seeThrough(model, glm::vec4(0.15f, 0.45f, 0.3f, 0.5f), 10.0f, 1000.0f);
    const Texture grid("grid.png");

    const DrawItem plain = opaque.drawItem(nullptr);
    EXPECT_EQ(plain.vertexArray, opaque.mesh.vertexArray);
    EXPECT_EQ(plain.indexCount, 6);
    EXPECT_EQ(plain.model, model);
    EXPECT_EQ(plain.colour, opaque.colour);
    EXPECT_EQ(plain.texture, 0u);
    EXPECT_TRUE(plain.opaque);
    EXPECT_EQ(plain.emission, 0.0f);
    EXPECT_FALSE(plain.counted);
    EXPECT_FALSE(seeThrough.drawItem(nullptr).opaque);

    const DrawItem textured = seeThrough.drawItem(&grid);
    EXPECT_EQ(textured.texture, grid.id);
    EXPECT_EQ(textured.opaque, grid.opaque) << "the texture's alpha, not the colour's";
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
        EXPECT_EQ(ground.square().fillsCells(c.viewProjection, {-1, 1}, {-1, 1}), std::vector<bool>{c.fills}) << c.name;

    // Looking along the ground: the lower quarter of the view meets it 5 to
    // 10 m ahead; from the horizon (the middle row) up, the sky.
    EXPECT_EQ(ground.square().fillsCells(view({0, 2, 0}, {0, 2, -100}), {-1, 0, 1}, {-1, -0.5f, 0, 0.5f, 1}),
              (std::vector<bool>{true, true, false, false, false, false, false, false}));
    // Down at 45° onto the ground's edge, 30 m ahead: the lowest quarter of
    // the view (12-20 m ahead) is on it, the rest reaches past it.
    EXPECT_EQ(ground.square().fillsCells(view({470, 30, 0}, {500, 0, 0}), {-1, 1}, {-1, -0.5f, 1}),
              (std::vector<bool>{true, false}));
    EXPECT_TRUE(ground.square().fillsCells(view({0, 60, 40}, {0, 0, 0}), {-1}, {-1, 1}).empty()) << "no cell";
}

TEST(Quad, DestructionDeletesItsBuffersAndVertexArray)
{
    Driver driver;
    GLuint names[5];
    {
        Quad quad(glm::mat4(1.0f), glm::vec4(1.0f), 1.0f, 1.0f);
        const Mesh& mesh = quad.mesh;
        const GLuint held[5] = {mesh.positionBuffer, mesh.indexBuffer, mesh.normalBuffer, mesh.texCoordBuffer,
                                mesh.vertexArray};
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
