#version 410 core
#extension GL_ARB_explicit_uniform_location : require
// One Kawase bloom pass: four filtered taps on the diagonals at the pass offset.
// The scene target is cleared to the sky (alpha 0.35) and geometry writes
// alpha 1, so the sky's share of every tap can be taken out exactly: only
// glowing geometry blooms. Later passes read alpha 1 everywhere.

in vec2 uv;

layout(location = 25) uniform sampler2D source; // unit 0
layout(location = 40) uniform vec2 offset;      // texture units

out vec4 fragColour;

const vec4 skyClear = SKY_CLEAR;

vec3 glowAt(vec2 at)
{
    vec4 s = texture(source, at);
    float geometryShare = clamp((s.a - skyClear.a) / (1.0 - skyClear.a), 0.0, 1.0);
    return max(s.rgb - (1.0 - geometryShare) * skyClear.rgb, 0.0);
}

void main()
{
    vec3 sum = glowAt(uv + vec2(offset.x, offset.y)) + glowAt(uv + vec2(-offset.x, offset.y))
             + glowAt(uv + vec2(offset.x, -offset.y)) + glowAt(uv + vec2(-offset.x, -offset.y));
    fragColour = vec4(sum * 0.25, 1.0);
}
