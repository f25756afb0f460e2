// The race's minimap: which part of the grid it frames, where it sits in the
// window, and what a scripted-driver frame shows of a small level of our own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <GLFW/glfw3.h>
#include <glm/gtc/constants.hpp>

#include "app/game.h"
#include "overlay/hud.h"
#include "overlay/minimap.h"
#include "scene/car.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"

static std::ostream& operator<<(std::ostream& out, const MinimapFrame& f)
{
    return out << "{lastRow " << f.lastRow << ", firstColumn " << f.firstColumn << ", " << f.rows << " x "
               << f.columns << "}";
}

namespace {

TEST(MinimapFrameTest, TheTracksCellsWithOneCellAroundAtLeastEightEachWay)
{
    struct Case {
        const char* what;
        std::function<void(Grid&)> fill;
        MinimapFrame expected;
    } cases[] = {
        {"no track: the cells around the origin", [](Grid&) {}, {54, 47, 8, 8}},
        {"one cell far out", [](Grid& g) { g[10 * gridSide + 90] = Road; }, {14, 87, 8, 8}},
        {"a straight along z",
         [](Grid& g) {
             for (int column = 30; column < 70; ++column)
                 g[50 * gridSide + column] = Road;
         },
         {54, 29, 8, 42}},
        {"a wide track of every kind",
         [](Grid& g) {
             g[40 * gridSide + 45] = Blocked;
             g[60 * gridSide + 55] = BridgeDeck;
             g[50 * gridSide + 50] = RampHigh + 3;
         },
         {61, 44, 23, 13}},
        {"cells on the grid's edges: the margin lies off the grid",
         [](Grid& g) {
             g[0 * gridSide + 0] = Road;
             g[99 * gridSide + 1] = Road;
         },
         {100, -3, 102, 8}},
    };
    for (const Case& c : cases) {
        Grid grid{};
        c.fill(grid);
        EXPECT_EQ(frameTrack(grid), c.expected) << c.what;
    }
}

// The masks the renderer draws: a texel a cell of the frame, 255 in the
// mask of the cell's surface; made again, under a new revision, only when the
// grid changes. The dots follow, the cart's turned to its heading.
TEST(MinimapList, MasksFollowTheGridAndTheDotsComeAfterThem)
{
    Grid grid{};
    grid[50 * gridSide + 50] = Road;
    grid[51 * gridSide + 50] = RampLow;
    grid[52 * gridSide + 51] = BridgeDeck;
    grid[53 * gridSide + 52] = Blocked;
    Minimap map;
    map.grid = &grid;
    map.layout(640, 400);
    OverlayList list;
    list.start(640, 400);
    map.add(list, {3.25f, 0.1f, 1.75f}, {0, 0, 1}, {0, 0, 0});

    ASSERT_EQ(list.items.size(), 4u + 5u);
    const MinimapFrame frame = map.frame;
    EXPECT_EQ(frame, (MinimapFrame{55, 48, 8, 8}));
    const struct {
        int row, column;
    } cells[] = {{50, 50}, {51, 50}, {52, 51}, {53, 52}}; // of each surface in mask order
    std::vector<const OverlayMask*> masks;
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const OverlayMask* mask = std::get_if<OverlayMask>(&list.items[k]);
        ASSERT_NE(mask, nullptr);
        masks.push_back(mask);
        EXPECT_EQ(mask->id, k + 1);
        EXPECT_NE(mask->revision, 0u);
        EXPECT_EQ(mask->revision, map.revision);
        EXPECT_EQ(glm::ivec2(mask->width, mask->height), glm::ivec2(8, 8));
        EXPECT_EQ(glm::vec4(mask->x, mask->y, mask->w, mask->h), glm::vec4(544, 16, 80, 80));
        ASSERT_TRUE(mask->coverage);
        ASSERT_EQ(mask->coverage->size(), 64u);
        // Texel (i, j): the cell i across from the left (rows count down) and j up (columns count up).
        for (size_t other = 0; other < 4; ++other) {
            const int i = frame.lastRow - cells[other].row, j = cells[other].column - frame.firstColumn;
            EXPECT_EQ((*mask->coverage)[static_cast<size_t>(j) * 8 + i], other == k ? 255 : 0) << other;
        }
        EXPECT_EQ(std::count(mask->coverage->begin(), mask->coverage->end(), 255), 1);
    }
    EXPECT_EQ(masks[0]->colour, glm::vec4(0.86f, 0.86f, 0.82f, 1.0f));
    const OverlayTurnedRect* chopsticks = std::get_if<OverlayTurnedRect>(&list.items[4]);
    const OverlayTurnedRect* cart = std::get_if<OverlayTurnedRect>(&list.items[8]);
    ASSERT_TRUE(chopsticks && cart);
    EXPECT_EQ(chopsticks->pivot, map.toScreen(0.0f, 0.0f));
    EXPECT_EQ(chopsticks->angle, 0.0f);
    EXPECT_EQ(glm::vec4(chopsticks->x, chopsticks->y, chopsticks->w, chopsticks->h), glm::vec4(-7, -7, 14, 14));
    EXPECT_EQ(cart->pivot, map.toScreen(3.25f, 1.75f));
    EXPECT_FLOAT_EQ(cart->angle, glm::half_pi<float>()) << "heading +z: up the map";
    EXPECT_EQ(cart->colour, glm::vec4(1.0f, 0.9f, 0.0f, 1.0f));

