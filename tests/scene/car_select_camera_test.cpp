/*
 * Drives the car-selection camera over the game's loaded carts and sushi, and checks the orbit
 * angle, the eye point, the paint and the chosen models. The fixture ties a Hud, a Car and the
 * camera together: the camera reads the colour from the Hud's sliders, then changes the Car it was
 * given. Colours are checked on the draw items the Car produces, not on the meshes. Moving a
 * slider has no effect on the cart by itself; the tests follow it with orbit or switchChoice
 * before they look.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <glm/gtc/constants.hpp>

#include "app/game.h"
#include "overlay/hud.h"
#include "render/model.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "scene/race.h"
#include "tests/support/driver.h"

namespace {

using vondo::scene::Car;
using vondo::scene::CarSelectCamera;
using vondo::scene::RaceState;

constexpr float fullTurn = glm::two_pi<float>();

void expectColour(const glm::vec4& actual, const glm::vec4& expected, const std::string& what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << ", component " << i;
}

// The car-selection screen over the game's own carts and sushi, with the
// sliders at the colour the screen opens with.
class CarSelectCameraTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and this order matters: the car and the
    // Hud need the driver's window, and the camera takes the addresses of both the Hud and the
    // car.
    Driver driver;
    // These are references into the shared objects, so a test that edits a mesh edits the game's
    // own model.
    std::vector<Model>& carts = objects.cartModels;
    std::vector<Model>& sushi = objects.sushiModels;
    Car car{driver.window, nullptr, &carts[0], &sushi[0], {3.25f, 0.1f, 1.75f}, {1, 0.4f, 0.1f, 1}};
    RaceState race;
    Hud hud{driver.window, 1280, 768};
    // The last argument is the time of one full orbit in seconds: one second of orbit turns the
    // camera by a seventh of a circle.
    CarSelectCamera camera{&hud, &car, carts, sushi, 1280, 768, 7.0f};

    void SetUp() override { setSliders(0.9f, 0.7f, 0.1f); }

    void setSliders(float r, float g, float b)
    {
        hud.redSlider->value = r;
        hud.greenSlider->value = g;
        hud.blueSlider->value = b;
    }
    // The colour the car draws a part of its cart in.
    glm::vec4 drawnColour(const Car& drawn, const Mesh* part)
    {
        DrawList list;
        drawn.cartItems(list);
        for (const DrawItem& item : list.items)
            if (item.mesh == part)
                return item.colour;
        // A missing part is recorded as a failure without stopping the test, and the impossible
        // colour -1 makes the caller's comparison fail too. The part may be null here, so its name
        // is read only after a check.
        ADD_FAILURE() << "no item for " << (part ? part->name : "a missing part");
        return glm::vec4(-1.0f);
    }
    // The paint a cart shows: its chassis and its three wheel parts.
    void expectCartPainted(Model& cart, const glm::vec4& colour, const std::string& what)
    {
        // ASSERT leaves this helper but not the calling test, so a test goes on after a wrong cart
        // has been reported.
        ASSERT_EQ(car.cartModel, &cart) << what;
        for (const char* part : {"chassis", "wheel_front_left", "wheel_front_right", "wheels_back"}) {
            const Mesh* mesh = cart.findMesh(part);
            ASSERT_NE(mesh, nullptr) << part;
            expectColour(drawnColour(car, mesh), colour, what + ", " + part);
        }
    }
};

// Sixty steps of 1/60 s must add up to the same angle as one step of a second, so the orbit speed
// does not depend on the frame rate.
TEST_F(CarSelectCameraTest, OneSecondOfOrbitTurnsASeventhOfACircle)
{
    for (int i = 0; i < 60; ++i)
        camera.orbit(car.position, 1.0f / 60.0f);
    EXPECT_NEAR(camera.orbitAngle, fullTurn / 7.0f, 1e-5f);
}

// The wrap subtracts one full turn at most, and only when the angle is strictly above it. In the
// last case 20 s make 20 / 7 = 2.857 turns, which leaves 1.857 turns, still more than a circle.
TEST_F(CarSelectCameraTest, AnAngleAboveAFullTurnLosesOneFullTurn)
{
    struct Case {
        float angle, dt, expected;
    } cases[] = {
        {fullTurn - 0.1f, 1.0f, fullTurn - 0.1f + fullTurn / 7.0f - fullTurn},
        {fullTurn, 0.0f, fullTurn},                                   // exactly a full turn stays
        {0.0f, 20.0f, fullTurn * 20.0f / 7.0f - fullTurn},            // once, even when still above
    };
    for (const Case& c : cases) {
        camera.orbitAngle = c.angle;
        camera.orbit(car.position, c.dt);
        EXPECT_NEAR(camera.orbitAngle, c.expected, 1e-5f) << c.angle << " + " << c.dt << " s";
    }
}

// The eye stands 2.5 above the target on a circle of radius 4.5: the offset is 4.5 * sin(angle) in
// x and 4.5 * cos(angle) in z. In view space the target must therefore lie at z = -sqrt(4.5² +
// 2.5²), about -5.15, since the view looks along -z.
TEST_F(CarSelectCameraTest, EyeCirclesTheTargetLookingAtIt)
{
    const glm::vec3 target(3.0f, 0.1f, 2.0f);
    struct Case {
        float angle;
        glm::vec3 offset;
    } cases[] = {{0.0f, {0, 2.5f, 4.5f}}, {fullTurn / 4.0f, {4.5f, 2.5f, 0}}, {fullTurn / 2.0f, {0, 2.5f, -4.5f}}};
    for (const Case& c : cases) {
        camera.orbitAngle = c.angle;
        camera.target = target;
        const glm::vec3 eye = camera.eye();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(eye[i], target[i] + c.offset[i], 1e-5f) << "angle " << c.angle << ", axis " << i;
        // The target lies straight ahead of the eye.
        const glm::vec4 seen = camera.view() * glm::vec4(target, 1.0f);
        EXPECT_NEAR(seen.x, 0.0f, 1e-5f);
        EXPECT_NEAR(seen.y, 0.0f, 1e-5f);
        EXPECT_NEAR(seen.z, -glm::length(c.offset), 1e-4f);
        EXPECT_EQ(camera.viewProjection(), camera.projectionMatrix * camera.view());
    }
    EXPECT_EQ(camera.position(), glm::vec3(0.0f, 2.5f, 4.5f)) << "the offset, not the eye point";
    EXPECT_EQ(camera.projection(), camera.projectionMatrix);
}

TEST_F(CarSelectCameraTest, OrbitPaintsTheCartWithTheSlidersAndFollowsIt)
{
    const glm::vec4 lamp = drawnColour(car, car.light);
    // A step of zero seconds leaves the angle alone, so this shows that orbit repaints and
    // retargets even when no time passes.
    camera.orbit(glm::vec3(7.0f, 0.1f, -2.0f), 0.0f);
    expectCartPainted(carts[0], {0.9f, 0.7f, 0.1f, 1.0f}, "first orbit");
    expectColour(drawnColour(car, car.light), lamp, "the lamp keeps its own colour");
    EXPECT_EQ(camera.target, glm::vec3(7.0f, 0.1f, -2.0f));

    hud.redSlider->value = 0.2f;
    camera.orbit(car.position, 0.0f);
    expectCartPainted(carts[0], {0.2f, 0.7f, 0.1f, 1.0f}, "after the red slider moved");
}

// Carts without a chassis, wheels or lamp leave the car without those meshes, and orbit must still
// paint what exists and advance the angle: 0.5 s of a 7 s orbit is a fourteenth of a turn.
TEST_F(CarSelectCameraTest, OrbitPaintsWhatACartWithMissingPartsHas)
{
    Model bare; // no chassis, no wheels, no lamp
    Model onlyChassis;
    onlyChassis.meshes.emplace_back();
    onlyChassis.meshes.back().name = "chassis";
    for (Model* cart : {&bare, &onlyChassis}) {
        Car plain(driver.window, nullptr, cart, &sushi[0], {0, 0.1f, 0}, {1, 1, 1, 1});
        CarSelectCamera selection(&hud, &plain, carts, sushi, 1280, 768, 7.0f);
        selection.orbit(plain.position, 0.5f);
        EXPECT_NEAR(selection.orbitAngle, fullTurn / 14.0f, 1e-5f);
        if (cart == &onlyChassis)
            expectColour(drawnColour(plain, &onlyChassis.meshes[0]), {0.9f, 0.7f, 0.1f, 1.0f}, "the chassis it has");
    }
}

// The sushi row is chosen first; a change of row picks what a switch changes.
TEST_F(CarSelectCameraTest, TheRowSaysWhatASwitchChanges)
{
    EXPECT_FALSE(camera.cartRowSelected);
    camera.changeRow();
    EXPECT_TRUE(camera.cartRowSelected);
    camera.switchChoice();
    EXPECT_EQ(camera.cartIndex, 1);
    EXPECT_EQ(camera.sushiIndex, 0);
    camera.changeRow();
    EXPECT_FALSE(camera.cartRowSelected);
    camera.switchChoice();
    EXPECT_EQ(camera.cartIndex, 1);
    EXPECT_EQ(camera.sushiIndex, 1);
    EXPECT_EQ(car.cargoModel, &sushi[1]);
}

// The choice wraps around from cart 1 to cart 0. A switch also hands the slider colour to the new
// cart without an orbit in between, and points the car's wheels at the new cart's meshes.
TEST_F(CarSelectCameraTest, TwoSwitchesOnTheCartRowShowTheOtherCartThenTheFirstInTheSliderColour)
{
    camera.changeRow();
    ASSERT_TRUE(camera.cartRowSelected);

    camera.switchChoice();
    EXPECT_EQ(camera.cartIndex, 1);
    EXPECT_EQ(car.cartModel, &carts[1]);
    expectCartPainted(carts[1], {0.9f, 0.7f, 0.1f, 1.0f}, "cart 1");
    EXPECT_EQ(car.frontLeftWheel, carts[1].findMesh("wheel_front_left"));

    setSliders(0.1f, 0.5f, 1.0f);
    camera.switchChoice();
    EXPECT_EQ(camera.cartIndex, 0);
    EXPECT_EQ(car.cartModel, &carts[0]);
    expectCartPainted(carts[0], {0.1f, 0.5f, 1.0f, 1.0f}, "cart 0 again");
    EXPECT_EQ(car.cargoModel, &sushi[0]) << "the sushi stays";
}

TEST_F(CarSelectCameraTest, SecondSushiLetsItsTextureShowOnEveryMesh)
{
    // The meshes get a visible grey first, so the zero colour expected below cannot simply be the
    // colour they were loaded with.
    for (Mesh& mesh : sushi[1].meshes)
        mesh.color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    // With no meshes the loop over the cargo items would check nothing and still pass.
    ASSERT_FALSE(sushi[1].meshes.empty());

    camera.switchChoice();
    EXPECT_FALSE(camera.cartRowSelected);
    EXPECT_EQ(camera.sushiIndex, 1);
    EXPECT_EQ(car.cargoModel, &sushi[1]);
    DrawList cargo;
    car.cargoItems(cargo);
    ASSERT_EQ(cargo.items.size(), sushi[1].meshes.size());
    for (const DrawItem& item : cargo.items)
        expectColour(item.colour, glm::vec4(0.0f), item.mesh->name);
    EXPECT_EQ(car.cartModel, &carts[0]) << "the cart stays";
}

} // namespace
