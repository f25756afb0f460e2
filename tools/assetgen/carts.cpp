#include "assetgen/palette.h"
#include "assetgen/vehicles.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace assetgen {

namespace {

const glm::mat4 identity(1.0f);

// Where the game puts the sushi on a cart: T(0, 0.25, 0.3) x Rx(-pi/10).
glm::mat4 cargoMount() {
    return glm::rotate(glm::translate(identity, {0.0f, 0.25f, 0.3f}), -0.31415927f, {1.0f, 0.0f, 0.0f});
}

// Rest placement of a wheel: local z onto the world x axle, local x up, local y forward.
glm::mat4 wheelPlacement(glm::vec3 centre) {
    glm::mat4 m(1.0f);
    m[0] = {0.0f, 1.0f, 0.0f, 0.0f};
    m[1] = {0.0f, 0.0f, 1.0f, 0.0f};
    m[2] = {1.0f, 0.0f, 0.0f, 0.0f};
    m[3] = {centre, 1.0f};
    return m;
}

// A wheel around its own z axle, centred at z = offset: tyre, hub and a spoke
// bar on each face so that turning shows.
void addWheel(Mesh& mesh, float radius, float width, float offset) {
    const glm::mat4 axle = glm::rotate(glm::translate(identity, {0.0f, 0.0f, offset}), glm::half_pi<float>(),
                                       {1.0f, 0.0f, 0.0f});  // cylinder +y onto +z
    mesh.addCylinder(axle, radius, radius, -width / 2, width / 2, 12, true, true);
    mesh.addCylinder(axle, radius * 0.45f, radius * 0.45f, -width / 2 - 0.02f, width / 2 + 0.02f, 8, true, true);
    for (float side : {-1.0f, 1.0f}) {
        float z0 = offset + side * (width / 2), z1 = z0 + side * 0.035f;
        mesh.addBox(identity, {-radius * 0.8f, -0.025f, std::min(z0, z1)}, {radius * 0.8f, 0.025f, std::max(z0, z1)}, true);
    }
}

void addWheelParts(ModelScene& scene, float frontRadius, float rearRadius, float track, float frontZ, float rearZ) {
    const float width = 0.16f;
    Mesh front;
    addWheel(front, frontRadius, width, 0.0f);
    scene.add("wheel_front_left", front, palette::white, wheelPlacement({track, frontRadius, frontZ}));
    scene.add("wheel_front_right", front, palette::white, wheelPlacement({-track, frontRadius, frontZ}));
    Mesh rear;
    addWheel(rear, rearRadius, width, track);
    addWheel(rear, rearRadius, width, -track);
    rear.addCylinder(glm::rotate(identity, glm::half_pi<float>(), {1.0f, 0.0f, 0.0f}), 0.03f, 0.03f, -track, track, 6, false, false);
    scene.add("wheels_back", rear, palette::white, wheelPlacement({0.0f, rearRadius, rearZ}));
}

// Tilted dish under the sushi, on a stand down to the floor.
void addCargoDish(Mesh& chassis, float floorTop) {
    const glm::mat4 mount = cargoMount();
    chassis.addCylinder(mount, 0.31f, 0.35f, -0.035f, -0.005f, 16, true, true);
    chassis.addBox(identity, {-0.12f, floorTop, 0.05f}, {0.12f, 0.22f, 0.55f});
}

}  // namespace

