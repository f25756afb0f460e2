// The cart's driving step as tables at fixed frame times, headless: a grid of
// our own, models made in memory, keys through the input seam.
#include <gtest/gtest.h>

#include <utility>

#include <GLFW/glfw3.h>

#include "race_fixture.h"

namespace {

using namespace race;

// 120 / 3.6 and -60 / 3.6 in m/s, written out as the exact floats, because several tests compare
// the car's limits and clamped speeds with EXPECT_EQ.
constexpr float topSpeed = 33.333336f;     // 120 km/h
constexpr float reverseSpeed = -16.666668f; // -60 km/h
constexpr float pi = 3.14159265f;

TEST(Car, StartsAsThePartSays)
{
    Rig rig;
    const auto& car = *rig.car;
    EXPECT_EQ(car.maxSpeed, topSpeed);
    EXPECT_EQ(car.minSpeed, reverseSpeed);
    EXPECT_EQ(car.position, startPosition);
    EXPECT_EQ(car.startPosition, startPosition);
    EXPECT_EQ(car.groundHeight, 0.1f);
    EXPECT_EQ(car.direction, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(car.speed, 0.0f);
    EXPECT_EQ(car.yawBlend, 1.0f);
    EXPECT_EQ(car.cartTransform, identity);
    EXPECT_EQ(car.model, identity);
    EXPECT_EQ(car.cargoOffset, glm::vec3(0.0f));
    // The sushi's mount: 0.25 m up, 0.3 m forward, tipped back by π/10.
    const glm::vec3 mountBase = apply(car.cargoMount, {0, 0, 0, 1});
    EXPECT_NEAR(glm::distance(mountBase, glm::vec3(0.0f, 0.25f, 0.3f)), 0.0f, 1e-6f);
    const glm::vec3 mountUp = apply(car.cargoMount, {0, 1, 0, 0});
    // Tipping back moves the up vector to (0, cos a, -sin a), so atan2(-z, y) gives back the angle
    // a, here π/10.
    EXPECT_NEAR(std::atan2(-mountUp.z, mountUp.y), pi / 10.0f, 1e-6f);
}

// The item drawn for mesh, or null.
const DrawItem* itemOf(const DrawList& list, const Mesh* mesh)
{
    for (const DrawItem& item : list.items)
        if (item.mesh == mesh)
            return &item;
    return nullptr;
}

TEST(Car, PartsArePaintedAndTheSushiShowsItsTexture)
{
    Rig rig;
    const auto& car = *rig.car;
    ASSERT_NE(car.light, nullptr);
    EXPECT_EQ(car.light, rig.cart.findMesh("light"));
    EXPECT_EQ(car.frontLeftWheel, rig.cart.findMesh("wheel_front_left"));
    EXPECT_EQ(car.frontRightWheel, rig.cart.findMesh("wheel_front_right"));
    EXPECT_EQ(car.rearWheels, rig.cart.findMesh("wheels_back"));
    EXPECT_EQ(car.frontLeftRest, rig.cart.findMesh("wheel_front_left")->transform);
    EXPECT_EQ(car.frontRightRest, rig.cart.findMesh("wheel_front_right")->transform);

    // The paint and the lamp are the cart's items', not the shared model's.
    const std::vector<Mesh> asLoaded = rig.cart.meshes;
    DrawList list;
    car.cartItems(list);
    // One cart counts as one model however many items its meshes add.
    EXPECT_EQ(list.models, 1);
    ASSERT_EQ(list.items.size(), rig.cart.meshes.size());
    const DrawItem* lamp = itemOf(list, car.light);
    ASSERT_NE(lamp, nullptr);
    // No update has run yet, so this is the lamp's starting red. The pulse sets the colour from
    // the first update on, as the lamp test below shows.
    EXPECT_EQ(lamp->colour, glm::vec4(0.8f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(lamp->emission, 1.0f);
    for (const char* part : {"chassis", "wheel_front_left", "wheel_front_right", "wheels_back"}) {
        const DrawItem* item = itemOf(list, rig.cart.findMesh(part));
        ASSERT_NE(item, nullptr) << part;
        EXPECT_EQ(item->colour, paint) << part;
        EXPECT_EQ(item->emission, 0.0f) << part;
    }
    for (size_t i = 0; i < asLoaded.size(); ++i) {
        EXPECT_EQ(rig.cart.meshes[i].color, asLoaded[i].color) << rig.cart.meshes[i].name;
        EXPECT_EQ(rig.cart.meshes[i].emission, 0.0f) << rig.cart.meshes[i].name;
    }

    // Another paint on the selection screen shows at once; the model keeps its colours.
    rig.car->paint = glm::vec4(0.1f, 0.2f, 0.3f, 1.0f);
    // itemOf returns the first match, so a chassis item left over from the earlier call would be
    // found in place of the repainted one.
    list.clear();
    car.cartItems(list);
    EXPECT_EQ(itemOf(list, rig.cart.findMesh("chassis"))->colour, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));

    DrawList cargo;
    car.cargoItems(cargo);
    EXPECT_EQ(cargo.models, 1);
    ASSERT_EQ(cargo.items.size(), rig.sushi.meshes.size());
    for (const DrawItem& item : cargo.items)
        EXPECT_EQ(item.colour, glm::vec4(0.0f));

    Model otherSushi = modelWith({"shrimp"});
    rig.car->setCargoModel(&otherSushi);
    EXPECT_EQ(rig.car->cargoModel, &otherSushi);
    cargo.clear();
    car.cargoItems(cargo);
    ASSERT_EQ(cargo.items.size(), 1u);
    EXPECT_EQ(cargo.items[0].mesh, &otherSushi.meshes[0]);
    EXPECT_EQ(cargo.items[0].colour, glm::vec4(0.0f));
}

// Driving spins and steers the wheels the car draws, never the shared cart
// model: selected again after a drive, a cart steers from the rest pose it was
// built with, and its items are drawn with the pose.
TEST(Car, ReselectedAfterADriveTheWheelsKeepTheirBuiltRestPose)
{
    Rig rig;
    const Model built = modelWith(cartParts);
    // Up makes the wheels spin and Left makes the front ones steer, so both kinds of pose are
    // present when the cart is selected again.
    rig.keys.held = {GLFW_KEY_UP, GLFW_KEY_LEFT};
    rig.drive(1.0f, 0.1f);
    testing::internal::CaptureStdout();
    rig.car->setModel(&rig.cart, paint);
    testing::internal::GetCapturedStdout();
    // The rest pose is compared with a freshly built model. If driving wrote into the shared
    // meshes, setModel would pick up a steered and spun wheel as the new rest pose.
    EXPECT_EQ(rig.car->frontLeftRest, built.findMesh("wheel_front_left")->transform);
    EXPECT_EQ(rig.car->frontRightRest, built.findMesh("wheel_front_right")->transform);
    for (size_t i = 0; i < built.meshes.size(); ++i)
        EXPECT_EQ(rig.cart.meshes[i].transform, built.meshes[i].transform) << built.meshes[i].name;

    DrawList list;
    rig.car->cartItems(list);
    std::vector<DrawItem> casters;
    rig.car->casterItems(casters);
    for (size_t i = 0; i < list.items.size(); ++i) {
        const Mesh& part = *list.items[i].mesh;
        // The part's own pose is applied first and the cart's placement in the world second;
        // swapping the factors would swing the wheels about the world origin.
        EXPECT_EQ(list.items[i].model, rig.car->cartTransform * rig.car->partTransform(part)) << part.name;
        // Casters and drawn items are paired by index, so casterItems has to give the parts in the
        // same order as cartItems.
        EXPECT_TRUE(casters[i].sameDepth(list.items[i])) << part.name << ": the shadow has the pose too";
    }
}

// A cart lacking a part says so once, and the car still drives, steers and
// turns its wheels; a missing lamp simply does not pulse.
TEST(Car, MissingPartIsReportedAndNeverCrashesTheDrive)
{
    for (const std::string& missing : cartParts) {
        SCOPED_TRACE(missing);
        std::vector<std::string> parts;
        for (const std::string& part : cartParts)
            if (part != missing)
                parts.push_back(part);
        // Capturing starts before the Rig is built, because the report is printed while the car
        // takes its model during construction.
        testing::internal::CaptureStdout();
        Rig rig(parts);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "missing " + missing + "\n");
        // A second model made from the same parts serves as the reference for transforms that the
        // drive must leave alone.
        const Model before = modelWith(parts);
        rig.keys.held = {GLFW_KEY_UP, GLFW_KEY_LEFT};
        rig.drive(1.0f, 0.1f);
        // One second of throttle at 12 m/s², the same as for a complete cart.
        EXPECT_NEAR(rig.car->speed, 12.0f, 1e-4f);
        EXPECT_GT(headingOf(rig.car->direction), 0.0f);
        EXPECT_EQ(rig.camera.target, rig.car->position);
        // The two sides are compared as truth values: the pointer must be null when its part is
        // the missing one, and must be set in the other four rounds.
        EXPECT_EQ(rig.car->light == nullptr, missing == "light");
        EXPECT_EQ(rig.car->rearWheels == nullptr, missing == "wheels_back");
        EXPECT_EQ(rig.car->frontLeftWheel == nullptr, missing == "wheel_front_left");
        EXPECT_EQ(rig.car->frontRightWheel == nullptr, missing == "wheel_front_right");
        // The parts that are there still roll, as drawn; the model keeps its own transforms.
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(rig.cart.meshes[i].transform, before.meshes[i].transform) << parts[i];
            // rfind with position 0 tests for a prefix, so the chassis and the lamp, which do not
            // roll, are left out.
            if (parts[i].rfind("wheel", 0) == 0) {
                EXPECT_NE(rig.car->partTransform(rig.cart.meshes[i]), before.meshes[i].transform) << parts[i];
            }
        }
    }
}

// The string fixes the order of the reports as well as their wording: lamp, chassis, front left,
// front right, rear. An empty cart and a null model must give the same five lines.
TEST(Car, CartWithoutPartsOrWithoutModelReportsAllFive)
{
    const std::string allMissing =
        "missing light\nmissing chassis\nmissing wheel_front_left\nmissing wheel_front_right\nmissing wheels_back\n";
    testing::internal::CaptureStdout();
    // The empty list is passed explicitly, because a Rig built without arguments gets a complete
    // cart.
    Rig rig(std::vector<std::string>{});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), allMissing);
    rig.keys.held = {GLFW_KEY_UP, GLFW_KEY_RIGHT};
    rig.drive(0.5f, 0.1f);
    EXPECT_NEAR(rig.car->speed, 6.0f, 1e-4f);

    testing::internal::CaptureStdout();
    rig.car->setModel(nullptr, paint);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), allMissing);
    // Nothing is checked after this drive; it has to get through five steps with a null cart
    // model.
    rig.drive(0.5f, 0.1f);
}

