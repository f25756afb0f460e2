/*
 * Creates static buffers and connects them to vertex attributes.
 */
#include "render/gl_buffer.h"

#include "render/gl_names.h"

GLuint makeStaticBuffer(GLenum target, const void* data, GLsizeiptr bytes)
{
    const GLuint buffer = glNames::makeBuffer();
    glBindBuffer(target, buffer);
    glBufferData(target, bytes, data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return buffer;
}

void enableFloatAttribute(GLuint location, GLuint buffer, GLint components)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(location);
    // The attribute records whichever array buffer is bound now, so the bind must come first;
    // nullptr means offset 0.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}
