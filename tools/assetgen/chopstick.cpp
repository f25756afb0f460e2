#include "assetgen/palette.h"
#include "assetgen/vehicles.h"

#include <glm/gtc/matrix_transform.hpp>

namespace assetgen {

// The chase draws a stick with T(car) x yaw x T(-0.37, h, 2.2) x Rx(0.45) x Rz(-a)
// (the right one mirrored in x and a), and grabs at h = 5 with a = -0.007853982.
// The sushi sits at T(0, 0.25, 0.3) x Rx(-pi/10) above the car's position. The tip
// is placed where the left stick's pose sends it onto the sushi's left side at
// grip height; with the tip at stick x = 0 the right stick meets the right side.
glm::vec3 chopstickTip() {
    const glm::mat4 id(1.0f);
    const float spread = -0.007853982f;
    glm::mat4 stick = glm::translate(id, {-0.37f, 5.0f, 2.2f}) * glm::rotate(id, 0.45f, {1.0f, 0.0f, 0.0f}) *
                      glm::rotate(id, -spread, {0.0f, 0.0f, 1.0f});
    glm::mat4 mount = glm::rotate(glm::translate(id, {0.0f, 0.25f, 0.3f}), -0.31415927f, {1.0f, 0.0f, 0.0f});
    glm::vec3 grip = glm::vec3(mount * glm::vec4(0.0f, sushiGripHeight, 0.0f, 1.0f));
    glm::vec3 local = glm::vec3(glm::inverse(stick) * glm::vec4(grip, 1.0f));
    // The pinch decides how far apart the tips are; only height and depth come from the grip point.
    return {0.0f, local.y, local.z};
}

ModelScene buildChopstick() {
    ModelScene scene;
    const glm::vec3 tip = chopstickTip();
    const float length = glm::length(tip);
    // Stick space: +y of the cylinder runs from the tip up to the thick end at the origin.
    const glm::vec3 up = -tip / length;
    const glm::vec3 side = glm::normalize(glm::cross(up, glm::vec3(0.0f, 0.0f, 1.0f)));
    glm::mat4 frame(1.0f);
    frame[0] = glm::vec4(side, 0.0f);
    frame[1] = glm::vec4(up, 0.0f);
    frame[2] = glm::vec4(glm::cross(side, up), 0.0f);
    frame[3] = glm::vec4(tip, 1.0f);
    const float tipRadius = 0.03f, endRadius = 0.08f, gripStart = 0.62f * length;
    const float gripRadius = tipRadius + (endRadius - tipRadius) * gripStart / length;
    Mesh wood, lacquer;
    wood.addCylinder(frame, tipRadius, gripRadius, 0.0f, gripStart, 8, true, false);
    lacquer.addCylinder(frame, gripRadius, endRadius, gripStart, length, 8, false, true);
    lacquer.addCylinder(frame, endRadius + 0.01f, endRadius + 0.01f, length - 0.5f, length - 0.35f, 8, true, true);
    scene.add("stick", wood, palette::bamboo);
    scene.add("grip", lacquer, palette::lacquer);
    return scene;
}

}  // namespace assetgen
