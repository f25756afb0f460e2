#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/glow.h"
#include "render/model.h"

namespace {

// A lamp of our own: a 0.2 m cube's eight corners, moved to where it is drawn.
Mesh lamp()
{
    Mesh mesh;
    for (float x : {-0.1f, 0.1f})
        for (float y : {-0.1f, 0.1f})
            for (float z : {-0.1f, 0.1f})
                mesh.positions.insert(mesh.positions.end(), {x, y, z});
    return mesh;
}

// The lamp drawn at model, glowing.
DrawItem glowing(const Mesh& mesh, const glm::mat4& model)
{
    DrawItem item;
    item.mesh = &mesh;
    item.model = model;
    item.emission = 1.0f;
    return item;
}

// Where the lamp can show in a 1280 × 768 view: its box with a pixel to
// spare, the whole view when part of it is behind the camera, nothing when
// it cannot reach a pixel.
TEST(Glow, ScreenRectHoldsEveryPixelTheDrawCanCover)
{
    const Mesh mesh = lamp();
    const glm::mat4 view = glm::perspective(glm::radians(45.0f), 1280.0f / 768.0f, 0.1f, 1000.0f) *
                           glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); };
    const PixelRect whole{0, 0, 1280, 768};
    const PixelRect none{};

    // The nearest face, 9.9 m away, spans 0.2 m of the 2 × 9.9 × tan 22.5° that
    // the view's 768 rows show: 18.7 rows and as many columns around the middle.
    const PixelRect middle = glowScreenRect(glowing(mesh, at({0, 0, 0})), view, 1280, 768);
    const float half = 0.1f / (9.9f * std::tan(glm::radians(22.5f))) * 384.0f;
    EXPECT_EQ(middle.x0, static_cast<int>(std::floor(640.0f - half)) - 1);
    EXPECT_EQ(middle.x1, static_cast<int>(std::ceil(640.0f + half)) + 1);
    EXPECT_EQ(middle.y0, static_cast<int>(std::floor(384.0f - half)) - 1);
    EXPECT_EQ(middle.y1, static_cast<int>(std::ceil(384.0f + half)) + 1);

    const PixelRect left = glowScreenRect(glowing(mesh, at({-6.9f, 0, 0})), view, 1280, 768);
    EXPECT_EQ(left.x0, 0) << "cut at the window's edge";
    EXPECT_GT(left.x1, 0);
    EXPECT_EQ(left.y0, middle.y0);

    const struct Case {
        const char* name;
        glm::mat4 model;
        PixelRect rect;
    } cases[] = {
        {"beside the view", at({-20, 0, 0}), none},
        {"behind the camera", at({0, 0, 12}), none},
        {"beyond the far plane", at({0, 0, -1000}), none},
        {"straddling the camera's plane", at({0, 0, 9.95f}), whole},
        {"a model that is not a number", glm::mat4(std::nanf("")), whole},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glowScreenRect(glowing(mesh, c.model), view, 1280, 768), c.rect) << c.name;
    // Without its vertices on the CPU, an item may cover every pixel.
    DrawItem unknown = glowing(mesh, at({0, 0, 0}));
    unknown.mesh = nullptr;
    EXPECT_EQ(glowScreenRect(unknown, view, 1280, 768), whole);
}

} // namespace