    // The same grid: the same masks. A changed grid: new ones.
    OverlayList again;
    map.add(again, {}, {0, 0, 1}, {});
    EXPECT_EQ(std::get<OverlayMask>(again.items[0]).revision, masks[0]->revision);
    EXPECT_EQ(std::get<OverlayMask>(again.items[0]).coverage, masks[0]->coverage);
    grid[50 * gridSide + 51] = Road;
    map.add(again, {}, {0, 0, 1}, {});
    const OverlayMask& remade = std::get<OverlayMask>(again.items[9]);
    EXPECT_GT(remade.revision, masks[0]->revision);
    EXPECT_EQ(std::count(remade.coverage->begin(), remade.coverage->end(), 255), 2);
}

// A road of three cells along +z from the start, a ramp, a bridge deck and a
// wall beside it: every surface once, in a frame of 8 x 8 cells.
const char* const smallLevel = R"({"objects": [
    {"name": "roadStraight", "positions": [[0, 0, 0, 0], [0, 0, 1, 0], [0, 0, 2, 0]]},
    {"name": "roadRampLongWall", "positions": [[1, 0, 0, 0]]},
    {"name": "roadBridge", "positions": [[2, 0, 0, 0]]},
    {"name": "barrierWall", "positions": [[3, 0, 0, 0]]}]})";

// Surface colours as bytes.
const glm::ivec3 road(219, 219, 209), ramp(245, 148, 31), bridge(77, 158, 250), blocked(128, 41, 31),
    cartYellow(255, 230, 0), openEndRed(242, 20, 15);

class MinimapGame : public testing::Test {
protected:
    TempGameDir dir;
    std::unique_ptr<InsideFolder> inside;
    std::unique_ptr<Driver> driver;

    void SetUp() override
    {
        dir.write("Assets/level_default.json", smallLevel); // the level the catalogue names first
        inside = std::make_unique<InsideFolder>(dir.path());
        driver = std::make_unique<Driver>(640, 400); // a fifth of 400 is 80: eight cells of 10 pixels
        driver->frameTime = 0.1f;
        driver->press(GLFW_KEY_SPACE);
        driver->press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, Race);
        driver->throughCountdown();
    }
    void TearDown() override
    {
        driver.reset();
        inside.reset();
    }

    // RGB at a HUD pixel (origin bottom-left, as the map is laid out).
    glm::ivec3 at(int x, int y)
    {
        const uint32_t p = driver->pixel(x, objects.hud->height - 1 - y);
        return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
    }
    static bool near(glm::ivec3 a, glm::ivec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(1))); }

    // HUD pixels of the cart's yellow inside the map's area.
    std::vector<glm::vec2> yellowPixels()
    {
        const Minimap& map = *objects.hud->minimap;
        std::vector<glm::vec2> found;
        for (int y = int(map.bottom); y < int(map.bottom + map.cellSize * map.frame.columns); ++y)
            for (int x = int(map.left); x < int(map.left + map.cellSize * map.frame.rows); ++x)
                if (near(at(x, y), cartYellow))
                    found.push_back({x + 0.5f, y + 0.5f});
        return found;
    }
    static glm::vec2 centre(const std::vector<glm::vec2>& pixels)
    {
        glm::vec2 sum(0.0f);
        for (const glm::vec2& p : pixels)
            sum += p;
        return sum / float(pixels.size());
    }
};

TEST_F(MinimapGame, EachCellLandsAtItsPixelsInItsSurfacesColour)
{
    // The frame: rows 48 to 55 (x from -20 to 60 m) right to left, columns 48 to 55 (z from -20 to 60 m)
    // bottom to top; the map from (544, 16) to (624, 96). Cell (row, column) covers x from
    // 544 + (55 - row) * 10 and y from 16 + (column - 48) * 10.
    struct Cell {
        const char* what;
        int x, y; // the cell's middle pixel
        glm::ivec3 colour;
    } cells[] = {
        {"road, row 50 column 52", 599, 61, road},   {"road, row 50 column 51", 599, 51, road},
        {"ramp low, row 51 column 50", 589, 41, ramp}, {"ramp high, row 51 column 51", 589, 51, ramp},
        {"bridge, row 52 column 50", 579, 41, bridge}, {"wall, row 53 column 50", 569, 41, blocked},
    };
    driver->frame();
    for (const Cell& c : cells)
        for (glm::ivec2 d : {glm::ivec2(0), glm::ivec2(-4, -4), glm::ivec2(4, 4)}) // across the whole cell
            EXPECT_TRUE(near(at(c.x + d.x, c.y + d.y), c.colour)) << c.what << " at " << c.x + d.x << ", " << c.y + d.y;

    // Empty cells and the space beside the map show the race through.
    for (glm::ivec2 p : {glm::ivec2(579, 71), glm::ivec2(549, 91), glm::ivec2(619, 21), glm::ivec2(530, 41)})
        for (glm::ivec3 colour : {road, ramp, bridge, blocked, cartYellow})
            EXPECT_FALSE(near(at(p.x, p.y), colour)) << p.x << ", " << p.y;

    // After a resize the map is again a fifth of the height, at the new corner:
    // cells of 12.5 pixels from (684, 16).
    driver->resize(800, 500);
    driver->frame();
    EXPECT_TRUE(near(at(727, 47), bridge)); // row 52, column 50
    EXPECT_TRUE(near(at(715, 47), blocked)); // row 53, column 50
    EXPECT_TRUE(near(at(752, 72), road));    // row 50, column 52
}

