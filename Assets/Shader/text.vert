#version 410 core
#extension GL_ARB_explicit_uniform_location : require
// HUD glyphs and rectangles in window pixels (origin bottom-left).

layout(location = 0) in vec4 vertex; // x, y in pixels; u, v

layout(location = 50) uniform mat4 projection;

out vec2 uv;

void main()
{
    uv = vertex.zw;
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
}
