#include <gtest/gtest.h>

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
    mesh.emission = 1.0f;
    return mesh;
}

TEST(Glow, InViewUnlessEveryVertexLiesBeyondOneClipPlane)
{
    const Mesh mesh = lamp();
    const glm::mat4 view = glm::perspective(glm::radians(45.0f), 1280.0f / 768.0f, 0.1f, 1000.0f) *
                           glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); };
    const struct Case {
        const char* name;
        glm::mat4 model;
        bool inView;
    } cases[] = {
        {"in the middle", at({0, 0, 0}), true},
        {"across the left edge", at({-6.9f, 0, 0}), true},
        {"beside the view", at({-20, 0, 0}), false},
        {"behind the camera", at({0, 0, 12}), false},
        {"beyond the far plane", at({0, 0, -1000}), false},
        {"straddling the near plane", at({0, 0, 9.95f}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glowInView({{&mesh, c.model}}, view), c.inView) << c.name;

    EXPECT_FALSE(glowInView({}, view)) << "nothing glows";
    EXPECT_TRUE(glowInView({{&mesh, at({-20, 0, 0})}, {&mesh, at({0, 0, 0})}}, view)) << "one of two in view";
}

} // namespace
