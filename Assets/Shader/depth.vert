#version 410 core
#extension GL_ARB_explicit_uniform_location : require
// Shadow pass: casters seen from the light.

layout(location = 0) in vec3 position;

layout(location = 4) uniform mat4 model;
uniform mat4 lightSpaceMatrix;

void main()
{
    gl_Position = lightSpaceMatrix * model * vec4(position, 1.0);
}
