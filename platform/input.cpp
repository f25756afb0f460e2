/*
 * Answers what the keyboard, mouse, cursor, clock and gamepad are doing, from an installed Source
 * or else from GLFW. pollEvents, once a frame, is the turning point: key callbacks add to the
 * pending counts while it runs, then it moves them to the polled ones and refreshes the pad and
 * key snapshots that the getters return. Press counts and the last key come from the callback even
 * with a Source installed.
 */
#include "platform/input.h"

#include <array>
#include <iostream>

#include <GLFW/glfw3.h>

namespace input {

// Not owned: it has to outlive its installation, or be replaced with null first.
static Source* installed = nullptr;

// The keyboard as read by the last pollEvents.
static GLFWwindow* polledWindow = nullptr;
static std::array<bool, GLFW_KEY_LAST + 1> polledKeys{};
// Presses since the last poll, and those the last poll delivered.
static std::array<int, GLFW_KEY_LAST + 1> pendingPresses{};
static std::array<int, GLFW_KEY_LAST + 1> polledPresses{};
static int pendingLastKey = -1;
static int polledLastKey = -1;
// The gamepad at the last poll and at the one before.
static PadState polledPad;
static PadState previousPad;

void install(Source* source) { installed = source; }

// The first joystick that the window system's mappings know as a gamepad.
static PadState readGamepad()
{
    if (installed)
        return installed->gamepad();
    PadState pad;
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
        GLFWgamepadstate state;
        if (!glfwJoystickIsGamepad(joystick) || !glfwGetGamepadState(joystick, &state))
            continue;
        pad.connected = true;
        const char* name = glfwGetGamepadName(joystick);
        pad.name = name ? name : "gamepad";
        for (size_t axis = 0; axis < pad.axes.size(); ++axis)
            pad.axes[axis] = state.axes[axis];
        for (size_t button = 0; button < pad.buttons.size(); ++button)
            pad.buttons[button] = state.buttons[button] == GLFW_PRESS;
        break;
    }
    return pad;
}

static void readGamepadForFrame()
{
    // Saved before the new reading, because a button press is found by comparing the two states.
    previousPad = polledPad;
    polledPad = readGamepad();
    if (polledPad.connected == previousPad.connected && polledPad.name == previousPad.name)
        return;
    if (previousPad.connected)
        std::cout << "Gamepad disconnected: " << previousPad.name << std::endl;
    if (polledPad.connected)
        std::cout << "Gamepad connected: " << polledPad.name << std::endl;
}

int lastKeyPress() { return polledLastKey; }
const PadState& gamepad() { return polledPad; }
const PadState& previousGamepad() { return previousPad; }

void pollEvents(GLFWwindow* window)
{
    glfwPollEvents();
    // Taken after glfwPollEvents, whose callbacks have just filled the pending counts; clearing
    // them makes each press count in one frame only. Two quick taps give 2 here and 0 at the next
    // poll.
    polledPresses = pendingPresses;
    pendingPresses.fill(0);
    polledLastKey = pendingLastKey;
    pendingLastKey = -1;
    readGamepadForFrame();
    polledWindow = window;
    // GLFW_KEY_SPACE is the lowest key code GLFW accepts; smaller indices stay false.
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key)
        polledKeys[key] = glfwGetKey(window, key) == GLFW_PRESS;
}

bool keyDown(GLFWwindow* window, int key)
{
    if (installed)
        return installed->keyDown(window, key);
    // Another window, or a code out of range, is asked of GLFW directly.
    if (window == polledWindow && key >= GLFW_KEY_SPACE && key <= GLFW_KEY_LAST)
        return polledKeys[key];
    return glfwGetKey(window, key) == GLFW_PRESS;
}

int presses(int key) { return key >= 0 && key <= GLFW_KEY_LAST ? polledPresses[key] : 0; }

void keyEvent(int key, int action)
{
    // GLFW reports unknown keys as -1, which must not reach the arrays.
    if (action == GLFW_PRESS && key >= 0 && key <= GLFW_KEY_LAST) {
        pendingPresses[key] += 1;
        pendingLastKey = key;
    }
}

void installKeyCallback(GLFWwindow* window)
{
    pendingPresses.fill(0);
    polledPresses.fill(0);
    pendingLastKey = polledLastKey = -1;
    // With the pad forgotten, a connected one is announced again at the next poll.
    polledPad = previousPad = PadState{};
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

} // namespace input
