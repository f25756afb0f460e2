#pragma once
// Program entry: the command line, the window, the frame loop.
#include <cstdint>
#include <functional>
#include <string>

struct GLFWwindow;

struct LaunchOptions {
    int32_t width = 1280;
    int32_t height = 768;
    bool fullScreen = false;
};

enum class ArgumentError { None, Integer, Bool };

// Reads up to three arguments (width, height, full-screen 0 or 1) by formatted
// stream extraction. argv[0] is the program name.
ArgumentError parseArguments(int argc, const char* const* argv, LaunchOptions& options);

// Runs the whole game; returns the exit status (fatal errors exit directly).
// A width or height outside 1 to 16384 pixels ends it like a window that
// cannot be opened, before the window library is asked. Standard output is
// line-buffered, so console lines reach a pipe or a file as they are written.
// Unsaved edits are written to the autosave level when the loop ends.
int runGame(int argc, const char* const* argv);

// Start-up steps after the window exists: GL entry points, setupGame, clock,
// Editor mode. Ends the process if GLEW fails.
void startGame(GLFWwindow* window);

// One pass of the frame loop: clear, clock, poll, keys, update, render, swap.
// beforeSwap, when given, runs after the frame is drawn and before the swap
// (the scripted driver reads the pixels there). Returns false when Escape was
// down, i.e. the loop must end after this frame.
bool runFrame(GLFWwindow* window, const std::function<void()>& beforeSwap = {});
