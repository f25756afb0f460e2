#version 410 core
#extension GL_ARB_explicit_uniform_location : require
// Composite: the scene plus its bloom, divided per channel by the colour divisor.

in vec2 uv;

layout(location = 24) uniform vec3 colourDivisor;
layout(location = 25) uniform sampler2D sceneImage; // unit 0
layout(location = 26) uniform sampler2D bloomImage; // unit 1; texture 0 (black) when the bloom is off

out vec4 fragColour;

#include "composite.glsl"

void main()
{
    // The scene image has the window's size: an exact read, no filtering needed.
    vec3 scene = texelFetch(sceneImage, ivec2(gl_FragCoord.xy), 0).rgb;
    fragColour = divided(withBloom(scene, texture(bloomImage, uv).rgb), colourDivisor);
}
