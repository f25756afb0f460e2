#include "render/glow.h"

#include "render/model.h"

std::vector<GlowDraw> glowDraws;

// Clip coordinates beyond plane i: x < -w, x > w, y < -w, y > w, z < -w, z > w.
static bool beyond(const glm::vec4& clip, int plane)
{
    const float value = clip[plane / 2];
    return plane % 2 == 0 ? value < -clip.w : value > clip.w;
}

static bool outsideView(const GlowDraw& draw, const glm::mat4& viewProjection)
{
    const std::vector<float>& p = draw.mesh->positions;
    const glm::mat4 toClip = viewProjection * draw.model;
    for (int plane = 0; plane < 6; ++plane) {
        bool allBeyond = true;
        for (size_t i = 0; i + 2 < p.size() && allBeyond; i += 3)
            allBeyond = beyond(toClip * glm::vec4(p[i], p[i + 1], p[i + 2], 1.0f), plane);
        if (allBeyond)
            return true;
    }
    return false;
}

bool glowInView(const std::vector<GlowDraw>& draws, const glm::mat4& viewProjection)
{
    for (const GlowDraw& draw : draws)
        if (!outsideView(draw, viewProjection))
            return true;
    return false;
}