ModelScene buildKart() {
    ModelScene scene;
    Mesh chassis;
    const float floorTop = 0.15f;
    chassis.addBox(identity, {-0.42f, 0.07f, -0.95f}, {0.42f, floorTop, 0.95f}, true);        // floor tray
    chassis.addBox(identity, {-0.58f, 0.09f, 0.92f}, {0.58f, 0.27f, 1.0f}, true);             // front bumper
    chassis.addBox(identity, {-0.30f, floorTop, 0.62f}, {0.30f, 0.30f, 0.95f});               // nose
    chassis.addBox(identity, {-0.58f, 0.09f, -1.0f}, {0.58f, 0.25f, -0.92f}, true);           // rear bumper
    for (float s : {-1.0f, 1.0f}) {
        float x0 = s > 0 ? 0.42f : -0.58f, x1 = s > 0 ? 0.58f : -0.42f;
        chassis.addBox(identity, {x0, 0.07f, -0.38f}, {x1, 0.30f, 0.38f}, true);             // side pods
    }
    addCargoDish(chassis, floorTop);
    // Lamp mast at the back with a cup for the lamp.
    chassis.addCylinder(glm::translate(identity, {0.0f, 0.0f, -0.78f}), 0.03f, 0.025f, floorTop, 0.86f, 6, false, false);
    chassis.addCylinder(glm::translate(identity, {0.0f, 0.0f, -0.78f}), 0.04f, 0.11f, 0.83f, 0.92f, 10, true, false);
    scene.add("chassis", chassis, palette::white);

    Mesh lamp;
    lamp.addSphere(identity, 0.1f, 10, 6);
    scene.add("light", lamp, palette::kerbRed, glm::translate(identity, {0.0f, 0.95f, -0.78f}));

    addWheelParts(scene, 0.2f, 0.2f, 0.52f, 0.62f, -0.66f);
    return scene;
}

ModelScene buildRacer() {
    ModelScene scene;
    Mesh chassis;
    // Pointed hull seen from above, widest behind the middle.
    const std::vector<glm::vec2> hull = {{0.0f, 1.0f}, {-0.22f, 0.9f}, {-0.36f, 0.55f}, {-0.40f, -0.2f},
                                         {-0.36f, -0.9f}, {0.36f, -0.9f}, {0.40f, -0.2f}, {0.36f, 0.55f},
                                         {0.22f, 0.9f}};
    std::vector<glm::vec2> ccw(hull.rbegin(), hull.rend());
    chassis.addPrism(identity, ccw, 0.08f, 0.2f, true);
    // Side walls of the cargo well and a cowl ahead of it.
    for (float s : {-1.0f, 1.0f}) {
        float x0 = s > 0 ? 0.30f : -0.40f, x1 = s > 0 ? 0.40f : -0.30f;
        chassis.addBox(identity, {x0, 0.2f, -0.75f}, {x1, 0.42f, 0.55f});
    }
    chassis.addPrism(identity, {{-0.3f, 0.55f}, {0.3f, 0.55f}, {0.16f, 0.85f}, {-0.16f, 0.85f}}, 0.2f, 0.36f);
    // Fenders over the front wheels.
    for (float s : {-1.0f, 1.0f}) {
        float x0 = s > 0 ? 0.40f : -0.62f, x1 = s > 0 ? 0.62f : -0.40f;
        chassis.addBox(identity, {x0, 0.36f, 0.38f}, {x1, 0.42f, 0.90f}, true);
        chassis.addBox(identity, {s > 0 ? 0.33f : -0.39f, 0.18f, 0.55f}, {s > 0 ? 0.39f : -0.33f, 0.36f, 0.70f});
    }
    addCargoDish(chassis, 0.2f);
    // Rear wing on two fins.
    for (float x : {-0.35f, 0.35f}) chassis.addBox(identity, {x - 0.03f, 0.2f, -0.95f}, {x + 0.03f, 0.78f, -0.70f});
    chassis.addBox(identity, {-0.6f, 0.74f, -1.0f}, {0.6f, 0.80f, -0.68f}, true);
    scene.add("chassis", chassis, palette::white);

    Mesh lamp;
    lamp.addBox(identity, {-0.26f, 0.0f, -0.06f}, {0.26f, 0.08f, 0.06f});
    scene.add("light", lamp, palette::kerbRed, glm::translate(identity, {0.0f, 0.80f, -0.84f}));

    addWheelParts(scene, 0.18f, 0.25f, 0.51f, 0.64f, -0.64f);
    return scene;
}

}  // namespace assetgen
