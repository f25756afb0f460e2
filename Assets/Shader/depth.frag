#version 410 core
// Shadow pass: only depth is written.

void main()
{
}
