#include "platform/input.h"

#include <GLFW/glfw3.h>

namespace input {

static Source* installed = nullptr;

void install(Source* source) { installed = source; }

bool keyDown(GLFWwindow* window, int key)
{
    if (installed)
        return installed->keyDown(window, key);
    return glfwGetKey(window, key) == GLFW_PRESS;
}

bool mouseButtonDown(GLFWwindow* window, int button)
{
    if (installed)
        return installed->mouseButtonDown(window, button);
    return glfwGetMouseButton(window, button) == GLFW_PRESS;
}

void cursorPosition(GLFWwindow* window, double& x, double& y)
{
    if (installed)
        return installed->cursorPosition(window, x, y);
    glfwGetCursorPos(window, &x, &y);
}

double time()
{
    if (installed)
        return installed->time();
    return glfwGetTime();
}

} // namespace input
