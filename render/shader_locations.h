#pragma once
// The fixed attribute and uniform locations that every shader source in
// Assets/Shader declares with layout(location = n). Drawing code sets uniforms
// by these names; a test compiles each shipped shader and checks them.
#include "render/gl.h"

namespace attribute {
constexpr GLuint position = 0;  // meshes, ground: vec3 position; screen and glyph quads: vec4 (x, y, u, v)
constexpr GLuint normal = 1;    // meshes, ground: vec3 normal
constexpr GLuint texCoord = 2;  // textured meshes: vec2 texture coordinate
} // namespace attribute

namespace uniform {
constexpr GLint viewProjection = 0;   // scene: mat4, the current camera's view-projection
constexpr GLint model = 4;            // scene, depth: mat4, model matrix of the mesh or quad drawn
constexpr GLint normalMatrix = 8;     // scene: mat3, inverse transpose of the model matrix's 3 × 3
constexpr GLint colour = 21;          // scene, text: vec4 RGBA of the mesh, quad, rectangle or glyph
constexpr GLint textured = 22;        // scene: float, 1 when the diffuse texture on unit 0 gives colour
constexpr GLint emission = 23;        // scene: float, the mesh's glow
constexpr GLint colourDivisor = 24;   // composite: vec3, per-channel divisor of the final colour
constexpr GLint sourceImage = 25;     // blur, edge, composite: sampler on unit 0
constexpr GLint bloomImage = 26;      // composite: sampler on unit 1
constexpr GLint edgeInput = 27;       // edge: sampler on unit 1
constexpr GLint lightDirection = 30;  // scene: vec3, unit vector towards the light
constexpr GLint lightColour = 31;     // scene: vec3
constexpr GLint cameraPosition = 32;  // scene: vec3, the current camera's position
constexpr GLint blurOffset = 40;      // blur: vec2 sample offset in texture units
constexpr GLint rectangleMode = 41;   // text: float, 1 for solid rectangles, 0 for glyphs
constexpr GLint outlineReach = 42;    // text: float, the glyphs' dark outline's width in glyph texels
constexpr GLint pixelProjection = 50; // text: mat4, pixels to clip space
} // namespace uniform
