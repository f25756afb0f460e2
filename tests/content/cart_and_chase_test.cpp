// Carts fit the car's expectations (parts, size, wheels that roll and steer),
// and the chopsticks close on the sushi at the bottom of a grab.
#include "game_import.h"
#include "scene/car.h"
#include "scene/chopstick.h"
#include "scene/race.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <set>

namespace {

const glm::mat4 identity(1.0f);
glm::mat4 rotateX(float a) { return glm::rotate(identity, a, {1.0f, 0.0f, 0.0f}); }
glm::mat4 rotateZ(float a) { return glm::rotate(identity, a, {0.0f, 0.0f, 1.0f}); }
// The fourth component of 1 lets the matrix's translation act, so this moves points; direction()
// passes 0 and gets only rotation and scale, which suits axes and axles.
glm::vec3 apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }
glm::vec3 direction(const glm::mat4& m, glm::vec3 d) { return glm::vec3(m * glm::vec4(d, 0.0f)); }

// The sushi's place on a cart, relative to the car's position.
const glm::mat4 cargoMount = vondo::scene::cargoMountOnCart(); // the game's

class Cart : public ::testing::TestWithParam<std::string> {};

// Comparing whole sets means that an extra part fails as surely as a missing or renamed one, while
// the order of the parts in the file does not matter.
TEST_P(Cart, HasTheFivePartsTheCarLooksFor) {
    const content::ImportedModel cart = content::importModel(GetParam());
    std::set<std::string> names;
    for (const auto& mesh : cart.meshes) names.insert(mesh.name);
    EXPECT_EQ(names, (std::set<std::string>{"chassis", "light", "wheel_front_left", "wheel_front_right", "wheels_back"}));
}

// The size is taken from the box round every placed vertex. The sums lo + hi are twice the
// centre's offset, so a tolerance of 0.05 on x lets the middle stray by 0.025 at most.
TEST_P(Cart, IsCartSizedStandsOnTheRoadAndCarriesTheSushiOnItsDeck) {
    const content::ImportedModel cart = content::importModel(GetParam());
    const content::Box box = content::boundsOf(cart.placedVertices());
    EXPECT_NEAR(box.hi.x - box.lo.x, 1.2f, 0.1f);
    EXPECT_NEAR(box.hi.z - box.lo.z, 2.0f, 0.1f);
    EXPECT_NEAR(box.lo.y, 0.0f, 0.01f) << "wheels touch the road at the origin's height";
    EXPECT_NEAR(box.lo.x + box.hi.x, 0.0f, 0.05f);
    EXPECT_NEAR(box.lo.z + box.hi.z, 0.0f, 0.1f);
    // Something of the chassis lies just under the sushi's base.
    const content::ImportedMesh* chassis = cart.find("chassis");
    ASSERT_NE(chassis, nullptr);
    const glm::vec3 base = apply(cargoMount, {0.0f, 0.0f, 0.0f});
    bool supported = false;
    for (glm::vec3 p : chassis->positions) {
        glm::vec3 q = apply(chassis->transform, p);
        // A vertex counts as support when it lies within 0.35 of the base in x and z and less than
        // 0.1 below it. One above the base does not count, since the sushi would sink into the
        // deck there.
        supported |= std::abs(q.x) < 0.35f && std::abs(q.z - base.z) < 0.35f && q.y <= base.y && q.y > base.y - 0.1f;
    }
    EXPECT_TRUE(supported);
    // The lamp sits high enough to be seen above the sushi.
    const content::ImportedMesh* light = cart.find("light");
    ASSERT_NE(light, nullptr);
    // Starting below the road makes a light without vertices fail the height check below.
    float lampTop = -1.0f;
    for (glm::vec3 p : light->positions) lampTop = std::max(lampTop, apply(light->transform, p).y);
    EXPECT_GT(lampTop, 0.6f);
}

