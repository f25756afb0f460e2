/*
 * Defines compile-time RGB triples, channels from 0 to 1, in the type Part::colour takes; being
 * inline, they can be included by many source files without duplicate definitions.
 */
#pragma once
// The shared colours of every model, so that tiles, carts and props match.
#include <glm/glm.hpp>

namespace assetgen::palette {

inline constexpr glm::vec3 asphalt{0.30f, 0.31f, 0.34f};
inline constexpr glm::vec3 pitAsphalt{0.38f, 0.38f, 0.40f};
inline constexpr glm::vec3 paint{0.95f, 0.95f, 0.92f};
// Holds the same triple as yellow but is its own constant, so changing one leaves the other as it
// was.
inline constexpr glm::vec3 pitPaint{0.98f, 0.80f, 0.15f};
inline constexpr glm::vec3 kerbRed{0.86f, 0.16f, 0.13f};
inline constexpr glm::vec3 grass{0.36f, 0.66f, 0.27f};
inline constexpr glm::vec3 gravel{0.86f, 0.76f, 0.52f};
inline constexpr glm::vec3 concrete{0.74f, 0.74f, 0.72f};
inline constexpr glm::vec3 darkConcrete{0.52f, 0.52f, 0.54f};
inline constexpr glm::vec3 steel{0.70f, 0.74f, 0.80f};
inline constexpr glm::vec3 blue{0.18f, 0.42f, 0.86f};
inline constexpr glm::vec3 yellow{0.98f, 0.80f, 0.15f};
inline constexpr glm::vec3 wood{0.62f, 0.42f, 0.24f};
inline constexpr glm::vec3 bark{0.42f, 0.27f, 0.15f};
inline constexpr glm::vec3 leaves{0.20f, 0.52f, 0.22f};
inline constexpr glm::vec3 pine{0.12f, 0.40f, 0.26f};
inline constexpr glm::vec3 black{0.08f, 0.08f, 0.09f};
// At 0.96 a channel this is not the full 1.0 that Part::colour defaults to for textured parts.
inline constexpr glm::vec3 white{0.96f, 0.96f, 0.96f};
inline constexpr glm::vec3 lacquer{0.72f, 0.10f, 0.10f};
inline constexpr glm::vec3 bamboo{0.90f, 0.78f, 0.52f};
inline constexpr glm::vec3 glass{0.45f, 0.70f, 0.85f};

}  // namespace assetgen::palette
