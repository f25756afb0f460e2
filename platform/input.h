#pragma once
// The one place that reads keys, mouse buttons, the cursor and the clock.
// The game reads GLFW; tests and the scripted driver install their own source.
#include <array>
#include <string>

struct GLFWwindow;

namespace input {

// The first gamepad with a standard layout, as the window system's gamepad
// mappings read it (platform/gamepad.h makes the game's controls of it).
struct PadState {
    bool connected = false;
    std::string name;
    std::array<float, 6> axes{0.0f, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f}; // GLFW_GAMEPAD_AXIS_*: sticks -1 to 1 (y down),
                                                                // triggers -1 released to 1 full
    std::array<bool, 15> buttons{}; // GLFW_GAMEPAD_BUTTON_*: down
};

class Source {
public:
    virtual ~Source() = default;
    virtual bool keyDown(GLFWwindow* window, int key) = 0;
    virtual bool mouseButtonDown(GLFWwindow* window, int button) = 0;
    virtual void cursorPosition(GLFWwindow* window, double& x, double& y) = 0; // pixels, origin top-left
    virtual double time() = 0;                                                  // seconds
    // The gamepad this frame; none unless a source has one.
    virtual PadState gamepad() { return {}; }
};

// Installs a source; nullptr restores the window system. Not owned.
void install(Source* source);

// Polls the window system's events (the window callbacks run here) and reads
// the window's keyboard once for the frame. The window has sticky keys on, so
// a key pressed and released since the last poll reads as down for this one
// frame; the window system forgets such a tap at its first read, so every
// keyDown of the window until the next poll answers from this one reading.
void pollEvents(GLFWwindow* window);

bool keyDown(GLFWwindow* window, int key);
// Presses of key among the window's key events that the last pollEvents
// delivered: every press counts, however many fall between two polls
// (key repeats do not). Counted by the key callback, whatever source is installed.
int presses(int key);
// The window's key callback's work: a press of key since the last poll.
void keyEvent(int key, int action);
// Makes keyEvent the window's key callback, with no press counted yet and
// no gamepad known.
void installKeyCallback(GLFWwindow* window);
// The last key pressed among the events the last pollEvents delivered, or
// -1 when none was: the settings screen's wait for a new key.
int lastKeyPress();
// The gamepad as the last pollEvents read it, and as the poll before read it.
// A pad plugged in or pulled out between them writes one console line
// ("Gamepad connected: <name>", "Gamepad disconnected: <name>").
const PadState& gamepad();
const PadState& previousGamepad();
bool mouseButtonDown(GLFWwindow* window, int button);
void cursorPosition(GLFWwindow* window, double& x, double& y);
double time();

} // namespace input