// Each wheel's rest matrix must turn local z onto the world's x axis and local x straight up. Spin
// and steering are then multiplied on the right of it, so both act in the wheel's own coordinates
// before it is placed on the cart.
TEST_P(Cart, WheelsRollForwardAboutLocalZAndSteerAboutLocalX) {
    const content::ImportedModel cart = content::importModel(GetParam());
    for (const char* name : {"wheel_front_left", "wheel_front_right", "wheels_back"}) {
        SCOPED_TRACE(name);
        const content::ImportedMesh* wheel = cart.find(name);
        ASSERT_NE(wheel, nullptr);
        const glm::mat4& rest = wheel->transform;
        // The absolute value lets the axle point to either side. Local x gets no such freedom,
        // because the point {radius, 0, 0} stands for the top of the wheel further down.
        EXPECT_NEAR(std::abs(direction(rest, {0, 0, 1}).x), 1.0f, 1e-5f) << "axle along world x";
        EXPECT_NEAR(direction(rest, {1, 0, 0}).y, 1.0f, 1e-5f) << "local x points up";
        // The mesh is round about its local z axle and touches the road.
        const content::Box local = content::boundsOf(wheel->positions);
        const float radius = local.hi.x;
        EXPECT_NEAR(-local.lo.x, radius, 0.02f);
        EXPECT_NEAR(local.hi.y, radius, 0.02f);
        // A hub exactly one radius above zero puts the lowest point of the wheel on the road.
        EXPECT_NEAR(apply(rest, {0, 0, 0}).y, radius, 1e-4f);
        // Spinning forward carries the top of the wheel forward (+z).
        const glm::vec3 top = apply(rest * rotateZ(0.1f), {radius, 0, 0});
        // A turn of 0.1 rad moves the top by radius * sin(0.1), about 0.1 of the radius, and
        // lowers it by only about 0.005 of the radius. So z must show the movement while y hardly
        // changes.
        EXPECT_GT(top.z - apply(rest, {0, 0, 0}).z, 0.01f);
        EXPECT_NEAR(top.y, apply(rest, {radius, 0, 0}).y, 0.01f);
        // Steering turns the axle about the vertical and leaves the wheel where it is.
        const glm::mat4 steered = rest * rotateX(0.18f);
        EXPECT_NEAR(direction(steered, {0, 0, 1}).y, 0.0f, 1e-5f);
        // Steering by 0.18 rad swings the axle's end by sin(0.18), about 0.179, along z, which
        // clears the limit of 0.15. The hub is the local origin, so the rotation cannot move it.
        EXPECT_GT(std::abs(direction(steered, {0, 0, 1}).z), 0.15f);
        EXPECT_LT(glm::length(apply(steered, {0, 0, 0}) - apply(rest, {0, 0, 0})), 1e-5f);
    }
    // These lookups need no null check: the loop above has already left the test if one of the
    // three wheels was missing.
    const glm::vec3 left = apply(cart.find("wheel_front_left")->transform, {0, 0, 0});
    const glm::vec3 right = apply(cart.find("wheel_front_right")->transform, {0, 0, 0});
    EXPECT_GT(left.x, 0.3f) << "+x is the driver's left when facing +z";
    EXPECT_LT(right.x, -0.3f);
    EXPECT_GT(left.z, 0.3f);
    EXPECT_LT(apply(cart.find("wheels_back")->transform, {0, 0, 0}).z, -0.3f);
}

