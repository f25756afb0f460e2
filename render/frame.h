#pragma once
// Draws one complete frame: shadow map, lit scene, edge and bloom passes,
// composite onto the window, heads-up display.
void renderFrame();
