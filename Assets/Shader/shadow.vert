#version 410 core
#extension GL_ARB_explicit_uniform_location : require
// Scene pass: world position, normal and light-space position per vertex.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord; // bound only for textured models; (0, 0) otherwise

layout(location = 0) uniform mat4 viewProjection;
layout(location = 4) uniform mat4 model;
layout(location = 8) uniform mat3 normalMatrix;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;

void main()
{
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalMatrix * normal;
    uv = texCoord;
    gl_Position = viewProjection * world;
}
