#version 410 core
#extension GL_ARB_explicit_uniform_location : require
// Edge pass: dark outlines where the depth jumps (silhouettes, drawn on the
// nearer side) and where the face key changes (creases). Exact texel reads.
// Built with COMPOSITE it is the composite too (composite.glsl, over the outlined
// scene exactly as the edge pass's 8-bit target would hand it on): one pass
// instead of two, the same pixels.

in vec2 uv;

layout(location = 25) uniform sampler2D sceneImage; // unit 0: lit colour
layout(location = 27) uniform sampler2D edgeInput;  // face key, log depth (hi, lo), alpha 1 on geometry

out vec4 fragColour;

struct Surface {
    float key;
    float depth; // log depth in [0, 1]; the sky lies beyond everything
    bool sky;
};

Surface surfaceAt(ivec2 p)
{
    vec4 e = texelFetch(edgeInput, clamp(p, ivec2(0), textureSize(edgeInput, 0) - 1), 0);
    bool sky = e.a < 0.9;
    return Surface(e.r, sky ? 2.0 : (floor(e.g * 255.0 + 0.5) + e.b) / 255.0, sky);
}

vec3 outlined(ivec2 p)
{
    vec4 scene = texelFetch(sceneImage, p, 0);
    Surface c = surfaceAt(p);
    if (c.sky)
        return scene.rgb;
    Surface l = surfaceAt(p + ivec2(-1, 0));
    Surface r = surfaceAt(p + ivec2(1, 0));
    Surface d = surfaceAt(p + ivec2(0, -1));
    Surface u = surfaceAt(p + ivec2(0, 1));

    // Second difference of log depth: flat and gently curved surfaces give ~0,
    // a step to something farther gives a positive spike on the near side only.
    float jump = max(l.depth + r.depth - 2.0 * c.depth, d.depth + u.depth - 2.0 * c.depth);
    float silhouette = smoothstep(0.004, 0.008, jump);
    // Creases: compare with two neighbours only, for a line one pixel wide.
    float keyStep = max(r.sky ? 0.0 : abs(r.key - c.key), u.sky ? 0.0 : abs(u.key - c.key));
    float crease = smoothstep(0.06, 0.12, keyStep);

    float outline = max(silhouette, crease * 0.7);
    return mix(scene.rgb, scene.rgb * 0.18, outline);
}

#ifdef COMPOSITE
// Built with NO_BLOOM too for the pixels that the bloom cannot reach: adding
// its black would leave the scene as it is.
layout(location = 24) uniform vec3 colourDivisor;
#ifndef NO_BLOOM
layout(location = 26) uniform sampler2D bloomImage; // texture 0 (black) when the bloom is off
#endif

#include "composite.glsl"

// A colour as an 8-bit target stores it and a read gives it back: the
// nearest of the 256 steps, ties to even, read as step × (1/255).
vec3 asStored(vec3 colour)
{
    return roundEven(clamp(colour, 0.0, 1.0) * 255.0) * (1.0 / 255.0);
}

void main()
{
    vec3 scene = asStored(outlined(ivec2(gl_FragCoord.xy)));
#ifdef NO_BLOOM
    fragColour = divided(scene, colourDivisor);
#else
    fragColour = divided(withBloom(scene, texture(bloomImage, uv).rgb), colourDivisor);
#endif
}
#else
void main()
{
    fragColour = vec4(outlined(ivec2(gl_FragCoord.xy)), 1.0);
}
#endif
