/*
 * Derives the six view planes from a camera's projection times view matrix and checks them in two
 * ways. One test compares the coefficients with worked values, and the other looks at the signs
 * they give to points around a shifted camera. Position and direction must be set before the
 * matrices are taken.
 */
#include <gtest/gtest.h>

#include "render/frustum.h"
#include "scene/camera.h"

namespace {

// A camera at the origin looking down -z at 1280 x 768.
vondo::scene::OverviewCamera originCamera()
{
    vondo::scene::OverviewCamera camera(nullptr, 1280, 768, false);
    camera.position_ = glm::vec3(0.0f);
    camera.direction = glm::vec3(0.0f, 0.0f, -1.0f);
    return camera;
}

TEST(Frustum, PlanesOfACameraAtTheOrigin)
{
    auto camera = originCamera();
    Frustum frustum;
    frustum.update(camera.projection() * camera.view());

    // Order: top, bottom, left, right, far, near; each scaled to unit length as a whole.
    const glm::vec4 expected[6] = {
        {0.0f, -0.866025f, -0.5f, 0.0f},       {0.0f, 0.866025f, -0.5f, 0.0f},
        {0.720577f, 0.0f, -0.693375f, 0.0f},   {-0.720577f, 0.0f, -0.693375f, 0.0f},
        {0.0f, 0.0f, 0.001f, 1.0f},            {0.0f, 0.0f, -0.995037f, -0.099504f},
    };
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(frustum.planes[i][k], expected[i][k], 1e-5f) << "plane " << i << " value " << k;
}

TEST(Frustum, PointsAreRejectedByTheRightPlane)
{
    auto camera = originCamera();
    // Off the origin the side planes get a non-zero w, which the first test leaves at 0.
    camera.position_ = glm::vec3(100.0f, 0.0f, 0.0f);
    Frustum frustum;
    frustum.update(camera.projection() * camera.view());

    // Ten units ahead, the top plane lies at y = 5.77 and the left at x = 100 - 9.62 = 90.38, so 6
    // and 90 fall just outside.
    struct Case {
        glm::vec3 point;
        int rejectedBy; // -1: inside
    } cases[] = {
        {{100, 0, -10}, -1}, {{100, 6, -10}, 0},  {{100, -6, -10}, 1}, {{90, 0, -10}, 2},
        {{110, 0, -10}, 3},  {{100, 0, -1001}, 4}, {{100, 0, -0.05f}, 5},   {{100, 0, -999}, -1},
    };
    for (const Case& c : cases) {
        int rejectedBy = -1;
        for (int i = 0; i < 6 && rejectedBy < 0; ++i) {
            const glm::vec4& p = frustum.planes[i];
            // Scaling w along with the normal keeps the sign but not the distance; a point exactly
            // on a plane counts as inside.
            if (p.x * c.point.x + p.y * c.point.y + p.z * c.point.z + p.w < 0.0f)
                rejectedBy = i;
        }
        EXPECT_EQ(rejectedBy, c.rejectedBy) << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

} // namespace
