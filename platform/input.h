#pragma once
// The one place that reads keys, mouse buttons, the cursor and the clock.
// The game reads GLFW; tests and the scripted driver install their own source.
struct GLFWwindow;

namespace input {

class Source {
public:
    virtual ~Source() = default;
    virtual bool keyDown(GLFWwindow* window, int key) = 0;
    virtual bool mouseButtonDown(GLFWwindow* window, int button) = 0;
    virtual void cursorPosition(GLFWwindow* window, double& x, double& y) = 0; // pixels, origin top-left
    virtual double time() = 0;                                                  // seconds
};

// Installs a source; nullptr restores the window system. Not owned.
void install(Source* source);

bool keyDown(GLFWwindow* window, int key);
bool mouseButtonDown(GLFWwindow* window, int button);
void cursorPosition(GLFWwindow* window, double& x, double& y);
double time();

} // namespace input
