#pragma once
// The shadow map kept from frame to frame. The light is fixed per mode and the
// placed tiles and the ground only change when a tile is placed or a level is
// loaded, so their depth is drawn once into a copy of the map. Each frame then
// only the moving casters (the preview tile, the cart, the chopsticks) are
// drawn, over the copy restored where they lay last frame and lie now. The map
// holds the same depth as if every caster were drawn into a cleared map: depth
// testing keeps the nearest fragment, whatever the order of the draws.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "render/draw_item.h"
#include "render/gl.h"

// Texels [x0, x1) × [y0, y1) of the shadow map.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

struct ShadowCasters {
    std::vector<DrawItem> still;               // the placed tiles and the ground
    uint64_t stillRevision = 0;                // changes whenever still may hold other casters
    std::vector<std::vector<DrawItem>> moving; // one list per moving object
};

class ShadowCache {
public:
    int stillRedraws = 0; // times the still casters were drawn: once per light and revision

    ShadowCache() = default;
    ~ShadowCache();
    ShadowCache(const ShadowCache&) = delete;
    ShadowCache& operator=(const ShadowCache&) = delete;

    // Makes the copy (the map's size and format) beside the map held by
    // framebuffer, size texels a side, and forgets what was drawn before.
    void create(GLuint framebuffer, int size);
    void release();
    // Brings the map up to date for casters seen through lightSpaceMatrix. The
    // depth program is current, the map's framebuffer bound with its viewport;
    // it stays bound. fullRedraw clears the map and draws every caster, keeping
    // nothing from earlier frames.
    void draw(const ShadowCasters& casters, const glm::mat4& lightSpaceMatrix, bool fullRedraw);

private:
    GLuint stillFramebuffer = 0;
    GLuint stillDepthTexture = 0;
    GLuint mapFramebuffer = 0;
    int size = 0;
    bool stillValid = false;              // the copy holds the casters of stillRevision under stillLight
    uint64_t stillRevision = 0;
    glm::mat4 stillLight{1.0f};
    std::vector<DrawItem> movingDrawn;    // what the map holds beyond the copy
    std::vector<TexelRect> movingRects;   // and where

    void redrawStill(const ShadowCasters& casters, const glm::mat4& lightSpaceMatrix);
    void restore(const TexelRect& rect);
    TexelRect footprint(const std::vector<DrawItem>& items, const glm::mat4& lightSpaceMatrix) const;
};

// Draws the items' geometry alone, with a depth program current (its model
// matrix at uniform 4); leaves no vertex array bound.
void drawDepth(const std::vector<DrawItem>& items);
