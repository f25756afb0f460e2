/*
 * Computes view and projection matrices for a fixed-direction camera, an editor camera moved by
 * keys and cursor, and a camera that trails a target. resize sets the projection, while update or
 * follow changes what the next view is built from. Views are computed afresh on each call, so a
 * change shows at once.
 */
#include "scene/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input.h"
#include "platform/key_table.h"
#include "render/scene_constants.h"

namespace vondo::scene {

static constexpr float fieldOfView = 60.0f * 0.017453292f; // vertical, radians
using sceneConstants::farPlane;
using sceneConstants::nearPlane;

Camera::Camera(int width, int height, glm::vec3 position)
    : Camera(width, height, position, glm::vec3(0.0f, 0.0f, -1.0f))
{
}

Camera::Camera(int width, int height, glm::vec3 position, glm::vec3 direction)
    : direction(direction), position_(position)
{
    Camera::resize(width, height);
}

void Camera::resize(int width, int height)
{
    this->width = width;
    this->height = height;
    // The cast keeps the fraction: 1920 × 1080 gives 1.78, where integer division would give 1.
    // height must not be 0.
    projectionMatrix = glm::perspective(fieldOfView, static_cast<float>(width) / static_cast<float>(height),
                                        nearPlane, farPlane);
}

void Camera::update(float) {}

glm::mat4 Camera::viewProjection()
{
    // lookAt normalises the direction, so its length does not matter, but it must not be zero or
    // parallel to up.
    return projectionMatrix * glm::lookAt(position_, position_ + direction, up);
}

glm::vec3 Camera::position() { return position_; }

OverviewCamera::OverviewCamera(GLFWwindow* window, int width, int height, bool edgeScrolling)
    : Camera(width, height, glm::vec3(0.0f, 30.0f, 0.0f), glm::vec3(0.0f, -0.7f, 0.5f)), window(window),
      edgeScrolling(edgeScrolling)
{
    // The base constructor ran Camera's own resize, which does not set borderWidth; this call
    // does.
    resize(width, height);
}

void OverviewCamera::resize(int width, int height)
{
    Camera::resize(width, height);
    borderWidth = static_cast<float>(height) * 0.125f;
}

void OverviewCamera::update(float dt)
{
    constexpr float speed = 40.0f; // m/s
    double x = 0.0, y = 0.0;
    input::cursorPosition(window, x, y);
    double border = borderWidth;
    // Cursor y grows downwards from the window's top. At a height of 800 the border is 100, so y
    // from 0 to just under 100 scrolls forward. A cursor outside the window does not scroll.
    bool top = edgeScrolling && y >= 0.0 && y < border;
    bool bottom = edgeScrolling && height - border < y && y <= height;
    bool left = edgeScrolling && x >= 0.0 && x < border;
    bool right = edgeScrolling && width - border < x && x <= width;
    float s = speed * dt;
    // Key and border are joined by "or", so using both does not double the speed. Opposite
    // directions cancel out.
    if (actionDown(window, Action::CameraForward) || top)
        position_.z += s;
    if (actionDown(window, Action::CameraBack) || bottom)
        position_.z -= s;
    // The camera looks towards +z, which puts +x on its left.
    if (actionDown(window, Action::CameraLeft) || left)
        position_.x += s;
    if (actionDown(window, Action::CameraRight) || right)
        position_.x -= s;
    if (actionDown(window, Action::CameraUp))
        position_.y += s;
    if (actionDown(window, Action::CameraDown))
        position_.y -= s;
}

glm::mat4 OverviewCamera::view() { return glm::lookAt(position_, position_ + direction, up); }

glm::mat4 OverviewCamera::projection() { return projectionMatrix; }

CarCamera::CarCamera(int width, int height) : Camera(width, height, glm::vec3(0.0f, -1.5f, -5.0f))
{
    resize(width, height);
}

// T × R × L: the cart's heading view, pitched down and pulled back to the chase offset.
glm::mat4 CarCamera::view()
{
    // Needs a follow with a non-zero direction beforehand, because targetDirection starts at zero
    // and lookAt cannot normalise that.
    glm::mat4 lookAlong = glm::lookAt(target, target + targetDirection, up);
    glm::mat4 pitch = glm::rotate(glm::mat4(1.0f), 0.35f, glm::vec3(1.0f, 0.0f, 0.0f));
    // The target is the origin of lookAlong and stays there under the pitch, so the offset places
    // it at (0, -1.5, -5): below the view's centre and 5 m ahead.
    return glm::translate(glm::mat4(1.0f), position_) * pitch * lookAlong;
}

glm::mat4 CarCamera::viewProjection() { return projectionMatrix * view(); }

glm::mat4 CarCamera::projection() { return projectionMatrix; }

void CarCamera::follow(const glm::vec3& target, const glm::vec3& direction)
{
    this->target = target;
    targetDirection = direction;
}

} // namespace vondo::scene
