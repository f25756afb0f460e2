/*
 * Builds an offscreen render target and releases it again. The constructor makes and binds the
 * framebuffer, allocates its colour textures, attaches them in index order and lists them as draw
 * buffers, then adds depth and stencil storage. The completeness check comes last because it
 * judges all the attachments together.
 */
#include "render/framebuffer.h"

#include <iostream>

#include "platform/fatal.h"
#include "render/gl_names.h"

static GLuint makeColourTexture(int width, int height)
{
    const GLuint texture = glNames::makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer reserves storage without uploading pixels, so the contents are undefined
    // until something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with only level 0 allocated, the texture
    // would be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

Framebuffer::Framebuffer(float width, float height, int colourTextureCount) : width(width), height(height)
{
    framebuffer = glNames::makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    for (int i = 0; i < colourTextureCount; ++i)
        colourTextures.push_back(makeColourTexture(texelWidth(), texelHeight()));
    glBindTexture(GL_TEXTURE_2D, 0);

    std::vector<GLenum> drawBuffers;
    for (int i = 0; i < colourTextureCount; ++i) {
        GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, colourTextures[i], 0);
        drawBuffers.push_back(attachment);
    }
    // A new framebuffer object draws to attachment 0 alone. With two textures the list is
    // attachments 0 and 1, so fragment output 1 reaches colourTextures[1].
    glDrawBuffers(colourTextureCount, drawBuffers.data());

    depthRenderbuffer = glNames::makeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
    // 24-bit depth, as the plain depth format gives here, and a stencil beside it.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texelWidth(), texelHeight());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);

    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        fatalExit(std::cerr, "Failed to create framebuffer");
    std::cout << "Created framebuffer successfully" << std::endl;
}

Framebuffer::~Framebuffer()
{
    glNames::deleteFramebuffer(framebuffer);
    glNames::deleteRenderbuffer(depthRenderbuffer);
    for (GLuint& texture : colourTextures)
        glNames::deleteTexture(texture);
}
