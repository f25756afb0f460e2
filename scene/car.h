#pragma once
// The player's cart: a cart model with a pulsing lamp and turning wheels,
// carrying one sushi model. Its driving step turns the keys into speed and
// heading, moves the cart over the track's cell codes and feeds the chase
// camera. Holds its window, camera and models without owning them; the
// models must outlive the car. Owns no GL names.
#include <vector>

#include <glm/glm.hpp>

#include "render/draw_item.h"
#include "track/grid.h"
#include "scene/scene_object.h"

struct GLFWwindow;
class Model;
struct Mesh;
class Track;

namespace vondo::scene {

class CarCamera;

// The sushi's fixed place on a cart: on the deck, a little ahead, tipped back.
glm::mat4 cargoMountOnCart();

// The height a cart stands at on a cell of code at (x, z) (metres): a deck's
// top, a ramp's surface with a little lift, else groundHeight.
float standingHeight(CellCode code, float x, float z, float groundHeight);

class Car : public SceneObject {
public:
    glm::mat4 cartTransform{1.0f}; // T(position) × rotation of +z onto direction
    glm::vec3 position{0.0f};      // metres; y is the height above the world's zero
    glm::mat4 cargoMount{1.0f};    // the sushi's fixed place on the cart
    glm::vec3 cargoOffset{0.0f};   // lift of the sushi above its mount; the chase writes y
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit heading, horizontal
    glm::mat4 yawMatrix{1.0f};     // rotation about +y by the blended yaw; places the sushi
    glm::mat4 cargoTilt{1.0f};     // the sushi's wobble; the chase writes it
    bool controlsEnabled = false;  // the player's keys drive the car; the input router turns it on at the first race
    GLFWwindow* window = nullptr;  // keys are read from it; not owned
    CarCamera* camera = nullptr;   // fed by follow; its active flag enables W/A/S/D; not owned
    Model* cargoModel = nullptr;   // the sushi; not owned
    Model* cartModel = nullptr;    // not owned
    float maxSpeed = 120.0f / 3.6f; // m/s (33.333336)
    float minSpeed = -60.0f / 3.6f; // m/s, reverse (-16.666668)
    float speed = 0.0f;             // m/s along direction, signed
    float throttle = 0.0f;          // 1 when the last driving step held throttle or reverse, else 0
    float acceleration = 12.0f;     // m/s² for throttle, brake and reverse
    float steeringRate = 10.0f;     // degrees per second per m/s, halved
    float wheelSteerAngle = 0.18f;  // radians the front wheels turn while steering
    float yawBlend = 1.0f;          // weight of the live heading; the chase writes it
    float yaw = 0.0f;               // radians about +y from +z, signed
    float heldYaw = 0.0f;           // radians; the heading the chase froze
    glm::vec3 startPosition{0.0f};  // where reset puts the car
    float groundHeight = 0.0f;      // metres; the height on road and off-road cells
    // Parts of cartModel found by mesh name, or null; a part missing from a
    // later cart keeps the previous cart's mesh.
    Mesh* rearWheels = nullptr;
    Mesh* frontLeftWheel = nullptr;
    Mesh* frontRightWheel = nullptr;
    Mesh* light = nullptr;
    glm::vec4 paint{0.0f};          // the chassis's and the wheels' colour
    glm::vec4 lampColour{0.8f, 0.0f, 0.0f, 1.0f}; // RGBA of the glowing lamp; red pulses
    float lampPhase = 0.0f;         // seconds; wraps to its fraction above 100
    glm::mat4 frontLeftRest{1.0f};  // the front wheels' transforms as built (the model is never changed)
    glm::mat4 frontRightRest{1.0f};
    glm::mat4 wheelSpin{1.0f};      // accumulated spin of the wheels about their axles
    glm::mat4 frontSteer{1.0f};     // the front wheels' turn about their local x this step
    float wheelSteer = 0.0f;        // radians of that turn, signed

    // Paints the sushi (setCargoModel) and the cart (setModel).
    Car(GLFWwindow* window, CarCamera* camera, Model* cartModel, Model* cargoModel, glm::vec3 startPosition,
        glm::vec4 colour);

    // Makes cartModel the cart: the lamp red and glowing, chassis and wheels
    // painted in colour. A part it lacks prints "missing <part>" on standard output.
    void setModel(Model* cartModel, const glm::vec4& colour);
    // Makes model the sushi, drawn in colour (0, 0, 0, 0): the texture shows.
    void setCargoModel(Model* model);

    // The driving step over the track's cell codes (track may be null: every
    // cell of the grid reads as Road). Outside the grid the ground ends and
    // the cart cannot move there.
    void update(float dt, Track* track);
    void update(float dt) override; // without a track
    // Puts the cart back at its start, standing, heading +z. Leaves the cargo,
    // wheels and yaw fields alone.
    void reset();
    // Stands the cart at (x, z), heading along heading (unit, horizontal), at
    // the height its driving step keeps it at on the cell there (the deck, a
    // ramp's surface, else the ground). Leaves startPosition alone, so a reset
    // still takes the cart back to its start.
    void placeAt(float x, float z, const glm::vec3& heading, const Track* track);

    // The cart as drawn, painted and with its lamp, counted as one model.
    void cartItems(DrawList& list) const;
    // The sushi as drawn, counted as one model.
    void cargoItems(DrawList& list) const;
    // Both, as shadow casters.
    void casterItems(std::vector<DrawItem>& items) const;
    // The node transform a part of the cart is drawn with: its own, with the
    // wheels' spin and the front wheels' steer after it.
    glm::mat4 partTransform(const Mesh& part) const;

    // World matrix of the sushi: T(position) × yawMatrix × T(cargoOffset) × cargoMount × cargoTilt.
    glm::mat4 cargoTransform() const;
};

} // namespace vondo::scene
