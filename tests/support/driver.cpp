#include "tests/support/driver.h"

#include <IL/il.h>
#include <IL/ilu.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <thread>

#include "render/gl.h"
#include <GLFW/glfw3.h>

#include "app/game.h"
#include "app/race_session.h"
#include "app/keys.h"
#include "app/main_loop.h"

static std::string lastWindowSystemError;

static void rememberError(int code, const char* description)
{
    lastWindowSystemError = std::to_string(code) + ": " + description;
}

// Every driver of a process shares one hidden window and its GL context:
// opening a window and a context for each test costs more than the test.
// Made by the first driver, kept until the process ends, and brought to the
// size each driver asks for.
static GLFWwindow* sharedWindow = nullptr;

// The X server is another process, with no clock of the game's: the driver
// waits for it on the wall clock, to accept a connection or to deliver a
// window's new size. A quiet server answers within milliseconds; the room is
// for one busy with other tests' windows on a loaded machine.
static constexpr double windowSystemWaitSeconds = 30.0;

// Runs step until it says it is done or the wait for the window system is over.
static bool untilWindowSystem(const std::function<bool()>& step)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(windowSystemWaitSeconds);
    while (!step())
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    return true;
}

static GLFWwindow* openSharedWindow(int width, int height)
{
    glfwSetErrorCallback(rememberError);
    // A busy X server can refuse a connection for a moment: try again.
    const bool started = untilWindowSystem([] {
        if (glfwInit())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return false;
    });
    if (!started)
        throw std::runtime_error("the scripted driver needs a display (glfwInit failed: " + lastWindowSystemError + ")");
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(width, height, "Vondo", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        throw std::runtime_error("the scripted driver could not open a window");
    }
    return window;
}

// The window at width × height, as a new one would be: the size reached, the
// cursor shown, no callbacks of an earlier game left.
static void readyWindow(GLFWwindow* window, int width, int height)
{
    glfwSetFramebufferSizeCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, nullptr);
    glfwSetScrollCallback(window, nullptr);
    glfwSetKeyCallback(window, nullptr);
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    glfwSetWindowSize(window, width, height);
    untilWindowSystem([&] {
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        if (w == width && h == height)
            return true;
        glfwWaitEventsTimeout(0.01);
        return false;
    });
    glfwPollEvents(); // the size change is delivered now, before the game installs its callbacks
}

Driver::Driver(int width, int height) : width(width), height(height)
{
    setenv("ALSOFT_DRIVERS", "null", 0); // read once, when the first game opens its sound device
    if (sharedWindow == nullptr)
        sharedWindow = openSharedWindow(width, height);
    window = sharedWindow;
    readyWindow(window, width, height);
    input::install(this);
    resetGameState();
    windowWidth = width;
    windowHeight = height;
    startGame(window);
}

Driver::~Driver()
{
    shutdownGame();
    input::install(nullptr);
}

// The game's key callback, fetched by swapping it out and straight back in.
static void sendKey(GLFWwindow* window, int key, int action)
{
    GLFWkeyfun callback = glfwSetKeyCallback(window, nullptr);
    glfwSetKeyCallback(window, callback);
    if (callback != nullptr)
        callback(window, key, 0, action, 0);
}

void Driver::hold(int key)
{
    if (heldKeys.insert(key).second)
        sendKey(window, key, GLFW_PRESS);
}

void Driver::tap(int key, int times)
{
    for (int i = 0; i < times; ++i) {
        sendKey(window, key, GLFW_PRESS);
        sendKey(window, key, GLFW_RELEASE);
    }
}
void Driver::release(int key)
{
    if (heldKeys.erase(key) != 0)
        sendKey(window, key, GLFW_RELEASE);
}

void Driver::press(int key)
{
    hold(key);
    frame();
    release(key);
    frame();
}

void Driver::setCursor(double x, double y)
{
    cursorX = x;
    cursorY = y;
}

// The game's mouse-button callback, fetched by swapping it out and straight back in.
static void sendButton(GLFWwindow* window, int button, int action)
{
    GLFWmousebuttonfun callback = glfwSetMouseButtonCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, callback);
    if (callback != nullptr)
        callback(window, button, action, 0);
}

void Driver::click(int button)
{
    sendButton(window, button, GLFW_PRESS);
    sendButton(window, button, GLFW_RELEASE);
}

void Driver::holdButton(int button)
{
    heldButtons.insert(button);
    sendButton(window, button, GLFW_PRESS);
}

void Driver::releaseButton(int button)
{
    heldButtons.erase(button);
    sendButton(window, button, GLFW_RELEASE);
}

void Driver::scroll(double yOffset)
{
    GLFWscrollfun callback = glfwSetScrollCallback(window, nullptr);
    glfwSetScrollCallback(window, callback);
    if (callback != nullptr)
        callback(window, 0.0, yOffset);
}

void Driver::resize(int newWidth, int newHeight)
{
    glfwSetWindowSize(window, newWidth, newHeight);
    // Let the window system deliver the size change through the game's callback.
    untilWindowSystem([&] {
        glfwWaitEventsTimeout(0.01);
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        return w == newWidth && h == newHeight && windowWidth == newWidth && windowHeight == newHeight;
    });
    width = newWidth;
    height = newHeight;
}

bool Driver::frame()
{
    clock += frameTime;
    return readBack ? loopOnce(window, [this] { readWindow(); }) : loopOnce(window);
}

bool Driver::frames(int count)
{
    for (int i = 0; i < count; ++i)
        if (!frame())
            return false;
    return true;
}

bool Driver::throughCountdown()
{
    while (GameMode == Race && raceSession.race.countdown > 0.0f)
        if (!frame())
            return false;
    return true;
}

std::vector<uint8_t> Driver::pixels() const { return lastFrame; }

void Driver::readWindow()
{
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    width = w;
    height = h;
    lastFrame.assign(static_cast<size_t>(w) * h * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, lastFrame.data());
}

uint32_t Driver::pixel(int x, int y) const
{
    const size_t row = static_cast<size_t>(height - 1 - y);
    const size_t at = (row * width + x) * 4;
    return (uint32_t(lastFrame[at]) << 24) | (uint32_t(lastFrame[at + 1]) << 16) | (uint32_t(lastFrame[at + 2]) << 8) |
           uint32_t(lastFrame[at + 3]);
}

void Driver::savePng(const std::string& path) const { savePng(path, lastFrame, width, height); }

void Driver::savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)
{
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    // GL rows run bottom-up, which is the image library's default origin.
    ilTexImage(width, height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, const_cast<uint8_t*>(rgba.data()));
    ilEnable(IL_FILE_OVERWRITE);
    ilSave(IL_PNG, path.c_str());
    ilDeleteImages(1, &image);
}

bool Driver::keyDown(GLFWwindow*, int key) { return heldKeys.count(key) != 0; }
bool Driver::mouseButtonDown(GLFWwindow*, int button) { return heldButtons.count(button) != 0; }

void Driver::cursorPosition(GLFWwindow*, double& x, double& y)
{
    x = cursorX;
    y = cursorY;
}

double Driver::time() { return clock; }
input::PadState Driver::gamepad() { return pad; }
