/*
 * Bounds a draw item's reach on screen by projecting its mesh vertices to clip space. Items wholly
 * beyond one clip plane give an empty rectangle; the rest are divided by w, boxed and mapped to
 * pixels. Where the projection can't be relied on, the whole view is returned.
 */
#include "render/glow.h"

#include <algorithm>
#include <cmath>

#include "render/model.h"

// Clip coordinates beyond plane i: x < -w, x > w, y < -w, y > w, z < -w, z > w.
static bool beyond(const glm::vec4& clip, int plane)
{
    // Planes pair up by axis: plane 3 reads clip[1] and, being odd, tests y > w.
    const float value = clip[plane / 2];
    return plane % 2 == 0 ? value < -clip.w : value > clip.w;
}

static bool allBeyondOnePlane(const std::vector<glm::vec4>& clip)
{
    // Vertices beyond different planes prove nothing, since a triangle between them may still
    // cross the view.
    for (int plane = 0; plane < 6; ++plane)
        if (std::all_of(clip.begin(), clip.end(), [plane](const glm::vec4& c) { return beyond(c, plane); }))
            return true;
    return false;
}

PixelRect glowScreenRect(const DrawItem& draw, const glm::mat4& viewProjection, int width, int height)
{
    if (draw.mesh == nullptr)
        return {0, 0, width, height};
    const std::vector<float>& p = draw.mesh->positions;
    const glm::mat4 toClip = viewProjection * draw.model;
    std::vector<glm::vec4> clip;
    for (size_t i = 0; i + 2 < p.size(); i += 3)
        clip.push_back(toClip * glm::vec4(p[i], p[i + 1], p[i + 2], 1.0f));
    if (clip.empty() || allBeyondOnePlane(clip))
        return {};

    const PixelRect whole{0, 0, width, height};
    // Starts inverted, so the first vertex sets both corners.
    glm::vec2 low(1.0f), high(-1.0f); // normalised device coordinates
    for (const glm::vec4& c : clip) {
        // Written as a negation so that a NaN w also takes this branch.
        if (!(c.w > 1e-6f))
            return whole;
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        if (!std::isfinite(ndc.x) || !std::isfinite(ndc.y))
            return whole;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Rasterised pixels have their centres inside the box; one more for rounding.
    const float x0 = std::floor((low.x * 0.5f + 0.5f) * w) - 1.0f, x1 = std::ceil((high.x * 0.5f + 0.5f) * w) + 1.0f;
    // In a view 100 pixels high, a low.y of -0.5 maps to 25 and gives 24; a high.y of 0.5 maps to
    // 75 and gives 76.
    const float y0 = std::floor((low.y * 0.5f + 0.5f) * h) - 1.0f, y1 = std::ceil((high.y * 0.5f + 0.5f) * h) + 1.0f;
    const PixelRect rect{static_cast<int>(std::clamp(x0, 0.0f, w)), static_cast<int>(std::clamp(y0, 0.0f, h)),
                         static_cast<int>(std::clamp(x1, 0.0f, w)), static_cast<int>(std::clamp(y1, 0.0f, h))};
    return rect.empty() ? PixelRect{} : rect;
}
