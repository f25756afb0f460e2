#pragma once
// What a frame shows in each game mode and how it is drawn: pure functions of
// the mode and the render switches, so that the frame's gathering reads one
// decision instead of asking the mode itself.
#include <cstdint>

#include "render/frame_input.h"
#include "render/quality.h"
#include "render/renderer.h"

// The graphics quality the frames are drawn at (the settings screen and
// --quality choose it); High until then.
extern Quality graphicsQuality;

// Culled: the editor's culling switch leaves the tiles outside its view out of the statistics too.
enum class TrackDraw { None, Plain, Culled };

// What the mode puts in the frame. The cart is in every mode's scene, the HUD over every frame.
struct SceneContent {
    bool trackCastsShadows = false;     // the track's tiles in the shadow pass
    TrackDraw trackInScene = TrackDraw::None;
    bool groundGrid = false;            // the grid texture on the ground; a plain ground otherwise
    bool colourFromSliders = false;     // the composite divides by the sliders' colour; by (1, 1, 1) otherwise
    bool chopsticksDrawn = false;       // the chopsticks in the shadow and scene passes
    bool statusLineDrawn = false;       // the editor's status line over the HUD
    bool openEndsMarked = false;        // the track check's open ends marked on the track
    bool ghostDrawn = false;            // the best run's ghost, where it is shown (G)
    bool catchHeatDrawn = false;        // the catch heat over the cells, where it is shown (H)
};

// mode is a GameMode value; settings the RenderSettings word.
SceneContent sceneContent(int32_t mode, uint32_t settings);

// The sun of the mode and the switches at the quality; the colour divisor is
// left at (1, 1, 1). High is the full frame. Medium filters shadows over
// 2 x 2 texels and leaves the bloom out; Low does the same and draws the
// scene in blocks of 2 x 2 pixels, scaled up sharply under the HUD.
FramePlan planFrame(int32_t mode, uint32_t settings, MipmapMode mipmaps, const RendererCapabilities& capabilities,
                    Quality quality = Quality::High);
