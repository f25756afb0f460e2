#include "track/preview_tint.h"

static const glm::vec3 warningRed(0.95f, 0.08f, 0.05f);
static constexpr float warningShare = 0.7f; // of the red in the tinted colour; the rest keeps the tile readable

glm::vec4 warningTint(const glm::vec4& colour)
{
    return glm::vec4(glm::mix(glm::vec3(colour), warningRed, warningShare), colour.a);
}
