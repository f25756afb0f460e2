// Lap counting on a ring of twelve cells around a four-by-four block: the
// cart's path is scripted as points (metres), followed in half-metre steps
// at 10 m/s.
#include "scene/laps.h"

#include <gtest/gtest.h>

namespace {

using vondo::scene::LapCourse;
using vondo::scene::LapState;

// Cell centres (x, z) of the ring, in driving order from the start cell (a
// straight on the first side): up +z, across +x, down, back.
std::vector<glm::vec2> ring()
{
    const int cells[12][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3},
                              {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0}};
    std::vector<glm::vec2> centres;
    for (const auto& c : cells)
        centres.push_back({5.0f + 10.0f * c[0], 5.0f + 10.0f * c[1]});
    return centres;
}

struct Drive {
    LapState laps;
    float clock = 0.0f;
    std::vector<float> lapsAt; // race seconds of each lap counted

    // Along the points in half-metre steps, at 10 m/s.
    void along(const LapCourse& course, const std::vector<glm::vec2>& points)
    {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec2 from = points[i], to = points[i + 1];
            const int steps = std::max(1, static_cast<int>(glm::length(to - from) / 0.5f));
            for (int s = 1; s <= steps; ++s) {
                const glm::vec2 p = from + (to - from) * (float(s) / float(steps));
                clock += glm::length(to - from) / float(steps) / 10.0f;
                if (vondo::scene::advanceLaps(laps, course, glm::vec3(p.x, 0.1f, p.y), clock))
                    lapsAt.push_back(clock);
            }
        }
    }
};

// The start line runs across (5, 15); the cart starts 4 m behind it.
const glm::vec2 behind(5.0f, 11.0f), onLine(5.0f, 15.0f), past(5.0f, 18.0f);

// The ring driven from behind the start line: every cell's centre, laps times over, then a little past the line.
std::vector<glm::vec2> forwardLaps(int laps)
{
    const std::vector<glm::vec2> cells = ring();
    std::vector<glm::vec2> path{behind};
    for (int lap = 0; lap < laps; ++lap)
        path.insert(path.end(), cells.begin(), cells.end());
    path.push_back(onLine);
    path.push_back(past);
    return path;
}

TEST(Laps, TheCourseTakesEveryThirdCellAndALineAcrossTheStart)
{
    const LapCourse course = vondo::scene::lapCourse(ring());
    ASSERT_EQ(course.checkpoints.size(), 3u);
    EXPECT_EQ(course.checkpoints[0], cellNumber(15.0f, 35.0f));
    EXPECT_EQ(course.checkpoints[1], cellNumber(35.0f, 25.0f));
    EXPECT_EQ(course.checkpoints[2], cellNumber(25.0f, 5.0f));
    EXPECT_EQ(course.linePoint, onLine);
    EXPECT_EQ(course.lineNormal, glm::vec2(0.0f, 1.0f)) << "from the last cell (0, 0) to the second (0, 2)";
    EXPECT_TRUE(vondo::scene::lapCourse({{5, 5}, {5, 15}}).empty());
}

TEST(Laps, OnlyARoundInOrderEndingForwardOverTheLineCounts)
{
    const LapCourse course = vondo::scene::lapCourse(ring());
    const std::vector<glm::vec2> cells = ring();
    std::vector<glm::vec2> backwards{past};
    backwards.insert(backwards.end(), cells.rbegin(), cells.rend());
    backwards.push_back(behind);
    // Up the first side to the first checkpoint, then across the infield to
    // behind the start: the checkpoints at (3, 2) and (2, 0) missed.
    const std::vector<glm::vec2> cut{behind, onLine, {5, 25}, {5, 35}, {15, 35}, {20, 20}, {5, 5}, behind, past};
    // A full round, then onto the line, stopping on it, rocking back over it and forward again.
    std::vector<glm::vec2> rocking = forwardLaps(1);
    rocking.pop_back();
    rocking.insert(rocking.end(), {onLine, onLine, {5, 13}, {5, 17}, {5, 13}, past});

    const struct {
        const char* drive;
        std::vector<glm::vec2> path;
        int laps;
    } cases[] = {
        {"one clean lap", forwardLaps(1), 1},
        {"three laps", forwardLaps(3), 3},
        {"backwards", backwards, 0},
        {"a cut across the infield", cut, 0},
        {"stopping on the line and crossing it again", rocking, 1},
        {"over the line and back without a round", {behind, past, behind, past}, 0},
    };
    for (const auto& c : cases) {
        Drive drive;
        drive.along(course, c.path);
        EXPECT_EQ(drive.laps.completed, c.laps) << c.drive;
        EXPECT_EQ(drive.lapsAt.size(), size_t(c.laps)) << c.drive;
    }
}

TEST(Laps, EachLapIsTimedFromTheLastAndTheBestIsKept)
{
    const LapCourse course = vondo::scene::lapCourse(ring());
    Drive drive;
    drive.along(course, forwardLaps(1));
    ASSERT_EQ(drive.laps.completed, 1);
    // The first lap from GO (the cart 4 m behind the line) to the crossing: 4 m and the ring's 120 m at 10 m/s.
    EXPECT_NEAR(drive.laps.lastLap, 12.4f, 0.06f);
    EXPECT_EQ(drive.laps.bestLap, drive.laps.lastLap);

    // A slower second lap: the last lap is its time, the best stays the first.
    const std::vector<glm::vec2> cells = ring();
    std::vector<glm::vec2> slow{past};
    slow.insert(slow.end(), cells.begin() + 1, cells.end());
    slow.push_back(onLine);
    slow.push_back(past);
    drive.clock += 20.0f; // a long stop 3 m past the line before going on
    drive.along(course, slow);
    ASSERT_EQ(drive.laps.completed, 2);
    // 0.3 s to 3 m past the line, 20 s stopped, then 117 m round to the line: 0.3 + 20 + 11.7 s.
    EXPECT_NEAR(drive.laps.lastLap, 32.0f, 0.06f);
    EXPECT_NEAR(drive.laps.bestLap, 12.4f, 0.06f);
    EXPECT_EQ(drive.laps.lapStart, drive.lapsAt.back());
}

TEST(Laps, NoCourseCountsNothing)
{
    Drive drive;
    drive.along(LapCourse{}, forwardLaps(2));
    EXPECT_EQ(drive.laps, LapState{});
}

} // namespace
