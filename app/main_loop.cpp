#include "app/main_loop.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "render/gl.h"
#include <GLFW/glfw3.h>

#include "app/autosave.h"
#include "app/command_line.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/input_router.h"
#include "app/track_browser.h"
#include "platform/data_folders.h"
#include "app/player_settings.h"
#include "platform/fatal.h"
#include "platform/input.h"
#include "track/track.h"

static double previousFrameTime = 0.0; // seconds on the window system's clock

// SIGTERM, SIGINT or SIGHUP received: the loop ends at the next frame.
static volatile std::sig_atomic_t receivedSignal = 0;

static void onTerminationSignal(int signal) { receivedSignal = signal; }

void catchTerminationSignals()
{
    receivedSignal = 0;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, onTerminationSignal);
}

void releaseTerminationSignals()
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    receivedSignal = 0;
}

int keepEditsAfterSignal()
{
    const int signal = receivedSignal;
    if (signal != 0) {
        std::string cause;
        autosaveLevel(cause);
    }
    return signal;
}

// The largest window side we ask for, in pixels. Beyond it the window library
// and the X libraries abort or crash instead of failing, and no GL driver
// makes render targets that large.
static constexpr int32_t maxWindowSide = 16384;

// The window library's last complaint, for the message when no window opens.
static std::string lastWindowError;

static void rememberWindowError(int, const char* description) { lastWindowError = description ? description : ""; }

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

bool loopOnce(GLFWwindow* window, const std::function<void()>& beforeSwap)
{
    if (receivedSignal != 0)
        return false;
    // Closing the window asks to quit as Escape does.
    if (glfwWindowShouldClose(window) && !quitAllowed())
        glfwSetWindowShouldClose(window, GLFW_FALSE);
    if (glfwWindowShouldClose(window))
        return false;
    return runFrame(window, beforeSwap);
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

    timeScale = keys.slowMotion ? slowMotionFactor : 1.0f;
    frameTime *= timeScale;

    updateGame(frameTime);
    drawFrame();
    updateWindowTitle(window);
    if (beforeSwap)
        beforeSwap();
    glfwSwapBuffers(window);
    return !(keys.quit && quitAllowed());
}

int runGame(int argc, const char* const* argv)
{
    // Console lines reach a pipe or a file as they are written, as on a terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const CommandLine line = readCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::cerr << line.error << std::endl;
        return 1;
    }
    if (line.help || line.version) {
        std::cout << (line.help ? helpText() : versionText() + "\n") << std::flush;
        return 0;
    }
    locateGameFolders();
    startupLevelPath = line.track;
    if (!glfwInit())
        fatalExit(std::cout, "Failed to init glfw");

    std::vector<const char*> sizeArguments = {argc > 0 ? argv[0] : "vondo"};
    for (const std::string& size : line.sizes)
        sizeArguments.push_back(size.c_str());
    LaunchOptions options;
    switch (parseArguments(static_cast<int>(sizeArguments.size()), sizeArguments.data(), options)) {
    case ArgumentError::Integer: fatalExit(std::cerr, "Could not parse command-line-argument as integer");
    case ArgumentError::Bool: fatalExit(std::cerr, "Could not parse third command-line-argument as bool");
    case ArgumentError::None: break;
    }
    // Without a size on the command line the window is the one the settings keep.
    readPlayerSettings();
    if (line.qualityGiven)
        graphicsQuality = line.quality;
    if (line.sizes.size() < 2)
        options = {windowSetting.width, windowSetting.height, windowSetting.fullScreen};
    else
        windowSetting = {options.fullScreen, options.width, options.height};
    windowWidth = options.width;
    windowHeight = options.height;

    glfwSetErrorCallback(rememberWindowError);
    GLFWwindow* window = nullptr;
    if (windowSizeCanOpen(options))
        window = openWindow(options);
    else
        lastWindowError = std::to_string(options.width) + " x " + std::to_string(options.height) +
                          " is not a window size from 1 to " + std::to_string(maxWindowSide);
    if (window == nullptr) {
        glfwTerminate();
        std::cerr << "Failed to open window: " << (lastWindowError.empty() ? "no reason given" : lastWindowError)
                  << std::endl;
        fatalExit(std::cout, "Failed to open window");
    }

    startGame(window);
    if (line.browse)
        openTrackBrowser();
    catchTerminationSignals();
    while (loopOnce(window)) {
    }

    // Told to end from outside: the edits are kept if they can be, and the
    // game ends as the signal would have ended it.
    const int signal = keepEditsAfterSignal();
    shutdownGame();
    glfwTerminate();
    if (signal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return 0;
}
