#pragma once
// The car-selection screen's camera: circles the cart once every orbitPeriod
// seconds, paints the cart in the colour of the HUD's three sliders, and
// holds the choice of the cart and the sushi the car races with (the input
// router hands it the presses of the row and choice keys).
#include <cstdint>
#include <vector>

#include "scene/camera.h"

class Hud;
class Model;

namespace vondo::scene {

class Car;

class CarSelectCamera : public Camera {
public:
    int32_t cartIndex = 0;        // into cartModels: the cart shown
    int32_t sushiIndex = 0;       // into sushiModels: the sushi shown
    bool cartRowSelected = false; // Left/Right change the cart (true) or the sushi; the HUD highlights the row
    glm::vec3 target{0.0f};       // the point circled: the car's position
    float orbitAngle = 0.0f;      // radians, 0 to 2π
    float orbitPeriod = 7.0f;     // seconds per circle
    Car* car = nullptr;           // not owned
    Hud* hud = nullptr;           // not owned; its sliders give the paint
    std::vector<Model>* cartModels = nullptr;  // two each, not owned
    std::vector<Model>* sushiModels = nullptr;

    // The base position holds the orbit's offset (0, 2.5, 4.5): 4.5 m out,
    // 2.5 m up. position() returns it, not the eye point.
    CarSelectCamera(Hud* hud, Car* car, std::vector<Model>& cartModels, std::vector<Model>& sushiModels, int width,
                    int height, float orbitPeriod);

    glm::mat4 viewProjection() override;
    glm::mat4 view() override; // from the eye point towards the target
    glm::mat4 projection() override;

    // One frame of the car-selection screen, in place of the camera step:
    // paints the cart's chassis and wheels, follows target and turns by
    // 2π / orbitPeriod per second. A cart without one of these parts is painted
    // where it has them.
    virtual void orbit(const glm::vec3& target, float dt);
    // Up or Down: the other row.
    void changeRow();
    // Left or Right: the other cart (painted with the slider colour) or the
    // other sushi, as the row says.
    void switchChoice();

    // Where the camera is: the offset turned by orbitAngle about +y, from target.
    glm::vec3 eye() const;
    // The sliders' colour, opaque.
    glm::vec4 paint() const;
};

} // namespace vondo::scene
