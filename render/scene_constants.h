#pragma once
// Facts the scene's C++ and its shaders share, named once here: the shaders
// receive them as defines that the shader loader puts before their code.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sceneConstants {

// The sky: the scene target's clear, which the bloom takes out again by its alpha.
constexpr glm::vec4 skyClear{0.5f, 0.7f, 0.8f, 0.35f};
// Every camera's clip planes, metres.
constexpr float nearPlane = 0.1f;
constexpr float farPlane = 1000.0f;
// The light's box: an orthographic view this wide and high around the origin,
// from near to far metres along the light's direction.
constexpr float lightBoxSize = 200.0f;
constexpr float lightBoxNear = 5.0f;
constexpr float lightBoxFar = 200.0f;
constexpr int shadowMapSize = 4096; // texels per side

// "#define" bodies for the facts above ("SKY_CLEAR vec4(...)", ...).
std::vector<std::string> shaderDefines();

} // namespace sceneConstants
