#include "platform/input.h"

#include <array>

#include <GLFW/glfw3.h>

namespace input {

static Source* installed = nullptr;

// The keyboard as read by the last pollEvents.
static GLFWwindow* polledWindow = nullptr;
static std::array<bool, GLFW_KEY_LAST + 1> polledKeys{};

void install(Source* source) { installed = source; }

void pollEvents(GLFWwindow* window)
{
    glfwPollEvents();
    polledWindow = window;
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key)
        polledKeys[key] = glfwGetKey(window, key) == GLFW_PRESS;
}

bool keyDown(GLFWwindow* window, int key)
{
    if (installed)
        return installed->keyDown(window, key);
    if (window == polledWindow && key >= GLFW_KEY_SPACE && key <= GLFW_KEY_LAST)
        return polledKeys[key];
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

bool pressedOnce(bool down, bool& latch)
{
    const bool first = down && !latch;
    latch = down;
    return first;
}

} // namespace input
