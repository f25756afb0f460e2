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
// The command line is read first (app/command_line.h): --help and --version
// print and return 0, a bad option prints one line and returns 1, both
// before any window; then the game's folders are found
// (platform/data_folders.h), and --track and --browse take effect.
// A width or height outside 1 to 16384 pixels ends it like a window that
// cannot be opened, before the window library is asked. Standard output is
// line-buffered, so console lines reach a pipe or a file as they are written.
// Escape or closing the window ends it once unsaved edits are in the
// autosave level (app/autosave.h); SIGTERM, SIGINT and SIGHUP write it too,
// then end the game as the signal would.
int runGame(int argc, const char* const* argv);

// Start-up steps after the window exists: GL entry points, setupGame, clock,
// Editor mode. Ends the process if GLEW fails.
void startGame(GLFWwindow* window);

// One pass of the frame loop: clear, clock, poll, keys, update, render, swap.
// beforeSwap, when given, runs after the frame is drawn and before the swap
// (the scripted driver reads the pixels there). Returns false when Escape was
// pressed and the game may end (quitAllowed), i.e. the loop must end after
// this frame.
bool runFrame(GLFWwindow* window, const std::function<void()>& beforeSwap = {});

// One pass of the game's loop: false once a termination signal has arrived,
// or the window was closed and the game may end (closing asks to quit as
// Escape does: quitAllowed); otherwise runFrame.
bool loopOnce(GLFWwindow* window, const std::function<void()>& beforeSwap = {});

// SIGTERM, SIGINT and SIGHUP end the loop at its next pass instead of the
// process at once; release puts their default actions back.
void catchTerminationSignals();
void releaseTerminationSignals();
// After the loop: when a termination signal ended it, unsaved edits go to the
// autosave (a failure is printed). Returns that signal, or 0.
int keepEditsAfterSignal();