// A part the new cart lacks keeps the reference of the previous cart.
TEST(Car, SwitchingToACartLackingAPartKeepsThePreviousPart)
{
    Rig rig;
    // Remembered before the switch, since the car is expected to go on holding this very pointer
    // into the first cart.
    Mesh* firstLight = rig.car->light;
    Model second = modelWith({"chassis", "wheel_front_left", "wheel_front_right", "wheels_back"});
    const glm::vec4 blue(0.1f, 0.2f, 0.9f, 1.0f);
    testing::internal::CaptureStdout();
    rig.car->setModel(&second, blue);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "missing light\n");
    EXPECT_EQ(rig.car->cartModel, &second);
    // The kept lamp belongs to the first cart, so it matches no mesh of the second one. That is
    // why the loop below expects the plain paint and no emission on all of its items.
    EXPECT_EQ(rig.car->light, firstLight);
    EXPECT_EQ(rig.car->frontLeftWheel, second.findMesh("wheel_front_left"));
    DrawList list;
    rig.car->cartItems(list);
    ASSERT_EQ(list.items.size(), second.meshes.size());
    for (const DrawItem& item : list.items) {
        EXPECT_EQ(item.colour, blue) << item.mesh->name;
        EXPECT_EQ(item.emission, 0.0f) << "the second cart has no lamp";
    }
}

