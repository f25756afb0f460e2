// The game's icon: the orange cart with its salmon maki, seen from the
// front and above, drawn by the game's own renderer (scripted driver, hidden
// window). Usage: render_icon out.png  (from the folder holding Assets/)
#include <iostream>

#include <glm/gtc/matrix_transform.hpp>

#include "app/frame_plan.h"
#include "app/game.h"
#include "app/thumbnails.h"
#include "render/model.h"
#include "render/renderer.h"
#include "render/scene_constants.h"
#include "tests/support/driver.h"

static constexpr int iconSize = 256; // pixels

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: render_icon out.png" << std::endl;
        return 2;
    }
    Driver driver(iconSize, iconSize);
    FrameInput frame;
    frame.plan = planFrame(CarSelection, 0, MipmapMode::Linear, objects.renderer->capabilities);
    frame.plan.plainWay = true;
    frame.plan.bloom = false;
    frame.width = iconSize;
    frame.height = iconSize;
    const glm::vec3 eye(2.3f, 2.1f, 2.9f); // metres; the cart's nose points to +z
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(0.0f, 0.35f, 0.1f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 projection =
        glm::perspective(0.62f, 1.0f, sceneConstants::nearPlane, sceneConstants::farPlane);
    frame.camera = {projection * view, eye};

    const size_t cartStart = frame.scene.items.size();
    objects.cartModels[0].appendItems(glm::mat4(1.0f), frame.scene);
    for (size_t i = cartStart; i < frame.scene.items.size(); ++i)
        if (frame.scene.items[i].mesh && frame.scene.items[i].mesh->name == "chassis")
            frame.scene.items[i].colour = glm::vec4(1.0f, 0.4f, 0.1f, 1.0f); // the cart's orange
    objects.sushiModels[0].appendItems(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.25f, 0.0f)), frame.overScene);
    frame.casters.still = frame.scene.items;

    std::vector<uint8_t> pixels = objects.renderer->drawOffscreen(frame);
    std::string cause;
    if (!writePicture(argv[1], pixels, iconSize, iconSize, cause)) {
        std::cerr << "render_icon: " << cause << std::endl;
        return 1;
    }
    return 0;
}
