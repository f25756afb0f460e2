#include "platform/input.h"

#include <array>

#include <GLFW/glfw3.h>

namespace input {

static Source* installed = nullptr;

// The keyboard as read by the last pollEvents.
static GLFWwindow* polledWindow = nullptr;
static std::array<bool, GLFW_KEY_LAST + 1> polledKeys{};
// Presses since the last poll, and those the last poll delivered.
static std::array<int, GLFW_KEY_LAST + 1> pendingPresses{};
static std::array<int, GLFW_KEY_LAST + 1> polledPresses{};

void install(Source* source) { installed = source; }

void pollEvents(GLFWwindow* window)
{
    glfwPollEvents();
    polledPresses = pendingPresses;
    pendingPresses.fill(0);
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

int presses(int key) { return key >= 0 && key <= GLFW_KEY_LAST ? polledPresses[key] : 0; }

void keyEvent(int key, int action)
{
    if (action == GLFW_PRESS && key >= 0 && key <= GLFW_KEY_LAST)
        pendingPresses[key] += 1;
}

void installKeyCallback(GLFWwindow* window)
{
    pendingPresses.fill(0);
    polledPresses.fill(0);
    glfwSetKeyCallback(window, [](GLFWwindow*, int key, int, int action, int) { keyEvent(key, action); });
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
