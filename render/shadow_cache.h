#pragma once
// The shadow map kept from frame to frame. The light is fixed per mode and the
// placed tiles and the ground only change when a tile is placed or a level is
// loaded, so their depth is drawn once into a copy of the map. Each frame then
// only the moving casters (the preview tile, the cart, the chopsticks) are
// drawn, over the copy restored where they lay last frame and lie now. The map
// holds the same depth as if every caster were drawn into a cleared map: depth
// testing keeps the nearest fragment, whatever the order of the draws.
#include <vector>

#include <glm/glm.hpp>

#include "render/depth_draw.h"
#include "render/gl.h"

// Texels [x0, x1) × [y0, y1) of the shadow map.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

struct ShadowCasters {
    std::vector<DepthDraw> still;               // the placed tiles and the ground
    std::vector<std::vector<DepthDraw>> moving; // one list per moving object
};

class ShadowCache {
public:
    // The copy of the still casters' depth, the shadow map's size and format.
    // Never released: the names end with the GL context, like the map's.
    GLuint stillFramebuffer = 0;
    GLuint stillDepthTexture = 0;
    int stillRedraws = 0; // times the still casters were drawn: once per light and track

    // Makes the copy beside the map held by framebuffer (size texels a side)
    // and forgets what was drawn before.
    void create(GLuint framebuffer, int size);
    // Brings the map up to date for casters seen through lightSpaceMatrix. The
    // depth program is current, the map's framebuffer bound with its viewport;
    // it stays bound. fullRedraw clears the map and draws every caster, keeping
    // nothing from earlier frames.
    void draw(const ShadowCasters& casters, const glm::mat4& lightSpaceMatrix, bool fullRedraw);

private:
    GLuint mapFramebuffer = 0;
    int size = 0;
    bool stillValid = false;              // the copy holds stillDrawn under stillLight
    std::vector<DepthDraw> stillDrawn;
    glm::mat4 stillLight{1.0f};
    unsigned stillBuffers = 0;            // staticBuffersMade when the copy was drawn
    std::vector<DepthDraw> movingDrawn;   // what the map holds beyond the copy
    std::vector<TexelRect> movingRects;   // and where

    void redrawStill(const ShadowCasters& casters, const glm::mat4& lightSpaceMatrix);
    void restore(const TexelRect& rect);
    TexelRect footprint(const std::vector<DepthDraw>& draws, const glm::mat4& lightSpaceMatrix) const;
};
extern ShadowCache shadowCache;
