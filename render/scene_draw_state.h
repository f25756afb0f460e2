#pragma once
// Per-draw state of the scene pass that costs time without changing a texel.
//
// Blending only where a draw can be see-through: an opaque draw (alpha exactly
// 1 in every fragment: an opaque colour, or a texture opaque in every texel,
// whose filtered reads are then 1 too) blends to source × 1 + destination × 0,
// the source itself, so it gives the same texels unblended, where blending
// would read every destination texel first.
//
// The material sampler only where the material texture is used: the scene
// shader samples unit 0 in every fragment but takes its colour from the
// uniform when location 22 is 0, so an untextured draw samples through a
// plain nearest sampler instead of the filtered, mipmapped one.
#include "render/gl.h"

namespace sceneDrawState {

// At the start of the scene pass: notes which draw buffers blend (F9 may have
// turned blending off, and the bloom's buffer never blends), and the samplers
// for textured and untextured draws on unit 0.
void begin(GLuint materialSampler, GLuint untexturedSampler);
// Before each draw; does nothing outside begin and end.
void forDraw(bool textured, bool opaque);
// At the end of the scene pass: blending as begin found it and the material
// sampler on unit 0.
void end();

} // namespace sceneDrawState
