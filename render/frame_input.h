#pragma once
// Everything one frame draws, as one value the shell builds each frame: the
// plan, the camera, the light, the shadow casters, the scene's items in
// drawing order, the window's size and the 2D list over it all. The renderer
// draws from it alone.
#include <glm/glm.hpp>

#include "render/draw_item.h"
#include "render/gl.h"
#include "render/ground_square.h"
#include "render/overlay_list.h"
#include "render/samplers.h"
#include "render/shadow_cache.h"

// How this frame is drawn.
struct FramePlan {
    glm::vec3 lightPosition{0.0f};     // metres; the sun looks from here at the origin
    glm::vec3 colourDivisor{1.0f};     // the composite divides the final colour by it, per channel
    bool wireframe = false;            // lines instead of faces, the scene drawn the plain way
    bool outline = true;               // the edge outlines
    bool bloom = true;
    bool blending = true;              // see-through draws blend (the HUD's too)
    bool nearestSampling = false;      // nearest texel reads instead of linear filtering
    MipmapMode mipmaps = MipmapMode::Linear;
    // Every pass from scratch, keeping nothing from earlier frames, and the
    // scene in one pass: what the faster frame must match pixel for pixel.
    bool plainWay = false;
    // Wait for the shadow map before the scene pass: on a software
    // rasteriser sharing the game's cores that is faster than overlapping them.
    bool finishShadowMapFirst = false;
    // Below the High quality, for frame rate:
    bool softShadows = true; // shadows filtered over 3 x 3 shadow-map texels; over 2 x 2 otherwise
    int pixelSize = 1;       // the scene and its post passes drawn in blocks of this many window pixels a side
};

struct CameraView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f}; // metres
};

// What the still casters were gathered for.
struct StillGathering {
    bool made = false;
    uint64_t revision = 0;        // the casters' stillRevision
    glm::vec3 light{0.0f};        // the plan's lightPosition
    bool everyCaster = false;     // the plain way: none left out
    bool operator==(const StillGathering&) const = default;
};

struct FrameInput {
    FramePlan plan;
    CameraView camera;
    int width = 0, height = 0; // the window, pixels
    GLuint target = 0;         // the framebuffer the composite draws into: 0 the window, else an offscreen picture of width × height
    ShadowCasters casters;
    StillGathering stillGatheredFor; // casters.still is kept from frame to frame while this holds
    // The scene's first draws, which hide each other (the track, the ground,
    // the cart): where all are opaque, their depth is drawn first and each
    // pixel shaded once.
    DrawList scene;
    // Drawn over them, in order and blended where see-through (the sushi, the chopsticks).
    DrawList overScene;
    // The ground under the scene: where it fills a pixel and nothing glows, the bloom is black.
    GroundSquare ground;
    // Over the finished frame: the HUD and the screens.
    OverlayList overlay;
};
