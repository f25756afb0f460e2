#pragma once
// The scripted driver: runs the real setup, keys, update and render in a
// hidden window with scripted input and a fixed frame time, and reads the
// window's pixels back. One driver at a time per process.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/input.h"

struct GLFWwindow;

class Driver : public input::Source {
public:
    // Creates a hidden width x height window with a 4.1 core context and runs
    // the game's start-up on it (setupGame, clear colour, viewport, Editor mode).
    // Needs a display (the test command starts Xvfb) and Assets/ in the working directory.
    // The game's sound goes to OpenAL's silent "null" output, which needs no
    // sound card, unless ALSOFT_DRIVERS was set before the process's first game.
    explicit Driver(int width = 1280, int height = 768);
    ~Driver() override; // shutdownGame, window destroyed, input seam restored

    GLFWwindow* window = nullptr;
    float frameTime = 1.0f / 60.0f; // seconds added to the clock per frame
    bool readBack = true;           // keep each frame's pixels; a benchmark of whole frames turns it off

    // Scripted input.
    void hold(int key);                     // a key press event (when not held already), then down until released
    void release(int key);
    void press(int key);                    // hold for one frame, then release for one frame
    void tap(int key, int times = 1);       // press events before the next frame, the key never read as down
    void setCursor(double x, double y);     // pixels, origin top-left
    void click(int button);                 // calls the window's mouse-button callback: press then release
    void holdButton(int button);            // the callback's press, and the button reads as down until released
    void releaseButton(int button);         // the callback's release
    void scroll(double yOffset);            // calls the window's scroll callback
    void resize(int width, int height);     // calls the game's resize callback
    input::PadState pad;                    // the gamepad every next frame reads (none until connected is set)

    // Runs passes of the real loop (loopOnce); false once Escape or the
    // window's close ended it (which writes unsaved edits to the autosave
    // level first, as the game does).
    bool frame();
    bool frames(int count);
    // Frames until a race's countdown is over (none outside a race or without one).
    bool throughCountdown();

    // Pixels of the last rendered frame (back buffer before the swap), RGBA rows bottom-up.
    std::vector<uint8_t> pixels() const;
    // Reads the back buffer as it stands into pixels(): after a renderFrame of a test's own.
    void readWindow();
    // RGBA of one pixel, origin top-left.
    uint32_t pixel(int x, int y) const;
    void savePng(const std::string& path) const;
    // Any RGBA pixels of width × height (rows bottom-up, as pixels() gives them) as a PNG.
    static void savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

    // input::Source
    bool keyDown(GLFWwindow* window, int key) override;
    bool mouseButtonDown(GLFWwindow* window, int button) override;
    void cursorPosition(GLFWwindow* window, double& x, double& y) override;
    double time() override;
    input::PadState gamepad() override;

private:
    std::set<int> heldKeys;
    std::set<int> heldButtons;
    double cursorX = 0.0, cursorY = 0.0;
    double clock = 0.0;
    std::vector<uint8_t> lastFrame;
    int width, height;
};
