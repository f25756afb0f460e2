/*
 * Keeps a shadow map up to date while redrawing as little as it can. draw compares the casters
 * with what the map already holds: a change among the still ones redraws them and refreshes a
 * depth copy, while a change among the moving ones blits the copy back over their footprints and
 * draws them again. If neither changed, the map is left untouched. create must run before a draw
 * that uses the copy, and the map's framebuffer is left bound after each step.
 */
#include "render/shadow_cache.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "render/gl_names.h"
#include "render/model.h"
#include "render/shader_locations.h"

// Texels added around a footprint, for the rasteriser's rounding at its edges.
static constexpr int footprintMargin = 2;

void ShadowCache::create(GLuint framebuffer, int mapSize)
{
    mapFramebuffer = framebuffer;
    size = mapSize;
    GLint boundTexture = 0;
    // Remembered so that the caller's texture binding on the active unit survives the set-up.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);

    // Frees the copy of an earlier create before its names are overwritten, so create may be
    // called again, for instance with another size.
    release();
    stillFramebuffer = glNames::makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer);
    stillDepthTexture = glNames::makeTexture();
    glBindTexture(GL_TEXTURE_2D, stillDepthTexture);
    // The map's own format, so that copying between the two is a plain copy.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, stillDepthTexture, 0);
    // The framebuffer has no colour attachment, so colour drawing and reading are both switched
    // off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glBindFramebuffer(GL_FRAMEBUFFER, mapFramebuffer);

    stillValid = false;
    stillRedraws = 0;
    movingDrawn.clear();
    movingRects.clear();
}

ShadowCache::~ShadowCache() { release(); }

void ShadowCache::release()
{
    glNames::deleteFramebuffer(stillFramebuffer);
    glNames::deleteTexture(stillDepthTexture);
    stillValid = false;
}

void drawDepth(const std::vector<DrawItem>& items)
{
    for (const DrawItem& item : items) {
        glUniformMatrix4fv(uniform::model, 1, GL_FALSE, glm::value_ptr(item.model));
        glBindVertexArray(item.vertexArray);
        glDrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }
}

static bool sameDepth(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b)
{
    // Compares in order, and lists of different lengths are unequal. The same casters in another
    // order count as a change, which costs a redraw but leaves the depth right.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const DrawItem& x, const DrawItem& y) { return x.sameDepth(y); });
}

static std::vector<DrawItem> flatten(const std::vector<std::vector<DrawItem>>& lists)
{
    std::vector<DrawItem> all;
    for (const auto& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

void ShadowCache::draw(const ShadowCasters& casters, const glm::mat4& lightSpaceMatrix, bool fullRedraw)
{
    if (fullRedraw) {
        glClear(GL_DEPTH_BUFFER_BIT);
        drawDepth(casters.still);
        for (const auto& list : casters.moving)
            drawDepth(list);
        // The copy was not refreshed here and the moving records are now stale. Marking it invalid
        // makes the next cached draw start from a cleared map.
        stillValid = false;
        return;
    }

    std::vector<DrawItem> moving = flatten(casters.moving);
    // One rectangle per object keeps the blits small: two little objects in opposite corners would
    // otherwise share a rectangle as big as the map.
    std::vector<TexelRect> rects;
    for (const auto& list : casters.moving)
        rects.push_back(footprint(list, lightSpaceMatrix));

    // The matrix is compared exactly, so the slightest change of light redraws the still casters.
    const bool stillChanged =
        !stillValid || stillRevision != casters.stillRevision || stillLight != lightSpaceMatrix;
    if (stillChanged) {
        // This clears the whole map, so no footprints need restoring before the moving casters are
        // drawn.
        redrawStill(casters, lightSpaceMatrix);
        drawDepth(moving);
    } else if (!sameDepth(moving, movingDrawn)) {
        // Last frame's moving casters out, this frame's in.
        for (const TexelRect& rect : movingRects)
            restore(rect);
        for (const TexelRect& rect : rects)
            restore(rect);
        // Drawn after all the restores: rectangles may overlap, and a later blit would wipe out
        // depth already drawn.
        drawDepth(moving);
    }
    movingDrawn = std::move(moving);
    movingRects = std::move(rects);
}

void ShadowCache::redrawStill(const ShadowCasters& casters, const glm::mat4& lightSpaceMatrix)
{
    glClear(GL_DEPTH_BUFFER_BIT);
    drawDepth(casters.still);
    // Copied before any moving caster is drawn, so the copy holds still casters alone.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mapFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, stillFramebuffer);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets both the read and the draw binding back to the map.
    glBindFramebuffer(GL_FRAMEBUFFER, mapFramebuffer);

    stillRevision = casters.stillRevision;
    stillLight = lightSpaceMatrix;
    stillValid = true;
    ++stillRedraws;
}

void ShadowCache::restore(const TexelRect& rect)
{
    if (rect.empty())
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mapFramebuffer);
    // Blit bounds leave out the upper edge, just as TexelRect does, so the numbers pass through
    // unchanged.
    glBlitFramebuffer(rect.x0, rect.y0, rect.x1, rect.y1, rect.x0, rect.y0, rect.x1, rect.y1, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, mapFramebuffer);
}

// The texels the draws can touch: their vertices seen from the light, widened
// by a margin. Geometry without vertices on the CPU, or a matrix that does not
// give finite points, may touch the whole map.
TexelRect ShadowCache::footprint(const std::vector<DrawItem>& draws, const glm::mat4& lightSpaceMatrix) const
{
    const TexelRect whole{0, 0, size, size};
    // Starts inside out, so the first vertex sets both corners. With no vertices low stays above
    // high, and the result is an empty rectangle.
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (const DrawItem& draw : draws) {
        if (draw.mesh == nullptr)
            return whole;
        const glm::mat4 toLight = lightSpaceMatrix * draw.model;
        const std::vector<float>& positions = draw.mesh->positions;
        for (size_t i = 0; i + 2 < positions.size(); i += 3) {
            const glm::vec4 p = toLight * glm::vec4(positions[i], positions[i + 1], positions[i + 2], 1.0f);
            const glm::vec2 ndc = glm::vec2(p) / p.w;
            if (!std::isfinite(ndc.x) || !std::isfinite(ndc.y))
                return whole;
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
    }
    if (low.x > high.x)
        return {};
    // Normalised device coordinates to texels, as the viewport maps them.
    auto texel = [&](float ndc) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
    // With size 4096, ndc 0.1 is texel 2252.8: below gives 2250 and above gives 2255. Clamping
    // comes before the cast because a float outside int's range has no defined conversion. A
    // footprint wholly off the map collapses to an empty rectangle at its edge.
    auto below = [&](float ndc) {
        return static_cast<int>(std::clamp(std::floor(texel(ndc)) - footprintMargin, 0.0f, float(size)));
    };
    auto above = [&](float ndc) {
        return static_cast<int>(std::clamp(std::ceil(texel(ndc)) + footprintMargin, 0.0f, float(size)));
    };
    return {below(low.x), below(low.y), above(high.x), above(high.y)};
}
