/*
 * Combines a view from the light towards the origin with an orthographic box reaching half of
 * lightBoxSize to each side.
 */
#include "render/light_space.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/scene_constants.h"

glm::mat4 lightSpaceFor(const glm::vec3& light)
{
    using namespace sceneConstants;
    const float half = lightBoxSize * 0.5f;
    const glm::mat4 projection = glm::ortho(-half, half, -half, half, lightBoxNear, lightBoxFar);
    return projection * glm::lookAt(light, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}