TEST_F(MinimapGame, TheCartsDotMovesWithTheCartAndPointsWhereItHeads)
{
    driver->frame();
    const Minimap& map = *objects.hud->minimap;
    const std::vector<glm::vec2> before = yellowPixels();
    ASSERT_GT(before.size(), 20u);
    const glm::vec3 start = objects.car->position;
    const glm::vec2 cart = map.toScreen(start.x, start.z);
    EXPECT_NEAR(cart.x, 544 + (56 - 50.325f) * 10, 1e-3f); // x = 3.25 m
    EXPECT_NEAR(cart.y, 16 + (50.175f - 48) * 10, 1e-3f);  // z = 1.75 m
    // Heading +z: the needle points up the map, nothing yellow below the dot.
    int above = 0, below = 0;
    for (const glm::vec2& p : before) {
        above += p.y > cart.y + 5.0f;
        below += p.y < cart.y - 5.0f;
    }
    EXPECT_GT(above, 0);
    EXPECT_EQ(below, 0);

    driver->hold(GLFW_KEY_UP);
    driver->frames(10);
    driver->release(GLFW_KEY_UP);
    driver->frame();
    const float driven = objects.car->position.z - start.z; // metres up the road, a pixel each
    ASSERT_GT(driven, 5.0f);
    const glm::vec2 moved = centre(yellowPixels()) - centre(before);
    EXPECT_NEAR(moved.y, driven, 1.0f);
    EXPECT_NEAR(moved.x, 0.0f, 0.5f);

    // Heading -x, which is to the right on the map.
    objects.car->speed = 0.0f;
    objects.car->direction = glm::vec3(-1.0f, 0.0f, 0.0f);
    driver->frame();
    const glm::vec2 now = map.toScreen(objects.car->position.x, objects.car->position.z);
    int right = 0, left = 0;
    for (const glm::vec2& p : yellowPixels()) {
        right += p.x > now.x + 5.0f;
        left += p.x < now.x - 5.0f;
    }
    EXPECT_GT(right, 0);
    EXPECT_EQ(left, 0);
}

// The level has no start and every road ends open: each end is a red dot on
// the middle of its cell's edge; where two roads join there is none.
TEST_F(MinimapGame, OpenEndsAreRedDotsOnTheirEdges)
{
    driver->frame();
    // A point (x, z) in metres lands at pixel (604 - x, 36 + z). The ends by
    // the start, under the cart's and the chopsticks' dots, are left out.
    const struct End {
        const char* what;
        int x, y;
    } ends[] = {
        {"the third straight's far end", 599, 66},
        {"the ramp's top", 589, 56},
        {"the deck's far end", 579, 46},
    };
    for (const End& end : ends)
        for (glm::ivec2 d : {glm::ivec2(0), glm::ivec2(-2, -2), glm::ivec2(2, 2)})
            EXPECT_TRUE(near(at(end.x + d.x, end.y + d.y), openEndRed)) << end.what << " at " << end.x + d.x << ", "
                                                                        << end.y + d.y;
    for (glm::ivec2 joined : {glm::ivec2(599, 46), glm::ivec2(599, 56)})
        EXPECT_TRUE(near(at(joined.x, joined.y), road)) << joined.x << ", " << joined.y;
}

TEST_F(MinimapGame, AFifthOfTheHeightTallAtMostTwiceThatOrTwoFifthsOfTheWidthWide)
{
    struct Case {
        MinimapFrame frame;
        int width, height;
        float cellSize, left;
    } cases[] = {
        {{55, 48, 8, 8}, 640, 400, 10.0f, 544.0f},
        {{55, 48, 40, 10}, 640, 400, 4.0f, 464.0f},  // wide: twice the height across
        {{55, 48, 4, 16}, 640, 400, 5.0f, 604.0f},   // tall: a fifth of the height up
        {{55, 48, 8, 8}, 200, 1000, 10.0f, 104.0f},  // a narrow window: two fifths of its width
    };
    Minimap& map = *objects.hud->minimap;
    for (const Case& c : cases) {
        map.frame = c.frame;
        map.layout(c.width, c.height);
        EXPECT_FLOAT_EQ(map.cellSize, c.cellSize) << c.frame;
        EXPECT_FLOAT_EQ(map.left, c.left) << c.frame;
        EXPECT_FLOAT_EQ(map.bottom, 16.0f);
    }
}

} // namespace
