#pragma once
// The one place that makes and deletes each kind of GL name (textures,
// buffers, vertex arrays, framebuffers, renderbuffers, samplers; programs and
// shader stages belong to render/shader.h). A delete takes the name by
// reference, does nothing for 0 and leaves 0 behind, so releasing a
// moved-from or never-made holder is safe. Every call needs the GL context.
#include "render/gl.h"

namespace glNames {

GLuint makeTexture();
void deleteTexture(GLuint& name);
GLuint makeBuffer();
void deleteBuffer(GLuint& name);
GLuint makeVertexArray();
void deleteVertexArray(GLuint& name);
GLuint makeFramebuffer();
void deleteFramebuffer(GLuint& name);
GLuint makeRenderbuffer();
void deleteRenderbuffer(GLuint& name);
GLuint makeSampler();
void deleteSampler(GLuint& name);

} // namespace glNames
