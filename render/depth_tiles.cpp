#include "render/depth_tiles.h"

#include <algorithm>
#include <cmath>

#include "render/gl.h"

// A stored depth is rounded to 24 bits: a box must lie this much behind a
// tile's farthest depth before nothing inside it can tie with it.
static constexpr float depthSlack = 4.0f / 16777215.0f;

// Corners nearer than this in clip w count as reaching behind the camera.
static constexpr float nearestW = 1e-3f;

void DepthTiles::keep(const std::vector<float>& depth, int w, int h)
{
    width = w;
    height = h;
    columns = (w + tileSide - 1) / tileSide;
    rows = (h + tileSide - 1) / tileSide;
    farthest.assign(size_t(columns) * rows, 0.0f);
    for (int y = 0; y < h; ++y) {
        float* tileRow = &farthest[size_t(y / tileSide) * columns];
        const float* row = &depth[size_t(y) * w];
        for (int x = 0; x < w; ++x)
            tileRow[x / tileSide] = std::max(tileRow[x / tileSide], row[x]);
    }
}

void DepthTiles::read(int w, int h)
{
    // Far everywhere first: a read that fails leaves nothing hidden.
    pixels.assign(size_t(std::max(w, 0)) * std::max(h, 0), 1.0f);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, pixels.data());
    keep(pixels, w, h);
}

bool DepthTiles::mayShow(const glm::vec3& boxMin, const glm::vec3& boxMax, const glm::mat4& viewProjection) const
{
    if (!(std::isfinite(boxMin.x) && std::isfinite(boxMin.y) && std::isfinite(boxMin.z) &&
          std::isfinite(boxMax.x) && std::isfinite(boxMax.y) && std::isfinite(boxMax.z)))
        return true;
    glm::vec2 low(INFINITY), high(-INFINITY);
    float nearest = INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p(corner & 1 ? boxMax.x : boxMin.x, corner & 2 ? boxMax.y : boxMin.y,
                          corner & 4 ? boxMax.z : boxMin.z, 1.0f);
        const glm::vec4 clip = viewProjection * p;
        if (clip.w < nearestW)
            return true;
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        low = glm::min(low, glm::vec2(ndc));
        high = glm::max(high, glm::vec2(ndc));
        nearest = std::min(nearest, ndc.z * 0.5f + 0.5f);
    }
    // The pixels whose centres the box's outline can cover, one more each way for the rounding.
    auto pixel = [](float ndc, int size, float (*round)(float), int extra) {
        const float at = round((ndc * 0.5f + 0.5f) * float(size)) + float(extra);
        return int(std::clamp(at, -1.0f, float(size)));
    };
    const int x0 = std::max(0, pixel(low.x, width, std::floor, -1));
    const int x1 = std::min(width - 1, pixel(high.x, width, std::ceil, 1));
    const int y0 = std::max(0, pixel(low.y, height, std::floor, -1));
    const int y1 = std::min(height - 1, pixel(high.y, height, std::ceil, 1));
    if (x0 > x1 || y0 > y1)
        return false; // off the screen
    for (int row = y0 / tileSide; row <= y1 / tileSide; ++row)
        for (int column = x0 / tileSide; column <= x1 / tileSide; ++column)
            if (nearest <= farthest[size_t(row) * columns + column] + depthSlack)
                return true;
    return false;
}