// Throttle, clamps, coasting and the dead band, at 100, 10 and 2 frames a second.
TEST(Car, SpeedTable)
{
    // The expected speeds follow from 12 m/s² of throttle. Braking from 10 m/s for 0.5 s gives 10
    // - 6 = 4, and 4 s of Up would give 48, so it ends at the clamp. Coasting loses 1.5 m/s per
    // second forward but 6 in reverse, so -10 becomes -4 after a second. At 0.01 m/s or less in
    // either direction the speed is left as it is, so the cart does not jitter around zero.
    struct Case {
        const char* what;
        std::set<int> keys;
        bool controls;
        float startSpeed;
        float seconds;
        float expected;
    } cases[] = {
        {"Up from rest for 1 s", {GLFW_KEY_UP}, true, 0.0f, 1.0f, 12.0f},
        {"Down from rest for 1 s", {GLFW_KEY_DOWN}, true, 0.0f, 1.0f, -12.0f},
        {"Up clamps at 120 km/h", {GLFW_KEY_UP}, true, 0.0f, 4.0f, topSpeed},
        {"Down clamps at -60 km/h", {GLFW_KEY_DOWN}, true, 0.0f, 2.0f, reverseSpeed},
        {"Down brakes a forward cart", {GLFW_KEY_DOWN}, true, 10.0f, 0.5f, 4.0f},
        {"Up and Down: Up wins", {GLFW_KEY_UP, GLFW_KEY_DOWN}, true, 0.0f, 1.0f, 12.0f},
        {"coasting forward loses 1.5 m/s per s", {}, true, 10.0f, 1.0f, 8.5f},
        {"coasting backwards loses 6 m/s per s", {}, true, -10.0f, 1.0f, -4.0f},
        {"keys do nothing without controls", {GLFW_KEY_UP}, false, 10.0f, 1.0f, 8.5f},
        {"dead band, forward", {}, true, 0.01f, 1.0f, 0.01f},
        {"dead band, backwards", {}, true, -0.01f, 1.0f, -0.01f},
        {"dead band, inside", {}, true, 0.005f, 1.0f, 0.005f},
        {"W without the race camera", {GLFW_KEY_W}, true, 0.0f, 1.0f, 0.0f},
        {"S without the race camera", {GLFW_KEY_S}, true, 0.0f, 1.0f, 0.0f},
    };
    // One expected value serves the three frame times, because speed must change in proportion to
    // dt.
    for (float dt : {0.01f, 0.1f, 0.5f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at dt " << dt);
            Rig rig;
            rig.keys.held = c.keys;
            rig.car->controlsEnabled = c.controls;
            rig.car->speed = c.startSpeed;
            rig.drive(c.seconds, dt);
            EXPECT_NEAR(rig.car->speed, c.expected, 1e-4f);
            // The limits are checked without a tolerance: a clamped speed may not overshoot by
            // even a rounding step.
            EXPECT_LE(rig.car->speed, topSpeed);
            EXPECT_GE(rig.car->speed, reverseSpeed);
        }
    }
}

