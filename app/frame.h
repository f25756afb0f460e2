#pragma once
// The frame as the shell draws it: one frame input gathered from the game's
// objects (render/frame_input.h), the renderer's passes, then the HUD and the
// editor's status line over the composite.
#include "overlay/hud_text.h"
#include "render/frame_input.h"

// This frame's input: the plan for the mode and the switches, the current
// camera, the casters, the scene's items in drawing order. Valid until the
// next call.
const FrameInput& gatherFrameInput();

// What the HUD reads this frame: the mode, the switches, the frame counters,
// the race clock, the chopsticks and the cart.
HudState hudState();

// Gathers the input, renders it and draws the HUD over it.
void drawFrame();

// One step of drawFrame, for the frame benchmark: each leaves the GL state
// the next one expects.
struct FramePhase {
    const char* name;
    void (*run)();
};
// In drawFrame's order: "light" (the input gathered, then the renderer's
// first step), "shadow", "scene", "edge", "bloom", "composite", "hud".
extern const FramePhase framePhases[7];
