#version 410 core
#extension GL_ARB_explicit_uniform_location : require
// HUD: solid rectangles, or glyphs whose red channel is their coverage.

in vec2 uv;

layout(location = 21) uniform vec4 colour;
layout(location = 41) uniform float rectangleMode; // 1 for rectangles, 0 for glyphs
uniform sampler2D glyph;                           // unit 0

out vec4 fragColour;

void main()
{
    float coverage = rectangleMode > 0.5 ? 1.0 : texture(glyph, uv).r;
    fragColour = vec4(colour.rgb, colour.a * coverage);
}
