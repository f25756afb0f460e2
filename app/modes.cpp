#include "app/modes.h"

#include <GLFW/glfw3.h>

#include "app/race_session.h"
#include "app/shell.h"
#include "overlay/hud.h"
#include "scene/camera.h"
#include "scene/car_select_camera.h"
#include "track/track.h"

// The HUD's three colour sliders: the paint of the cart on the car-selection
// screen, and the composite's colour divisor elsewhere.
static void setSliderColour(float red, float green, float blue)
{
    objects.hud->redSlider->value = red;
    objects.hud->greenSlider->value = green;
    objects.hud->blueSlider->value = blue;
}

void enterCarSelection()
{
    GameMode = CarSelection;
    setSliderColour(0.9f, 0.7f, 0.1f); // the cart's suggested paint
    currentCamera = objects.carSelectCamera.get();
}

void startRace(GLFWwindow* window)
{
    currentCamera = objects.carCamera.get();
    objects.track->editorActive = false;
    GameMode = Race;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    setSliderColour(1.0f, 1.0f, 1.0f);
    beginRace();
}

void endRace(GLFWwindow* window)
{
    currentCamera = objects.overviewCamera.get();
    objects.track->editorActive = true;
    GameMode = Editor;
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    finishRace();
    setSliderColour(1.0f, 1.0f, 1.0f);
}
