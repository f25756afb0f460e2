#include "app/main_loop.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "render/gl.h"
#include <GLFW/glfw3.h>

#include "app/autosave.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/input_router.h"
#include "platform/fatal.h"
#include "platform/input.h"

static double previousFrameTime = 0.0; // seconds on the window system's clock

// The largest window side we ask for, in pixels. Beyond it the window library
// and the X libraries abort or crash instead of failing, and no GL driver
// makes render targets that large.
static constexpr int32_t maxWindowSide = 16384;

static bool windowSizeCanOpen(const LaunchOptions& options)
{
    return options.width >= 1 && options.height >= 1 && options.width <= maxWindowSide &&
           options.height <= maxWindowSide;
}

static bool readInteger(const char* text, int32_t& value)
{
    std::istringstream stream(text);
    stream >> value;
    return !stream.fail();
}

static bool readBool(const char* text, bool& value)
{
    std::istringstream stream(text);
    stream >> value; // numeric form: only 0 and 1 are accepted
    return !stream.fail();
}

ArgumentError parseArguments(int argc, const char* const* argv, LaunchOptions& options)
{
    options = LaunchOptions{};
    if (argc < 3)
        return ArgumentError::None;
    if (!readInteger(argv[1], options.width) || !readInteger(argv[2], options.height))
        return ArgumentError::Integer;
    if (argc >= 4 && !readBool(argv[3], options.fullScreen))
        return ArgumentError::Bool;
    return ArgumentError::None;
}

static GLFWwindow* openWindow(const LaunchOptions& options)
{
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWmonitor* monitor = nullptr;
    if (options.fullScreen) {
        monitor = glfwGetPrimaryMonitor();
        glfwWindowHint(GLFW_REFRESH_RATE, 60);
    }
    return glfwCreateWindow(options.width, options.height, "Vondo", monitor, nullptr);
}

void startGame(GLFWwindow* window)
{
    glfwMakeContextCurrent(window);
    // A key tapped between two frames still counts once.
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        glfwTerminate();
        fatalExit(std::cout, "Failed to initialize glew");
    }
    setupGame(window);
    installInputCallbacks(window);
    previousFrameTime = input::time();
    GameMode = Editor;
}

bool runFrame(GLFWwindow* window, const std::function<void()>& beforeSwap)
{
    // No clear here: the frame's composite clears the window before it covers it.
    const double now = input::time();
    float frameTime = static_cast<float>(now - previousFrameTime);
    previousFrameTime = now;

    input::pollEvents(window);
    const FrameKeys keys = routeInput(window);

    // The width follows the window every frame; the height changes only
    // through the resize callback, which also rebuilds the targets for it.
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    windowWidth = width;

    if (keys.slowMotion)
        frameTime *= 0.3f;

    updateGame(frameTime);
    drawFrame();
    if (beforeSwap)
        beforeSwap();
    glfwSwapBuffers(window);
    return !keys.quit;
}

int runGame(int argc, const char* const* argv)
{
    // Console lines reach a pipe or a file as they are written, as on a terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!glfwInit())
        fatalExit(std::cout, "Failed to init glfw");

    LaunchOptions options;
    switch (parseArguments(argc, argv, options)) {
    case ArgumentError::Integer: fatalExit(std::cerr, "Could not parse command-line-argument as integer");
    case ArgumentError::Bool: fatalExit(std::cerr, "Could not parse third command-line-argument as bool");
    case ArgumentError::None: break;
    }
    windowWidth = options.width;
    windowHeight = options.height;

    GLFWwindow* window = windowSizeCanOpen(options) ? openWindow(options) : nullptr;
    if (window == nullptr) {
        glfwTerminate();
        fatalExit(std::cout, "Failed to open window");
    }

    startGame(window);
    while (!glfwWindowShouldClose(window)) {
        if (!runFrame(window))
            break;
    }

    autosaveLevel();
    shutdownGame();
    glfwTerminate();
    return 0;
}
