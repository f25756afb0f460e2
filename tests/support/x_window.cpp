#include "tests/support/x_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>
#include <functional>
#include <thread>

// See the header: a process's first window and frame on a busy machine.
static constexpr double windowWaitSeconds = 120.0;

static int ignoreError(Display*, XErrorEvent*) { return 0; }

// Xlib's default handler ends the process on any error, such as asking after
// a window that was destroyed a moment ago; while this lives errors are ignored.
class IgnoreXErrors {
public:
    explicit IgnoreXErrors(Display* display) : display(display)
    {
        XSync(display, False);
        previous = XSetErrorHandler(ignoreError);
    }
    ~IgnoreXErrors()
    {
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

private:
    Display* display;
    XErrorHandler previous = nullptr;
};

// The process id the window system recorded for a window, or 0.
static int windowPid(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    int pid = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr && items == 1 && format == 32)
        pid = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

// The first viewable window under parent (itself included) whose pid is pid, or 0.
static Window findInTree(Display* display, Window parent, Atom property, int pid)
{
    XWindowAttributes attributes;
    if (windowPid(display, parent, property) == pid && XGetWindowAttributes(display, parent, &attributes) &&
        attributes.map_state == IsViewable)
        return parent;
    Window root = 0, grandparent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &grandparent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
        found = findInTree(display, children[i], property, pid);
    if (children != nullptr)
        XFree(children);
    return found;
}

Window findGameWindow(Display* display, int pid)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None || pid <= 0)
        return 0;
    IgnoreXErrors ignore(display);
    return findInTree(display, DefaultRootWindow(display), property, pid);
}

double litFraction(Display* display, Window window, int width, int height)
{
    IgnoreXErrors ignore(display);
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0.0;
    int lit = 0, total = 0;
    for (int y = 0; y < height; y += 16)
        for (int x = 0; x < width; x += 16, ++total)
            lit += (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return total ? double(lit) / total : 0.0;
}

void pressEscape(Display* display, Window window)
{
    {
        IgnoreXErrors ignore(display);
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes))
            return;
        XWarpPointer(display, 0, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    }
    const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
    XTestFakeKeyEvent(display, escape, True, CurrentTime);
    XFlush(display);
    // Released a moment later, as a player would; the game's sticky keys count
    // the press even when the release comes before its next frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XTestFakeKeyEvent(display, escape, False, CurrentTime);
    XFlush(display);
}

// Polls until done says so or the wall-clock wait for a process runs out.
static void pollForProcess(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(windowWaitSeconds);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

Window waitForGameWindow(Display* display, int pid)
{
    Window window = 0;
    pollForProcess([&] { return (window = findGameWindow(display, pid)) != 0; });
    return window;
}

Window waitForLitWindow(Display* display, int pid, int width, int height, double& lit)
{
    Window window = 0;
    lit = 0.0;
    pollForProcess([&] {
        if (window == 0)
            window = findGameWindow(display, pid);
        if (window != 0)
            lit = litFraction(display, window, width, height);
        return lit >= 0.9;
    });
    return window;
}
