#version 410 core
// Full-screen pass: the unit square (x, y, u, v) stretched over the viewport.

layout(location = 0) in vec4 vertex;

out vec2 uv;

void main()
{
    uv = vertex.zw;
    gl_Position = vec4(vertex.xy * 2.0 - 1.0, 0.0, 1.0);
}
