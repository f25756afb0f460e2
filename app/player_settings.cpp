/*
 * Keeps the sound and window settings as globals and moves all the settings between the file and
 * the places the game uses them: these globals, graphicsQuality and the key table. Reading also
 * fills settingsFile and saving hands it back, so a save starts from the document that was read.
 * Putting the window setting into effect is a separate call.
 */
#include "app/player_settings.h"

#include <iostream>

#include <GLFW/glfw3.h>

#include "app/frame_plan.h"

WindowSetting windowSetting;
SoundSetting soundSetting;

static bool settingsRead = false;
static SettingsFile settingsFile; // the file as read: its one owner and writer

void resetPlayerSettings()
{
    windowSetting = WindowSetting{};
    soundSetting = SoundSetting{};
    graphicsQuality = Quality::High;
    settingsRead = false;
    settingsFile = SettingsFile{};
}

void readPlayerSettings()
{
    if (settingsRead)
        return;
    // Set before the load, so a file that fails to read is not tried again.
    settingsRead = true;
    const PlayerSettings settings = loadPlayerSettings(settingsPath(), settingsFile);
    soundSetting = settings.sound;
    graphicsQuality = settings.quality;
    windowSetting = settings.window;
    if (!applyKeyChoices(settings.keys))
        std::cerr << "Warning: the settings file " << settingsPath()
                  << " binds one key to two actions of one mode: playing with the default keys" << std::endl;
}

void savePlayerSettings()
{
    const PlayerSettings settings{soundSetting, graphicsQuality, windowSetting, keyChoicesOfTable()};
    saveAllSettings(settingsPath(), settings, settingsFile);
}

void applyWindowSetting(GLFWwindow* window)
{
    if (windowSetting.fullScreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        if (monitor)
            glfwSetWindowMonitor(window, monitor, 0, 0, windowSetting.width, windowSetting.height, 60);
        return;
    }
    // A monitor here means the window is full screen now; otherwise it keeps its place and changes
    // size alone.
    if (glfwGetWindowMonitor(window))
        glfwSetWindowMonitor(window, nullptr, 80, 80, windowSetting.width, windowSetting.height, GLFW_DONT_CARE);
    else
        glfwSetWindowSize(window, windowSetting.width, windowSetting.height);
}
