#pragma once
// Static vertex data shared by meshes, the ground and the screen quad.
#include "render/gl.h"

// A new buffer on target holding bytes of data (GL_STATIC_DRAW); target is left unbound.
GLuint makeStaticBuffer(GLenum target, const void* data, GLsizeiptr bytes);

// Binds buffer as the array buffer and points attribute location at tightly
// packed, unnormalised floats, components per vertex. The array buffer stays bound.
void enableFloatAttribute(GLuint location, GLuint buffer, GLint components);