// Here the camera is active, so W, A, S and D act like the arrow keys; SpeedTable and
// SteeringTable hold the same keys with the camera inactive and expect nothing.
TEST(Car, WasdDriveOnlyWhileTheRaceCameraIsActive)
{
    struct Case {
        int key;
        float speed;   // after 1 s
        float heading; // sign of the turn
    } cases[] = {
        {GLFW_KEY_W, 12.0f, 0.0f},
        {GLFW_KEY_S, -12.0f, 0.0f},
        {GLFW_KEY_A, 0.0f, 1.0f},
        {GLFW_KEY_D, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Rig rig;
        rig.camera.active = true;
        rig.keys.held = {c.key};
        // The turn grows with the speed, so A and D need a cart that is already moving. Zero
        // acceleration stops it from coasting down.
        if (c.key == GLFW_KEY_A || c.key == GLFW_KEY_D) {
            rig.car->speed = 10.0f;
            rig.car->acceleration = 0.0f;
        }
        rig.drive(1.0f, 0.1f);
        // The steering rows carry 0 as their speed, which means not checked here; the cart is in
        // fact set rolling at 10 m/s.
        if (c.speed != 0.0f) {
            EXPECT_NEAR(rig.car->speed, c.speed, 1e-4f);
        }
        // The sign is tested in both directions, so a row with heading 0 demands a heading that is
        // neither positive nor negative.
        EXPECT_EQ(headingOf(rig.car->direction) > 0.0f, c.heading > 0.0f);
        EXPECT_EQ(headingOf(rig.car->direction) < 0.0f, c.heading < 0.0f);
    }
}

// The heading turns by steeringRate × dt × speed × 0.5 degrees: with the
// speed, reversed when reversing, the same over a second at any frame rate.
TEST(Car, SteeringTable)
{
    // Radians per degree, π / 180.
    constexpr float degrees = 0.017453292f;
    // At top speed a 0.1 s step turns the cart by 10 * 0.1 * 33.33 * 0.5 = 16.7 degrees. The
    // reversing rows use -11.2 rather than -10, because the throttle is applied before the
    // steering: -10 - 12 * 0.1 = -11.2, a turn of 5.6 degrees. The front wheels follow the keys
    // and not the motion, so Left at rest still steers them although the heading stays.
    struct Case {
        const char* what;
        std::set<int> keys;
        float startSpeed;
        float dt;
        int frames;
        float turnDegrees; // expected heading change, + towards +x
        float steerSign;   // front wheels at the end
    } cases[] = {
        {"top speed, Up and Left, one 0.1 s step", {GLFW_KEY_UP, GLFW_KEY_LEFT}, topSpeed, 0.1f, 1,
         10.0f * 0.1f * topSpeed * 0.5f, -1.0f},
        {"top speed, Up and Left, ten 0.01 s steps", {GLFW_KEY_UP, GLFW_KEY_LEFT}, topSpeed, 0.01f, 10,
         10.0f * 0.1f * topSpeed * 0.5f, -1.0f},
        {"top speed, Up and Right", {GLFW_KEY_UP, GLFW_KEY_RIGHT}, topSpeed, 0.1f, 1,
         -10.0f * 0.1f * topSpeed * 0.5f, 1.0f},
        {"at rest Left does nothing", {GLFW_KEY_LEFT}, 0.0f, 0.1f, 5, 0.0f, -1.0f},
        {"reversing, Down and Left turns towards -x", {GLFW_KEY_DOWN, GLFW_KEY_LEFT}, -10.0f, 0.1f, 1,
         10.0f * 0.1f * -11.2f * 0.5f, -1.0f},
        {"reversing, Down and Right turns towards +x", {GLFW_KEY_DOWN, GLFW_KEY_RIGHT}, -10.0f, 0.1f, 1,
         -10.0f * 0.1f * -11.2f * 0.5f, 1.0f},
        {"Left and Right cancel, wheels right", {GLFW_KEY_UP, GLFW_KEY_LEFT, GLFW_KEY_RIGHT}, topSpeed, 0.1f, 1,
         0.0f, 1.0f},
        {"A without the race camera", {GLFW_KEY_UP, GLFW_KEY_A}, topSpeed, 0.1f, 1, 0.0f, 0.0f},
        {"no keys", {}, 20.0f, 0.1f, 3, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.keys.held = c.keys;
        rig.car->speed = c.startSpeed;
        for (int i = 0; i < c.frames; ++i)
            rig.car->update(c.dt, &rig.track);
        const auto& car = *rig.car;
        EXPECT_NEAR(headingOf(car.direction), c.turnDegrees * degrees, 2e-5f);
        EXPECT_NEAR(car.yaw, c.turnDegrees * degrees, 1e-3f);
        // A tolerance of zero asks for exactly 0: steering must keep the heading in the ground
        // plane.
        EXPECT_NEAR(car.direction.y, 0.0f, 0.0f);
        EXPECT_NEAR(glm::length(car.direction), 1.0f, 1e-5f);
        // With Right held the exact comparison is skipped. When Left and Right cancel, the heading
        // is turned one way and back, which may leave a rounding error.
        if (c.turnDegrees == 0.0f && c.keys.count(GLFW_KEY_RIGHT) == 0) {
            EXPECT_EQ(car.direction, glm::vec3(0.0f, 0.0f, 1.0f));
        }
        // The front wheels: rest × steer × spin, steered about their local x.
        const glm::mat4 steer = glm::inverse(car.frontLeftRest) * car.partTransform(*car.frontLeftWheel) *
                                glm::inverse(car.wheelSpin);
        // Multiplying by the inverse rest pose on the left and the inverse spin on the right
        // leaves the steering alone: 0.18 radians, about 10 degrees, negative for Left and
        // positive for Right.
        const glm::mat4 expected = glm::rotate(identity, 0.18f * c.steerSign, glm::vec3(1.0f, 0.0f, 0.0f));
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(steer[col][row], expected[col][row], 1e-5f);
        const glm::mat4 rightSteer = glm::inverse(car.frontRightRest) * car.partTransform(*car.frontRightWheel) *
                                     glm::inverse(car.wheelSpin);
        // For a rotation about x this element is the sine of the angle, which is enough to show
        // that the right wheel steers the same way and by the same amount as the left.
        EXPECT_NEAR(rightSteer[1][2], expected[1][2], 1e-5f);
    }
}

// The heading (0.6, 0, 0.8) has unit length, so 10 m/s for 0.5 s moves the cart 5 m, that is 3 m
// in x and 4 m in z. The camera aims 1 m above the cart while the sushi is lifted by 2 m.
TEST(Car, MovesAlongItsHeadingAndFeedsTheChaseCamera)
{
    Rig rig;
    rig.car->speed = 10.0f;
    rig.car->acceleration = 0.0f;
    rig.car->direction = glm::vec3(0.6f, 0.0f, 0.8f);
    rig.car->cargoOffset = glm::vec3(0.0f, 2.0f, 0.0f);
    rig.drive(0.5f, 0.1f);
    const auto& car = *rig.car;
    EXPECT_NEAR(glm::distance(car.position, startPosition + glm::vec3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(rig.camera.target, car.position + glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(rig.camera.targetDirection, car.direction);
    // The cart's matrix puts its origin at the position and its nose along the heading.
    EXPECT_NEAR(glm::distance(apply(car.cartTransform, {0, 0, 0, 1}), car.position), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(apply(car.cartTransform, {0, 0, 1, 0}), car.direction), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(apply(car.cartTransform, {0, 1, 0, 0}), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

// Entering a Blocked cell leaves the position exactly as it was, all three
// components, while the speed stays; so does the edge of the grid.
TEST(Car, BlockedCellsAndTheGridEdgeStopTheMove)
{
    struct Case {
        const char* what;
        glm::vec3 from;
        glm::vec3 heading;
        bool blockAhead; // mark the cell ahead Blocked (else the edge of the grid stops it)
    } cases[] = {
        {"wall ahead along +z", {3.25f, 3.0f, 9.9f}, {0, 0, 1}, true},
        {"wall ahead along -x", {0.1f, 0.1f, 5.0f}, {-1, 0, 0}, true},
        {"edge at z = +500", {3.25f, 0.1f, 499.9f}, {0, 0, 1}, false},
        {"edge at z = -500", {3.25f, 0.1f, -499.9f}, {0, 0, -1}, false},
        {"edge at x = +500", {499.9f, 0.1f, 5.0f}, {1, 0, 0}, false},
        {"edge at x = -500", {-499.9f, 0.1f, 5.0f}, {-1, 0, 0}, false},
    };
    // Without a track there is no cell to mark, so the wall rows are skipped, but the edge of the
    // grid has to hold all the same.
    for (bool withTrack : {true, false}) {
        for (float dt : {0.01f, 0.1f, 0.5f}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.what << " at dt " << dt << (withTrack ? "" : " without a track"));
                if (!withTrack && c.blockAhead)
                    continue;
                Rig rig;
                // The throttle acts before the move, so the step uses the raised speed. At dt 0.1
                // that is 21.2 m/s and 2.12 m, from z = 9.9 to 12.02. Even at dt 0.01 the step of
                // 0.2 m crosses the cell border at 10, so the marked cell is the one the cart
                // would enter.
                const glm::vec3 ahead = c.from + c.heading * (20.0f + 12.0f * dt) * dt; // where the step lands
                if (c.blockAhead)
                    rig.setCell(ahead.x, ahead.z, Blocked);
                rig.keys.held = {GLFW_KEY_UP};
                rig.car->position = c.from;
                rig.car->direction = c.heading;
                rig.car->speed = 20.0f;
                rig.car->update(dt, withTrack ? &rig.track : nullptr);
                // The comparison is exact and includes the height. The first row starts at y = 3,
                // so a cart that sank towards the ground while its move was refused would fail
                // here.
                EXPECT_EQ(rig.car->position, c.from);
                EXPECT_FLOAT_EQ(rig.car->speed, 20.0f + 12.0f * dt);
            }
        }
    }
}

// A step may land far beyond the cells that exist, so the target has to be checked against the
// grid's bounds before a cell is looked up.
TEST(Car, TheGridEdgeHoldsAgainstAHugeStepAndInsideTheGridDrivingGoesOn)
{
    Rig rig;
    rig.car->speed = 10.0f;
    rig.car->update(1000.0f, &rig.track); // would land 10 km away
    EXPECT_EQ(rig.car->position, startPosition);
    // Just inside the edge the cart still moves.
    rig.car->position = glm::vec3(3.25f, 0.1f, 499.0f);
    rig.car->speed = 5.0f;
    rig.car->acceleration = 0.0f;
    rig.car->update(0.1f, &rig.track);
    EXPECT_FLOAT_EQ(rig.car->position.z, 499.5f);
}

// Ramps: the height across the cell plus 0.2, capped at 5; the deck at 5.
TEST(Car, SurfaceHeightTable)
{
    // With t the position across the 10 m cell from 0 to 1, a low ramp gives 0.2 + 2.5 * t and a
    // high one 2.7 + 2.5 * t, capped at 5. The number added to the code picks the direction: 0
    // rises along +z, 1 along +x, 2 and 3 fall along them, so t counts from the other side. Below
    // zero the cell starts at the next lower multiple of 10: z = -15 lies in the cell from -20 and
    // gives t = 0.5, z = -15 and z = 25 alike.
    struct Case {
        uint8_t code;
        float x, z;
        float height;
    } cases[] = {
        {RampLow + 0, 3.25f, 25.0f, 1.45f},            // t = 0.5 up towards +z
        {RampLow + 0, 3.25f, -15.0f, 1.45f},           // the same in a cell below zero
        {RampLow + 0, 3.25f, 20.0f, 0.2f},             // the foot of the ramp
        {RampLow + 1, 32.5f, 5.0f, 0.625f + 0.2f},     // along +x, t = 0.25
        {RampLow + 2, 3.25f, 22.5f, 1.875f + 0.2f},    // falling towards +z: high at t = 0
        {RampLow + 3, 27.5f, 5.0f, 0.625f + 0.2f},     // falling along x, t = 0.75
        {RampHigh + 0, 3.25f, 25.0f, 3.95f},
        {RampHigh + 0, 3.25f, 29.9f, 5.0f},            // 5.175 is capped at 5
        {RampHigh + 1, 0.0f, 5.0f, 2.7f},              // t = 0 along +x
        {RampHigh + 2, 3.25f, 20.1f, 5.0f},            // 4.975 + 0.2 capped
        {RampHigh + 3, -7.5f, 5.0f, 4.375f + 0.2f},    // t = 0.25 in the cell from -10
        {BridgeDeck, 3.25f, 5.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " at " << c.x << ", " << c.z);
        Rig rig;
        rig.setCell(c.x, c.z, static_cast<CellCode>(c.code));
        // The cart starts near the ground even where the surface is at 5 m: a single step must put
        // it on the surface, not let it climb there. It stands still, so x and z must not change.
        rig.car->position = glm::vec3(c.x, 0.1f, c.z);
        rig.car->update(0.1f, &rig.track);
        EXPECT_NEAR(rig.car->position.y, c.height, 1e-5f);
        EXPECT_EQ(rig.car->position.x, c.x);
        EXPECT_EQ(rig.car->position.z, c.z);
    }
}

// Code 12 is none of the surfaces tested here. The cart must neither sink from y = 3, as it would
// over road, nor be slowed from 30 m/s, as it would over Empty ground.
TEST(Car, UnknownCodesLeaveHeightAndSpeedAlone)
{
    Rig rig;
    rig.setCell(3.25f, 1.75f, static_cast<CellCode>(12));
    rig.car->position.y = 3.0f;
    rig.car->speed = 30.0f;
    rig.car->acceleration = 0.0f;
    rig.car->update(0.1f, &rig.track);
    EXPECT_EQ(rig.car->position.y, 3.0f);
    EXPECT_EQ(rig.car->speed, 30.0f);
}

// From the deck (y = 5) onto Road the cart sinks at a constant 9.8 m/s: 0.5 s to the ground.
TEST(Car, LeavingTheBridgeDeckSinksForHalfASecond)
{
    for (float dt : {0.01f, 1.0f / 60.0f, 0.1f, 0.25f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        Rig rig;
        rig.setCell(3.25f, 5.0f, BridgeDeck);
        rig.car->position = glm::vec3(3.25f, 0.1f, 9.99f);
        // A step of zero seconds lifts the cart onto the deck without moving it, so the timed part
        // starts at exactly 5 m.
        rig.car->update(0.0f, &rig.track);
        ASSERT_EQ(rig.car->position.y, 5.0f);
        // At 10 m/s even the shortest step covers 0.1 m, which takes the cart from z = 9.99 across
        // the border at 10 and off the deck.
        rig.car->speed = 10.0f;
        rig.car->acceleration = 0.0f;
        float seconds = 0.0f;
        float landed = -1.0f;
        while (seconds < 1.0f) {
            rig.car->update(dt, &rig.track);
            seconds += dt;
            ASSERT_GE(rig.car->position.z, 10.0f) << "on the road from the first step";
            const float y = rig.car->position.y;
            // The fall is linear in time, not accelerated: 4.9 m at 9.8 m/s take 0.5 s. After that
            // the ground height of 0.1 holds, and the loop runs on to a full second to check it.
            EXPECT_NEAR(y, std::max(0.1f, 5.0f - 9.8f * seconds), 1e-4f);
            if (landed < 0.0f && y <= 0.1f + 1e-4f)
                landed = seconds;
        }
        EXPECT_GE(landed, 0.5f - 1e-4f);
        // Landing is noticed at the end of a step, so the time may be late by less than one step.
        EXPECT_LT(landed, 0.5f + dt);
    }
}

// Off-road at full throttle the speed falls from the top at a net 30 m/s²
// and hovers at half of it; reversing off-road is not slowed.
TEST(Car, OffRoadCutsForwardSpeedToHalfTheTop)
{
    for (float dt : {0.01f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        Rig rig;
        rig.track.grid.fill(Empty);
        rig.keys.held = {GLFW_KEY_UP};
        rig.car->speed = topSpeed;
        // The first 0.2 s are left out of the measurement, since at the very top the clamp can
        // swallow the throttle's gain. After 0.4 s the speed is still around 21 m/s, above the
        // half at 16.7, so the cut is active throughout the measured part.
        rig.drive(0.2f, dt);
        const float early = rig.car->speed;
        rig.drive(0.2f, dt);
        // The net 30 m/s² is a cut of 42 less the 12 that the throttle adds.
        EXPECT_NEAR((early - rig.car->speed) / 0.2f, 30.0f, 1e-3f);
        float low = topSpeed, high = 0.0f;
        // Rounded rather than truncated, since 3 / dt in floats can fall just short of the whole
        // number of frames.
        for (int i = 0; i < static_cast<int>(std::lround(3.0f / dt)); ++i) {
            rig.car->update(dt, &rig.track);
            // Sampling starts after a second, when the speed has long since reached the half: at
            // 30 m/s² the drop of 16.7 m/s takes under 0.6 s.
            if (i * dt > 1.0f) {
                low = std::min(low, rig.car->speed);
                high = std::max(high, rig.car->speed);
            }
        }
        EXPECT_LE(high, topSpeed * 0.5f + 1e-4f);
        // A step that ends above the half is cut once, so the speed can dip below it by up to 42 *
        // dt: at dt 0.1 that is 4.2 m/s, down to about 12.5.
        EXPECT_GE(low, topSpeed * 0.5f - 42.0f * dt - 1e-4f);
    }
    for (float dt : {0.01f, 0.1f}) {
        Rig rig;
        rig.track.grid.fill(Empty);
        rig.keys.held = {GLFW_KEY_DOWN};
        rig.drive(1.0f, dt);
        EXPECT_NEAR(rig.car->speed, -12.0f, 1e-4f);
        rig.drive(2.0f, dt);
        // Three seconds at 12 m/s² would give -36 m/s, so the speed sits exactly on the reverse
        // limit.
        EXPECT_EQ(rig.car->speed, reverseSpeed);
        // Slow forward driving off-road is not cut either.
        rig.keys.held = {};
        rig.car->speed = 10.0f;
        rig.drive(1.0f, dt);
        EXPECT_NEAR(rig.car->speed, 8.5f, 1e-4f);
    }
}

// The yaw is the signed heading angle from +z, π exactly straight backwards;
// neither it nor the cart's matrix is ever NaN, even for headings a rounding
// step off unit length.
TEST(Car, YawAndCartMatrixTable)
{
    // The angle comes from the heading's z and its sign from x: (0.6, -0.8) gives acos(-0.8),
    // about 2.5. Near straight backwards the sign would flip between π and -π with tiny changes of
    // x, so headings within 0.01 of it count as +π: x = -0.005 snaps, x = -0.02 does not.
    struct Case {
        glm::vec3 heading;
        float yaw;
    } cases[] = {
        {{0.0f, 0.0f, 1.0f}, 0.0f},
        {{1.0f, 0.0f, 0.0f}, pi / 2.0f},
        {{-1.0f, 0.0f, 0.0f}, -pi / 2.0f},
        {{0.6f, 0.0f, -0.8f}, std::acos(-0.8f)},
        {{0.0f, 0.0f, -1.0f}, pi},
        {{0.0f, 0.0f, -1.0000001f}, pi},
        {{0.0f, 0.0f, 1.0000001f}, 0.0f},
        {{1e-30f, 0.0f, -1.0f}, pi},
        {{1e-4f, 0.0f, 1.0000001f}, 0.0f},   // dot products a rounding step past ±1
        {{1e-4f, 0.0f, -1.0000001f}, pi},
        {{-0.005f, 0.0f, -0.9999875f}, pi},   // within 0.01 of π snaps to π
        {{-0.02f, 0.0f, -0.9998f}, -(pi - 0.02f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading.x << ", " << c.heading.z);
        Rig rig;
        rig.car->direction = c.heading;
        rig.car->update(0.1f, &rig.track);
        const auto& car = *rig.car;
        EXPECT_NEAR(car.yaw, c.yaw, 1e-4f);
        // The snapped rows must give the very float of glm::pi, not merely something close to it.
        if (c.yaw == pi) {
            EXPECT_EQ(car.yaw, glm::pi<float>());
        }
        ASSERT_TRUE(finite(car.cartTransform));
        ASSERT_TRUE(finite(car.yawMatrix));
        // Some rows are slightly off unit length, so the matrices are compared with the normalized
        // heading.
        const glm::vec3 unit = glm::normalize(c.heading);
        EXPECT_NEAR(glm::distance(apply(car.cartTransform, {0, 0, 1, 0}), unit), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(apply(car.cartTransform, {0, 1, 0, 0}), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
        // The yaw matrix is built from the snapped yaw and may be off by up to 0.01, while the
        // cart's matrix above follows the heading itself and gets a tighter limit.
        EXPECT_NEAR(glm::distance(apply(car.yawMatrix, {0, 0, 1, 0}), unit), 0.0f, 0.01f);
    }
}

// Between two opposite directions the cross product is zero and gives no rotation axis. The half
// turn must then be made about up, or the cart could end up upside down.
TEST(Car, HeadingExactlyBackwardsTurnsTheCartAboutUp)
{
    Rig rig;
    rig.car->direction = glm::vec3(0.0f, 0.0f, -1.0f);
    rig.car->update(0.1f, &rig.track);
    const glm::mat4 expected =
        glm::translate(identity, startPosition) * glm::rotate(identity, glm::pi<float>(), glm::vec3(0, 1, 0));
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(rig.car->cartTransform[col][row], expected[col][row], 1e-6f);
}

// A blend of 1 takes the live yaw, 0 the held one, and values between mix them in proportion: at
// 0.25 the result is 0.75 * 0.5 + 0.25 * 1.571 = 0.768. The blend goes into yawMatrix alone;
// car.yaw stays the live heading.
TEST(Car, TheSushiHeadingBlendsTheLiveAndTheHeldYaw)
{
    struct Case {
        float blend, held, expected;
    } cases[] = {{1.0f, 0.5f, pi / 2.0f}, {0.0f, 0.5f, 0.5f}, {0.25f, 0.5f, 0.75f * 0.5f + 0.25f * pi / 2.0f}};
    for (const Case& c : cases) {
        Rig rig;
        rig.car->direction = glm::vec3(1.0f, 0.0f, 0.0f);
        rig.car->yawBlend = c.blend;
        rig.car->heldYaw = c.held;
        rig.car->update(0.1f, &rig.track);
        const glm::vec3 nose = apply(rig.car->yawMatrix, {0, 0, 1, 0});
        EXPECT_NEAR(std::atan2(nose.x, nose.z), c.expected, 1e-5f);
        EXPECT_NEAR(rig.car->yaw, pi / 2.0f, 1e-5f);
    }
}

// One wheel turn per metre, about the wheels' local z, backwards when reversing.
TEST(Car, WheelsTurnHalfATurnPerHalfMetre)
{
    // The turns equal the metres driven: 5 m/s for 0.1 s is 0.5 m and half a turn. Fifty short
    // steps must add up to the same spin as a single long one.
    struct Case {
        float speed, dt;
        int frames;
        float turns;
    } cases[] = {
        {5.0f, 0.1f, 1, 0.5f}, {1.0f, 0.01f, 50, 0.5f}, {0.25f, 0.5f, 2, 0.25f}, {-2.5f, 0.1f, 1, -0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s for " << c.frames << " x " << c.dt);
        Rig rig;
        rig.car->speed = c.speed;
        rig.car->acceleration = 0.0f; // rolls on at a constant speed
        // The rear wheels' rest pose is read from the mesh itself, which a drive leaves unchanged;
        // the front ones have theirs stored in the car.
        const glm::mat4 rearRest = rig.car->rearWheels->transform;
        for (int i = 0; i < c.frames; ++i)
            rig.car->update(c.dt, &rig.track);
        EXPECT_NEAR(rig.car->position.z - startPosition.z, c.turns, 1e-5f);
        const glm::mat4 spin = glm::rotate(identity, c.turns * 2.0f * pi, glm::vec3(0, 0, 1));
        const glm::mat4 rear = glm::inverse(rearRest) * rig.car->partTransform(*rig.car->rearWheels);
        const glm::mat4 left = glm::inverse(rig.car->frontLeftRest) * rig.car->partTransform(*rig.car->frontLeftWheel);
        const glm::mat4 right =
            glm::inverse(rig.car->frontRightRest) * rig.car->partTransform(*rig.car->frontRightWheel);
        // as_const makes the first pointer a pointer to const like the other three; the braced
        // list needs one common type.
        for (const glm::mat4* m : {&std::as_const(rig.car->wheelSpin), &rear, &left, &right})
            for (int col = 0; col < 4; ++col)
                for (int row = 0; row < 4; ++row)
                    EXPECT_NEAR((*m)[col][row], spin[col][row], 1e-4f);
    }
}

// Red follows 0.65 + 0.35 * sin(π * phase): 1.0 at 0.5 s, 0.3 at 1.5 s, and back to 0.65 after 2
// s.
TEST(Car, LampPulsesEveryTwoSecondsAndItsPhaseWraps)
{
    struct Case {
        float phase; // after the step
        float red;
    } cases[] = {{0.5f, 1.0f}, {1.0f, 0.65f}, {1.5f, 0.3f}, {2.0f, 0.65f}};
    for (const Case& c : cases) {
        Rig rig;
        rig.car->update(c.phase, &rig.track);
        EXPECT_FLOAT_EQ(rig.car->lampPhase, c.phase);
        DrawList list;
        rig.car->cartItems(list);
        const glm::vec4 lamp = itemOf(list, rig.car->light)->colour;
        EXPECT_NEAR(lamp.r, c.red, 1e-5f);
        EXPECT_EQ(glm::vec3(lamp.g, lamp.b, lamp.a), glm::vec3(0.0f, 0.0f, 1.0f));
    }
    Rig rig;
    // The phase wraps at 100: 99.95 + 0.1 becomes 0.05. As 100 s hold exactly fifty pulses, the
    // lamp shows no jump there.
    rig.car->lampPhase = 99.95f;
    rig.car->update(0.1f, &rig.track);
    EXPECT_NEAR(rig.car->lampPhase, 0.05f, 1e-4f);
    rig.car->update(0.1f, &rig.track);
    EXPECT_NEAR(rig.car->lampPhase, 0.15f, 1e-4f);
}

TEST(Car, ResetPutsTheCartBackAndLeavesTheCargoAlone)
{
    Rig rig;
    rig.keys.held = {GLFW_KEY_UP, GLFW_KEY_LEFT};
    rig.drive(2.0f, 0.1f);
    // Changed after the drive, to values that differ from a fresh car's, so that a reset touching
    // the cargo or the blend would be noticed.
    rig.car->cargoOffset.y = 1.5f;
    rig.car->heldYaw = 0.7f;
    rig.car->yawBlend = 0.0f;
    // reset leaves the yaw and the wheel spin as the drive left them, although the heading is
    // already back at +z; the next update brings the yaw in line.
    const float yaw = rig.car->yaw;
    const glm::mat4 spin = rig.car->wheelSpin;
    rig.car->reset();
    const auto& car = *rig.car;
    EXPECT_EQ(car.position, startPosition);
    EXPECT_EQ(car.speed, 0.0f);
    EXPECT_EQ(car.direction, glm::vec3(0.0f, 0.0f, 1.0f));
    // The matrix has to be rebuilt by reset itself, so the cart can be drawn at the start before
    // another update.
    EXPECT_EQ(car.cartTransform, glm::translate(identity, startPosition));
    EXPECT_EQ(car.cargoOffset.y, 1.5f);
    EXPECT_EQ(car.heldYaw, 0.7f);
    EXPECT_EQ(car.yawBlend, 0.0f);
    EXPECT_EQ(car.yaw, yaw);
    EXPECT_EQ(car.wheelSpin, spin);
}

// A test drive stands the cart on a cell at the height its driving step keeps
// it at there, standing and heading as given; its start stays where it was.
TEST(Car, PlaceAtStandsTheCartOnTheCellsSurface)
{
    struct Case {
        const char* what;
        int code;
        float x, z;
        glm::vec3 heading;
        float height;
    } cases[] = {
        {"road", Road, 75.0f, 65.0f, {1.0f, 0.0f, 0.0f}, 0.1f},
        {"grass", Empty, -25.0f, 35.0f, {0.0f, 0.0f, -1.0f}, 0.1f},
        {"bridge deck", BridgeDeck, 5.0f, 65.0f, {0.0f, 0.0f, 1.0f}, 5.0f},
        {"ramp foot, halfway up", RampLow + 0, 5.0f, 45.0f, {0.0f, 0.0f, 1.0f}, 1.45f},
        {"ramp top, halfway up", RampHigh + 2, 5.0f, 95.0f, {-1.0f, 0.0f, 0.0f}, 3.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.track.grid.fill(Empty);
        rig.setCell(c.x, c.z, static_cast<CellCode>(c.code));
        // A moving cart, so the speed of 0 expected below has to come from placeAt.
        rig.car->speed = 12.0f;
        rig.car->placeAt(c.x, c.z, c.heading, &rig.track);
        const auto& car = *rig.car;
        EXPECT_NEAR(car.position.y, c.height, 1e-5f);
        EXPECT_EQ(car.position.x, c.x);
        EXPECT_EQ(car.position.z, c.z);
        EXPECT_EQ(car.direction, c.heading);
        EXPECT_EQ(car.speed, 0.0f);
        EXPECT_EQ(car.startPosition, startPosition);
        // A point one metre ahead in the cart's own space must land at the position plus the
        // heading, which checks placement and direction together.
        EXPECT_NEAR(glm::distance(glm::vec3(car.cartTransform * glm::vec4(0, 0, 1, 1)), car.position + c.heading), 0.0f,
                    1e-5f);
        // The first driving step keeps it there.
        rig.car->update(1.0f / 60.0f, &rig.track);
        EXPECT_NEAR(car.position.y, c.height, 1e-5f);
        EXPECT_EQ(car.position.x, c.x);
        EXPECT_EQ(car.position.z, c.z);
        // placeAt must not have replaced the start, or reset would bring the cart back to the test
        // cell.
        rig.car->reset();
        EXPECT_EQ(car.position, startPosition);
    }
}

TEST(Car, WithoutATrackEveryCellIsRoad)
{
    Rig rig;
    // If update looked at this grid at all, the Blocked cells would stop the move.
    rig.track.grid.fill(Blocked); // unused
    rig.car->position.y = 5.0f;
    rig.car->speed = 30.0f;
    rig.car->acceleration = 0.0f;
    rig.car->update(0.1f);
    // One 0.1 s step sinks the cart by 9.8 * 0.1 = 0.98 m, as over road.
    EXPECT_FLOAT_EQ(rig.car->position.y, 5.0f - 0.98f);
    EXPECT_FLOAT_EQ(rig.car->position.z, startPosition.z + 3.0f);
    EXPECT_EQ(rig.car->speed, 30.0f); // no off-road cut
}

} // namespace
