#version 410 core
#extension GL_ARB_explicit_uniform_location : require
// Scene pass: sun and sky light with soft shadows from the light's depth map.
// Outputs: 0 lit colour, 1 the glowing part for the bloom, 2 the edge pass's
// input (a face key in r, log depth in g and b, 1 in a; the sky keeps alpha 0.35).
// Built with OPAQUE_DRAWS for draws whose alpha is 1 everywhere: it never
// discards, which lets the depth and stencil tests run before it.

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;

layout(location = 21) uniform vec4 colour;
layout(location = 22) uniform float textured; // 1 when the diffuse texture on unit 0 gives colour and alpha
layout(location = 23) uniform float emission;
layout(location = 30) uniform vec3 lightDirection; // unit vector towards the light
layout(location = 31) uniform vec3 lightColour;
layout(location = 32) uniform vec3 cameraPosition;
uniform mat4 lightSpaceMatrix;
uniform sampler2D diffuseMap; // unit 0
uniform sampler2D depthMap;   // unit 2, nearest, border depth 1

layout(location = 0) out vec4 litColour;
layout(location = 1) out vec4 glowColour;
layout(location = 2) out vec4 edgeInput;

const vec3 skyColour = SKY_CLEAR.rgb;
const vec3 groundBounce = vec3(0.32, 0.30, 0.24);
const float shadowTexel = LIGHT_BOX_SIZE / SHADOW_MAP_SIZE;      // metres per shadow-map texel
const float lightDepthRange = LIGHT_BOX_FAR - LIGHT_BOX_NEAR;    // metres from the light's near to far plane
const float nearPlane = NEAR_PLANE;                              // the cameras' clip planes, metres
const float farPlane = FAR_PLANE;

// Lit fraction of four shadow-map texels around texel corner c, weighted per texel.
float litGather(vec2 c, vec2 weightX, vec2 weightY, float depth)
{
    vec4 stored = textureGather(depthMap, c / vec2(textureSize(depthMap, 0)));
    vec4 lit = step(vec4(depth), stored); // gather order: (0,1) (1,1) (1,0) (0,0)
    return dot(lit, vec4(weightX.x * weightY.y, weightX.y * weightY.y, weightX.y * weightY.x, weightX.x * weightY.x));
}

// 3 × 3 texel box filter, slid smoothly across texels: 16 texels in four
// gathers; with QUICK_SHADOWS a 2 × 2 filter, slid the same way, in one.
float shadowLight(vec3 n, float nDotL)
{
    float sinAngle = sqrt(max(1.0 - nDotL * nDotL, 0.0));
    // Look up slightly off the surface, more at grazing light, so the caster never shadows itself.
    vec3 offsetPosition = worldPosition + n * (1.5 * shadowTexel * sinAngle);
    vec4 light = lightSpaceMatrix * vec4(offsetPosition, 1.0);
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.z >= 1.0)
        return 1.0;
    float slope = sinAngle / max(nDotL, 0.2);
    float depth = p.z - (0.5 + slope) * shadowTexel / lightDepthRange;

    vec2 texel = p.xy * vec2(textureSize(depthMap, 0)) - 0.5;
    vec2 base = floor(texel);
    vec2 f = texel - base;
#ifdef QUICK_SHADOWS
    return litGather(base + 1.0, vec2(1.0 - f.x, f.x), vec2(1.0 - f.y, f.y), depth);
#else
    vec2 wx0 = vec2(1.0 - f.x, 1.0);
    vec2 wx1 = vec2(1.0, f.x);
    vec2 wy0 = vec2(1.0 - f.y, 1.0);
    vec2 wy1 = vec2(1.0, f.y);
    float lit = litGather(base, wx0, wy0, depth) + litGather(base + vec2(2.0, 0.0), wx1, wy0, depth)
              + litGather(base + vec2(0.0, 2.0), wx0, wy1, depth) + litGather(base + vec2(2.0, 2.0), wx1, wy1, depth);
    return lit / 9.0;
#endif
}

// Camera distance from the window depth, as log2 of distance over the near plane scaled to [0, 1].
float logDepth()
{
    float ndc = gl_FragCoord.z * 2.0 - 1.0;
    float distance = 2.0 * nearPlane * farPlane / (farPlane + nearPlane - ndc * (farPlane - nearPlane));
    return clamp(log2(distance / nearPlane) / log2(farPlane / nearPlane), 0.0, 1.0);
}

void main()
{
    vec4 base = textured > 0.5 ? texture(diffuseMap, uv) : colour;
#ifndef OPAQUE_DRAWS
    if (base.a < 0.02)
        discard;
#endif
    vec3 n = normalize(worldNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 l = normalize(lightDirection);
    float nDotL = dot(n, l);
    float direct = nDotL > 0.0 ? nDotL * shadowLight(n, nDotL) : 0.0;

    // Faces turned from the sun stay readable: a bright sky fill, a warm bounce from below.
    vec3 ambient = mix(groundBounce, skyColour, n.y * 0.5 + 0.5) * 0.62;
    vec3 toEye = normalize(cameraPosition - worldPosition);
    float highlight = pow(max(dot(n, normalize(l + toEye)), 0.0), 32.0) * 0.08 * direct;
    vec3 lit = base.rgb * (ambient + lightColour * direct * 0.62) + lightColour * highlight;
    vec3 glow = base.rgb * emission;

    litColour = vec4(lit + glow, base.a);
    glowColour = vec4(glow, 1.0);

    // A face key: distinct for every axis-aligned face, smooth across curved ones.
    float faceKey = dot(n, normalize(vec3(0.31, 0.83, 0.47))) * 0.5 + 0.5;
    float depth = logDepth() * 255.0;
    edgeInput = vec4(faceKey, floor(depth) / 255.0, fract(depth), 1.0);
}
