#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <GLFW/glfw3.h>

#include "platform/input.h"
#include "scene/camera.h"

namespace {

using vondo::scene::CarCamera;
using vondo::scene::OverviewCamera;

// Scripted keys and cursor, without a window.
class FakeInput : public input::Source {
public:
    std::set<int> keys;
    double x = 640.0, y = 384.0;

    FakeInput() { input::install(this); }
    ~FakeInput() override { input::install(nullptr); }
    bool keyDown(GLFWwindow*, int key) override { return keys.count(key) != 0; }
    bool mouseButtonDown(GLFWwindow*, int) override { return false; }
    void cursorPosition(GLFWwindow*, double& cx, double& cy) override
    {
        cx = x;
        cy = y;
    }
    double time() override { return 0.0; }
};

TEST(Camera, ResizeBuildsSixtyDegreePerspective)
{
    OverviewCamera camera(nullptr, 640, 640, false);
    camera.resize(1280, 768);
    EXPECT_EQ(camera.width, 1280);
    EXPECT_EQ(camera.height, 768);
    EXPECT_FLOAT_EQ(camera.borderWidth, 96.0f);

    const glm::mat4& p = camera.projectionMatrix;
    EXPECT_NEAR(p[1][1], std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(p[0][0], p[1][1] * 768.0f / 1280.0f, 1e-5f);
    EXPECT_NEAR(p[2][2], -1.0002f, 1e-5f);
    EXPECT_FLOAT_EQ(p[2][3], -1.0f);
    EXPECT_NEAR(p[3][2], -0.20002f, 1e-6f);
    // Everything else is zero.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            const bool set = (c == r && c < 3) || (c == 2 && r == 3) || (c == 3 && r == 2);
            if (!set) {
                EXPECT_EQ(p[c][r], 0.0f) << "column " << c << " row " << r;
            }
        }
    }
    EXPECT_EQ(camera.projection(), p);
}

TEST(OverviewCamera, StartsAboveTheOriginLookingDownTowardsPlusZ)
{
    OverviewCamera camera(nullptr, 1280, 768, false);
    EXPECT_EQ(camera.position(), glm::vec3(0.0f, 30.0f, 0.0f));
    EXPECT_EQ(camera.direction, glm::vec3(0.0f, -0.7f, 0.5f));
    // The grid point straight ahead along the view lands in the middle of the screen.
    const glm::vec4 clip = camera.viewProjection() * glm::vec4(0.0f, 0.0f, 30.0f / 0.7f * 0.5f, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
    EXPECT_EQ(camera.viewProjection(), camera.projection() * camera.view());
}

TEST(OverviewCamera, KeysMoveFortyMetresPerSecond)
{
    struct Case {
        std::set<int> keys;
        glm::vec3 moved; // after 0.5 s
    } cases[] = {
        {{GLFW_KEY_W, GLFW_KEY_A}, {20, 0, 20}},
        {{GLFW_KEY_S}, {0, 0, -20}},
        {{GLFW_KEY_D}, {-20, 0, 0}},
        {{GLFW_KEY_E}, {0, 20, 0}},
        {{GLFW_KEY_Q}, {0, -20, 0}},
        {{GLFW_KEY_W, GLFW_KEY_S}, {0, 0, 0}},
        {{}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        FakeInput input;
        input.keys = c.keys;
        OverviewCamera camera(nullptr, 1280, 768, false);
        camera.update(0.5f);
        const glm::vec3 moved = camera.position() - glm::vec3(0.0f, 30.0f, 0.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(moved[i], c.moved[i], 1e-4f) << "keys " << c.keys.size() << " axis " << i;
        EXPECT_EQ(camera.direction, glm::vec3(0.0f, -0.7f, 0.5f));
    }
}

TEST(OverviewCamera, WindowBorderMovesOnlyWithEdgeScrolling)
{
    struct Case {
        double x, y;
        glm::vec3 moved; // after 0.5 s with edge scrolling; the border is 96 px at 1280 x 768
    } cases[] = {
        {0, 0, {20, 0, 20}},       // top-left corner: like W and A
        {1280, 768, {-20, 0, -20}}, // bottom-right corner: like S and D
        {95, 384, {20, 0, 0}},
        {96, 384, {0, 0, 0}},      // just inside the border's end
        {640, 672, {0, 0, 0}},     // 768 - 96: not past the border
        {640, 673, {0, 0, -20}},
        {-1, -1, {0, 0, 0}},       // outside the window
        {640, 769, {0, 0, 0}},
    };
    for (bool edgeScrolling : {false, true}) {
        for (const Case& c : cases) {
            FakeInput input;
            input.x = c.x;
            input.y = c.y;
            OverviewCamera camera(nullptr, 1280, 768, edgeScrolling);
            camera.update(0.5f);
            const glm::vec3 expected = edgeScrolling ? c.moved : glm::vec3(0.0f);
            const glm::vec3 moved = camera.position() - glm::vec3(0.0f, 30.0f, 0.0f);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(moved[i], expected[i], 1e-4f)
                    << "cursor " << c.x << ", " << c.y << " edge scrolling " << edgeScrolling << " axis " << i;
        }
    }
}

TEST(CarCamera, ChaseViewLooksAlongTheHeadingFromBehindAndAbove)
{
    CarCamera camera(1280, 768);
    EXPECT_EQ(camera.position(), glm::vec3(0.0f, -1.5f, -5.0f));
    EXPECT_FALSE(camera.active);
    camera.follow(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));

    // The cart sits on the vertical centre line, below the horizontal one;
    // the road 20 m ahead appears above it.
    const glm::mat4 vp = camera.viewProjection();
    const glm::vec4 cart = vp * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec4 ahead = vp * glm::vec4(0.0f, 0.0f, 20.0f, 1.0f);
    EXPECT_NEAR(cart.x / cart.w, 0.0f, 1e-5f);
    EXPECT_LT(cart.y / cart.w, -0.1f);
    EXPECT_GT(ahead.y / ahead.w, cart.y / cart.w);
    EXPECT_GT(cart.w, 0.0f); // in front of the eye

    // The eye: behind the cart (negative z for a +z heading) and above it.
    const glm::vec4 eye = glm::inverse(camera.view()) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
    EXPECT_NEAR(eye.y, 1.5f * std::cos(0.35f) + 5.0f * std::sin(0.35f), 1e-4f);
    EXPECT_NEAR(eye.z, 1.5f * std::sin(0.35f) - 5.0f * std::cos(0.35f), 1e-4f);
    EXPECT_EQ(camera.viewProjection(), camera.projection() * camera.view());

    // Heading +x, the cart turns the view: the eye now lies behind along -x.
    camera.follow(glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec4 turnedEye = glm::inverse(camera.view()) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(turnedEye.x, 10.0f + 1.5f * std::sin(0.35f) - 5.0f * std::cos(0.35f), 1e-4f);
    EXPECT_NEAR(turnedEye.z, 0.0f, 1e-4f);
}

} // namespace
