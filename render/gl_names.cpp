/*
 * Wraps GL's generate and delete calls, which work on arrays of names, so that callers handle one
 * name at a time. Each make function returns the fresh name, and the caller must keep it until the
 * matching delete. Each delete function resets the caller's own variable, so a repeated call on
 * that variable does nothing.
 */
#include "render/gl_names.h"

namespace glNames {

GLuint makeTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

void deleteTexture(GLuint& name)
{
    if (name != 0)
        glDeleteTextures(1, &name);
    // Other copies of the name keep their old value, so only one holder should delete it.
    name = 0;
}

GLuint makeBuffer()
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    return name;
}

void deleteBuffer(GLuint& name)
{
    if (name != 0)
        glDeleteBuffers(1, &name);
    name = 0;
}

GLuint makeVertexArray()
{
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return name;
}

void deleteVertexArray(GLuint& name)
{
    if (name != 0)
        glDeleteVertexArrays(1, &name);
    name = 0;
}

GLuint makeFramebuffer()
{
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return name;
}

void deleteFramebuffer(GLuint& name)
{
    if (name != 0)
        glDeleteFramebuffers(1, &name);
    name = 0;
}

GLuint makeRenderbuffer()
{
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return name;
}

void deleteRenderbuffer(GLuint& name)
{
    if (name != 0)
        glDeleteRenderbuffers(1, &name);
    name = 0;
}

GLuint makeSampler()
{
    GLuint name = 0;
    glGenSamplers(1, &name);
    return name;
}

void deleteSampler(GLuint& name)
{
    if (name != 0)
        glDeleteSamplers(1, &name);
    name = 0;
}

} // namespace glNames
