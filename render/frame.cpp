#include "render/frame.h"

#include "render/gl.h"

void renderFrame()
{
    // The passes join here as the renderer lands; until then the frame is the
    // window cleared to the sky colour by the frame loop.
}