// The suffix of a test name may not contain a dot, so the extension is cut off: "cart1.dae"
// becomes "cart1".
INSTANTIATE_TEST_SUITE_P(Assets, Cart, ::testing::Values("cart1.dae", "cart2.dae"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

TEST(Carts, LookDifferent) {
    const content::Box a = content::boundsOf(content::importModel("cart1.dae").find("chassis")->positions);
    const content::Box b = content::boundsOf(content::importModel("cart2.dae").find("chassis")->positions);
    // Adds the distances between matching corners of the two chassis boxes. Only the extents
    // count, in mesh coordinates, so carts that differ in colour or inner shape alone would fail.
    EXPECT_GT(glm::length(a.hi - b.hi) + glm::length(a.lo - b.lo), 0.1f);
}

// The pair at height h with spread a, as the game places it over a cart
// heading +z on the road.
struct Pair {
    glm::mat4 left, right;
};
// The cart stands at y = 0.1, the height that the grab tests also give the sushi; change one and
// the other must follow. The last argument of stickMatrix, -1 or 1, picks the side.
Pair sticks(float h, float a) {
    const glm::vec3 cart(0.0f, 0.1f, 0.0f);
    vondo::scene::StickPose pose;
    pose.height = h;
    pose.spread = a;
    return {vondo::scene::stickMatrix(cart, pose, -1.0f), vondo::scene::stickMatrix(cart, pose, 1.0f)};
}

// Needs at least one point, as the search starts from the first. Among equally low points the
// earliest wins.
glm::vec3 lowestPoint(const std::vector<glm::vec3>& points) {
    glm::vec3 low = points.front();
    for (glm::vec3 p : points)
        if (p.y < low.y) low = p;
    return low;
}

TEST(Chopstick, ThickEndAtTheOriginReachingDown) {
    const content::ImportedModel stick = content::importModel("chopstick.dae");
    const content::Box box = content::boundsOf(stick.placedVertices());
    EXPECT_NEAR(box.hi.y, 0.0f, 0.1f);
    EXPECT_LT(box.lo.y, -3.0f);
    EXPECT_LT(box.lo.x, 0.0f);
    EXPECT_GT(box.hi.x, 0.0f);
}

class Grab : public ::testing::TestWithParam<std::string> {};

// Sushi and sticks are put into the same world space, each stick is reduced to its lowest vertex
// as its tip, and the tips are compared with the box round the sushi.
TEST_P(Grab, TipsCloseOnTheSushiSidesAtTheLowestHeight) {
    const content::ImportedModel stick = content::importModel("chopstick.dae");
    const content::ImportedModel sushi = content::importModel(GetParam());
    // The mount applies first and the car's position second, because the mount is relative to the
    // car.
    const glm::mat4 atCar = glm::translate(identity, {0.0f, 0.1f, 0.0f}) * cargoMount;
    const std::vector<glm::vec3> food = sushi.placedVertices(atCar);
    const Pair pinched = sticks(vondo::scene::grabHeight, vondo::scene::pinchSpread);
    const glm::vec3 left = lowestPoint(stick.placedVertices(pinched.left));
    const glm::vec3 right = lowestPoint(stick.placedVertices(pinched.right));

    const content::Box box = content::boundsOf(food);
    for (glm::vec3 tip : {left, right}) {
        EXPECT_GT(tip.y, box.lo.y);
        EXPECT_LT(tip.y, box.hi.y);
        EXPECT_GT(tip.z, box.lo.z);
        EXPECT_LT(tip.z, box.hi.z);
    }
    // The tips touch the sushi's sides (the tilt of the mount is about x, so the
    // sides stand at the box's x extent at every height).
    const float tipRadius = 0.03f;
    // The lowest vertex is taken as the middle of the tip, so the radius is added to reach its
    // inner side. With a sushi 0.62 wide and centred, the side is at -0.31 and the left tip
    // belongs near -0.34.
    EXPECT_NEAR(left.x + tipRadius, box.lo.x, 0.05f);
    EXPECT_NEAR(right.x - tipRadius, box.hi.x, 0.05f);
    EXPECT_NEAR(left.x, -right.x, 0.01f);
}

TEST_P(Grab, OpenSticksHoverClearAboveTheSushi) {
    const content::ImportedModel stick = content::importModel("chopstick.dae");
    const content::ImportedModel sushi = content::importModel(GetParam());
    // Here the sushi is placed by the mount alone, so the car's height of 0.1 is added by hand to
    // match sticks().
    const float sushiTop = content::boundsOf(sushi.placedVertices(cargoMount)).hi.y + 0.1f;
    const Pair open = sticks(vondo::scene::restHeight, vondo::scene::openSpread);
    const glm::vec3 left = lowestPoint(stick.placedVertices(open.left));
    const glm::vec3 right = lowestPoint(stick.placedVertices(open.right));
    EXPECT_GT(left.y, sushiTop + 1.0f);
    EXPECT_GT(right.x - left.x, 1.0f) << "spread tips stand apart";
}

INSTANTIATE_TEST_SUITE_P(Assets, Grab, ::testing::Values("salmon_maki.dae", "shrimp_sushi.dae"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

TEST(Sushi, IsAboutSixtyCentimetresAcross) {
    for (const char* file : {"salmon_maki.dae", "shrimp_sushi.dae"}) {
        const content::Box box = content::boundsOf(content::importModel(file).placedVertices());
        EXPECT_NEAR(box.hi.x - box.lo.x, 0.62f, 0.06f) << file;
        EXPECT_NEAR(box.lo.y, 0.0f, 0.01f) << file << " sits on its base";
        EXPECT_LT(box.hi.y, 0.5f) << file;
    }
}

}  // namespace
