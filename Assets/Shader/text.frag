#version 410 core
#extension GL_ARB_explicit_uniform_location : require
// HUD: solid rectangles, pictures, or glyphs whose red channel is their coverage, each
// glyph over a thin dark outline so that the text reads on any background.

in vec2 uv;

layout(location = 21) uniform vec4 colour;
layout(location = 41) uniform float rectangleMode; // 1 for rectangles, 0 for glyphs, 2 for pictures
layout(location = 42) uniform float outlineReach;  // glyph texels; 0 for none
uniform sampler2D glyph;                           // unit 0; a picture's colours in picture mode

out vec4 fragColour;

const vec4 outlineColour = vec4(0.0, 0.0, 0.0, 0.75);

// Coverage at a point of the glyph; none outside its bitmap (the quad reaches past it).
float ink(vec2 at)
{
    bool inside = all(greaterThanEqual(at, vec2(0.0))) && all(lessThanEqual(at, vec2(1.0)));
    return inside ? texture(glyph, at).r : 0.0;
}

void main()
{
    if (rectangleMode > 1.5) {
        fragColour = texture(glyph, uv) * colour;
        return;
    }
    if (rectangleMode > 0.5) {
        fragColour = colour;
        return;
    }
    float coverage = ink(uv);
    vec2 reach = outlineReach / vec2(textureSize(glyph, 0));
    float outline = 0.0;
    if (outlineReach > 0.0)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                outline = max(outline, ink(uv + vec2(dx, dy) * reach));
    // The glyph laid over its outline.
    float under = outline * outlineColour.a * (1.0 - coverage);
    float alpha = coverage + under;
    vec3 rgb = alpha > 0.0 ? (colour.rgb * coverage + outlineColour.rgb * under) / alpha : colour.rgb;
    fragColour = vec4(rgb, colour.a * alpha);
}
