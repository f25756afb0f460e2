// The cart's heading on a test drive; the drive itself is tested end to end
// with the editor's tools.
#include <gtest/gtest.h>

#include "app/test_drive.h"

namespace {

// 0 faces +z and each quarter turn carries +z onto +x, as the tiles turn.
TEST(TestDrive, HeadingFollowsTheTurnOfTheCursor)
{
    const struct {
        float rotation;
        glm::vec3 heading;
    } cases[] = {
        {0, {0, 0, 1}}, {1, {1, 0, 0}}, {2, {0, 0, -1}}, {3, {-1, 0, 0}}, {4, {0, 0, 1}}, {-1, {-1, 0, 0}}, {1.5f, {1, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(headingOf(c.rotation), c.heading) << c.rotation;
}

} // namespace
