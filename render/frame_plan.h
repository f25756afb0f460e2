#pragma once
// What one frame draws in each game mode: a pure function of the mode and the
// render switches, so that the passes read one decision instead of asking the
// mode themselves.
#include <cstdint>

#include <glm/glm.hpp>

enum class TrackDraw { None, Plain, Culled };

struct FramePlan {
    glm::vec3 lightPosition{0.0f};      // metres; the sun looks from here at the origin
    bool trackCastsShadows = false;     // the track's tiles in the shadow pass
    TrackDraw trackInScene = TrackDraw::None;
    bool groundGrid = false;            // the grid texture on the ground; a plain ground otherwise
    bool colourFromSliders = false;     // the composite divides by the sliders' colour; by (1, 1, 1) otherwise
    bool carDrawn = false;              // the cart in the shadow and scene passes
    bool chopsticksDrawn = false;       // the chopsticks in the shadow and scene passes
    bool hudDrawn = false;              // the heads-up display over the composite
    bool statusLineDrawn = false;       // the editor's status line over the HUD
};

// mode is a GameMode value; settings the RenderSettings word.
FramePlan planFrame(int32_t mode, uint32_t settings);
