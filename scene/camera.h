#pragma once
// Cameras of the three game modes. Projection: 60° vertical field of view,
// near 0.1, far 1000, clip depth -1 to 1.
#include <glm/glm.hpp>

#include "track/picking.h"

struct GLFWwindow;

namespace vondo::scene {

class Camera : public PickingView {
public:
    glm::vec3 direction{0.0f, 0.0f, -1.0f}; // viewing direction, not necessarily unit length
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    int width = 0;  // viewport, pixels
    int height = 0;
    glm::mat4 projectionMatrix{1.0f};
    // Eye position for Camera and OverviewCamera; an offset for the chase and
    // car-selection cameras.
    glm::vec3 position_{0.0f};

    Camera(int width, int height, glm::vec3 position);
    Camera(int width, int height, glm::vec3 position, glm::vec3 direction);
    virtual ~Camera() = default;

    virtual void resize(int width, int height);
    virtual void update(float dt);
    glm::mat4 viewProjection() override;
    glm::ivec2 viewport() const override { return {width, height}; }
    virtual glm::mat4 view() = 0;
    virtual glm::mat4 projection() = 0;
    virtual glm::vec3 position();
};

// The editor's free camera: W/S along z, A/D along x, E/Q up and down,
// 40 m/s; optionally the cursor at the window border.
class OverviewCamera : public Camera {
public:
    GLFWwindow* window = nullptr; // not owned
    float borderWidth = 0.0f;     // pixels: height × 0.125
    bool edgeScrolling = false;

    OverviewCamera(GLFWwindow* window, int width, int height, bool edgeScrolling);

    void resize(int width, int height) override;
    void update(float dt) override;
    glm::mat4 view() override;
    glm::mat4 projection() override;
};

// The race's chase camera: 5 m behind, 1.5 m above the cart, pitched 0.35 rad down.
class CarCamera : public Camera {
public:
    glm::vec3 target{0.0f};
    glm::vec3 targetDirection{0.0f};
    bool active = false; // set by the input router during a race; lets the letters W A S D drive the car

    CarCamera(int width, int height);

    glm::mat4 viewProjection() override;
    glm::mat4 view() override;
    glm::mat4 projection() override;
    virtual void follow(const glm::vec3& target, const glm::vec3& direction);
};

} // namespace vondo::scene
