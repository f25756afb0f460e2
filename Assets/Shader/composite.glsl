// The composite's arithmetic, shared by every composite program: the scene
// plus its bloom, divided per channel by the colour divisor.
const float bloomStrength = 1.6;

// Bloom adds light without pushing what is already bright past white.
vec3 withBloom(vec3 scene, vec3 bloomRead)
{
    vec3 bloom = bloomRead * bloomStrength;
    return scene + bloom * (1.0 - scene * 0.5);
}

vec4 divided(vec3 colour, vec3 divisor)
{
    return vec4(colour / divisor, 1.0);
}
