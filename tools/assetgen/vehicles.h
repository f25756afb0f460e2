#pragma once
// The carts, the sushi they carry, the chopsticks that hunt them, and the
// sushi texture.
#include "assetgen/image.h"
#include "assetgen/model_scene.h"

namespace assetgen {

// Carts: forward +z, origin on the road under the middle of the cart, about
// 1.2 m wide and 2 m long. Parts "chassis", "light", "wheel_front_left",
// "wheel_front_right" and "wheels_back"; a wheel's local z is its axle and its
// local x points up, so a turn about local z rolls it and one about local x steers it.
ModelScene buildKart();        // "cart1.dae": open go-kart with a lamp on a mast
ModelScene buildRacer();       // "cart2.dae": low racer with fenders and a rear wing

// Sushi: origin at the middle of the base, about 0.6 m across x; colours from
// "sushi.png".
ModelScene buildSalmonMaki();
ModelScene buildShrimpSushi();
Image paintSushiTexture();
inline constexpr const char* sushiTextureName = "sushi.png";

// Height above the sushi's base where the chopstick tips close on it.
inline constexpr float sushiGripHeight = 0.15f;

// One chopstick: thick end at the origin, tip below it where the pair closes on
// the sushi at the lowest point of a grab.
ModelScene buildChopstick();
glm::vec3 chopstickTip();

}  // namespace assetgen
