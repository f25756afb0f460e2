/*
 * Formats the C++ scene constants as "NAME value" strings, the body of a GLSL #define, so shader
 * text can carry the same numbers.
 */
#include "render/scene_constants.h"

#include <cmath>
#include <cstdio>

namespace sceneConstants {

// A float as GLSL reads it back to the same value.
static std::string glslFloat(float value)
{
    char text[32];
    // Whole values need the decimal point: 4096 becomes "4096.0", where %.9g would give the
    // integer literal "4096". For the rest, nine significant digits bring back the exact float.
    if (value == std::floor(value))
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    else
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::vector<std::string> shaderDefines()
{
    const glm::vec4& s = skyClear;
    return {
        "SKY_CLEAR vec4(" + glslFloat(s.r) + ", " + glslFloat(s.g) + ", " + glslFloat(s.b) + ", " + glslFloat(s.a) + ")",
        "NEAR_PLANE " + glslFloat(nearPlane),
        "FAR_PLANE " + glslFloat(farPlane),
        "LIGHT_BOX_SIZE " + glslFloat(lightBoxSize),
        "LIGHT_BOX_NEAR " + glslFloat(lightBoxNear),
        "LIGHT_BOX_FAR " + glslFloat(lightBoxFar),
        "SHADOW_MAP_SIZE " + glslFloat(static_cast<float>(shadowMapSize)),
    };
}

} // namespace sceneConstants
