/*
 * Draws each entry in list order, uploading its matrix to the current program first; an empty list
 * changes no GL state.
 */
#include "render/depth_draw.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/shader_locations.h"

void drawDepthDraws(const std::vector<DepthDraw>& draws)
{
    for (const DepthDraw& draw : draws) {
        glUniformMatrix4fv(uniform::model, 1, GL_FALSE, glm::value_ptr(draw.model));
        glBindVertexArray(draw.vertexArray);
        glDrawElements(GL_TRIANGLES, draw.indexCount, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }
}
