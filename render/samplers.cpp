/*
 * Builds six GL sampler objects, one for each pairing of two filters with three mipmap modes, and
 * picks one by flag and mode. The lookups only read the stored handles, so create has to run
 * before them; a handle still 0 would bind no sampler.
 */
#include "render/samplers.h"

#include <initializer_list>

#include "render/gl_names.h"

static GLuint makeSampler(GLint minFilter, GLint magFilter)
{
    const GLuint sampler = glNames::makeSampler();
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magFilter);
    return sampler;
}

Samplers::~Samplers() { release(); }

void Samplers::create()
{
    // A repeated create would otherwise overwrite the earlier handles and leak their samplers.
    release();
    samplerLinear = makeSampler(GL_LINEAR, GL_LINEAR);
    samplerNearest = makeSampler(GL_NEAREST, GL_NEAREST);
    // Magnification takes no mipmap filter in GL, so the second argument stays plain.
    samplerNearestMipNearest = makeSampler(GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST);
    samplerLinearMipNearest = makeSampler(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR);
    samplerNearestMipLinear = makeSampler(GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST);
    samplerLinearMipLinear = makeSampler(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
}

void Samplers::release()
{
    for (GLuint* sampler : {&samplerLinear, &samplerNearest, &samplerNearestMipNearest, &samplerLinearMipNearest,
                            &samplerNearestMipLinear, &samplerLinearMipLinear})
        glNames::deleteSampler(*sampler);
}

GLuint Samplers::material(bool nearest, MipmapMode mipmaps) const
{
    switch (mipmaps) {
    case MipmapMode::None: return nearest ? samplerNearest : samplerLinear;
    case MipmapMode::Nearest: return nearest ? samplerNearestMipNearest : samplerLinearMipNearest;
    // Linear leaves by break, so the return below also ends the function for values outside the
    // enum.
    case MipmapMode::Linear: break;
    }
    return nearest ? samplerNearestMipLinear : samplerLinearMipLinear;
}
