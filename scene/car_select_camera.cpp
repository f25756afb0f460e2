/*
 * Circles a point with the camera while a cart and a sushi are chosen. Each orbit call advances
 * the angle, and the view is worked out from it whenever asked for. A switch goes straight into
 * the car, which keeps a pointer into the model vector, so neither vector may reallocate
 * meanwhile.
 */
#include "scene/car_select_camera.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "overlay/hud.h"
#include "render/model.h"
#include "scene/car.h"

namespace vondo::scene {

static const glm::vec3 orbitOffset(0.0f, 2.5f, 4.5f); // metres from the cart

CarSelectCamera::CarSelectCamera(Hud* hud, Car* car, std::vector<Model>& cartModels, std::vector<Model>& sushiModels,
                                 int width, int height, float orbitPeriod)
    : Camera(width, height, orbitOffset), orbitPeriod(orbitPeriod), car(car), hud(hud), cartModels(&cartModels),
      sushiModels(&sushiModels)
{
    resize(width, height);
}

glm::vec3 CarSelectCamera::eye() const
{
    const glm::vec3& p = position_;
    const float c = std::cos(orbitAngle), s = std::sin(orbitAngle);
    // A quarter turn takes the offset (0, 2.5, 4.5) to (4.5, 2.5, 0); the height stays.
    return target + glm::vec3(p.x * c + p.z * s, p.y, p.z * c - p.x * s);
}

glm::mat4 CarSelectCamera::view() { return glm::lookAt(eye(), target, up); }

glm::mat4 CarSelectCamera::viewProjection() { return projectionMatrix * view(); }

glm::mat4 CarSelectCamera::projection() { return projectionMatrix; }

glm::vec4 CarSelectCamera::paint() const
{
    return glm::vec4(hud->redSlider->value, hud->greenSlider->value, hud->blueSlider->value, 1.0f);
}

void CarSelectCamera::orbit(const glm::vec3& newTarget, float dt)
{
    // Set every frame, so a moved slider shows without setModel looking up the parts again.
    car->paint = paint();
    target = newTarget;
    constexpr float fullTurn = glm::two_pi<float>();
    orbitAngle += fullTurn / orbitPeriod * dt;
    // One subtraction is enough while dt is no longer than orbitPeriod.
    if (orbitAngle > fullTurn)
        orbitAngle -= fullTurn;
}

void CarSelectCamera::changeRow() { cartRowSelected = !cartRowSelected; }

void CarSelectCamera::switchChoice()
{
    if (cartRowSelected) {
        // Swaps 0 and 1, so the vector needs two models.
        cartIndex = 1 - cartIndex;
        car->setModel(&(*cartModels)[cartIndex], paint());
    } else {
        sushiIndex = 1 - sushiIndex;
        car->setCargoModel(&(*sushiModels)[sushiIndex]);
    }
}

} // namespace vondo::scene
