/*
 * Switches blending and the unit 0 sampler from draw to draw. begin records the starting state in
 * file-wide statics, forDraw calls GL only where a draw's needs differ from that record, and end
 * puts the state back.
 */
#include "render/scene_draw_state.h"

namespace sceneDrawState {

static constexpr GLuint drawBufferSlots = 8; // every GL 4.1 context has at least these
static bool blends[drawBufferSlots] = {};    // as begin found them
static bool active = false;                  // between begin and end
static bool unblended = false;               // blending switched off for an opaque draw
static GLuint materialSampler = 0;
static GLuint untexturedSampler = 0;
static GLuint boundSampler = 0;              // on unit 0

static void setBlending(bool on)
{
    // Slots that begin found unblended are skipped, so switching back on cannot enable blending
    // where it was off.
    for (GLuint i = 0; i < drawBufferSlots; ++i)
        if (blends[i]) {
            if (on)
                glEnablei(GL_BLEND, i);
            else
                glDisablei(GL_BLEND, i);
        }
}

static void bindSampler(GLuint sampler)
{
    // Holds only while nothing else binds a sampler to unit 0 between begin and end.
    if (sampler == boundSampler)
        return;
    glBindSampler(0, sampler);
    boundSampler = sampler;
}

void begin(GLuint material, GLuint untextured)
{
    for (GLuint i = 0; i < drawBufferSlots; ++i)
        blends[i] = glIsEnabledi(GL_BLEND, i);
    unblended = false;
    materialSampler = material;
    untexturedSampler = untextured;
    boundSampler = material;
    glBindSampler(0, material);
    active = true;
}

void forDraw(bool textured, bool opaque)
{
    if (!active)
        return;
    bindSampler(textured ? materialSampler : untexturedSampler);
    // Opaque, opaque, see-through makes two switches: off at the first draw, on at the third.
    if (opaque != unblended) {
        setBlending(!opaque);
        unblended = opaque;
    }
}

void end()
{
    if (unblended)
        setBlending(true);
    bindSampler(materialSampler);
    active = false;
    unblended = false;
}

} // namespace sceneDrawState
