// The window's scale: parsing, the fitting choice, X's usable desktop area and SDL's settings.
#include "WindowScale.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The values of a 32-bit CARDINAL property of the root window, read whole (an offset past the
// end would be an X protocol error, which ends the program); empty when the window manager did
// not set it or set something else.
std::vector<long> _ReadCardinals(Display* display, Window root, const char* name)
{
    std::vector<long> values;
    const Atom property = XInternAtom(display, name, True);
    if (property == None) {
        return values;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Room for the work areas of 256 desktops, far more than anybody has.
    const int status = XGetWindowProperty(display, root, property, 0, 1024, False, XA_CARDINAL, &type, &format, &items,
                                          &remaining, &data);
    if (status == Success && type == XA_CARDINAL && format == 32 && data != nullptr) {
        // Xlib hands 32-bit items over as longs.
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + items);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

// The empty (unset) environment variable counts as unset: the user chose nothing.
void _SetUnlessChosen(const char* name, const char* value)
{
    const char* current = std::getenv(name);
    if (current == nullptr || *current == '\0') {
        setenv(name, value, 1);
    }
}

}  // namespace

bool ParseWindowScale(const char* text, int* scale)
{
    if (text == nullptr || std::strlen(text) != 1 || text[0] < '1' || text[0] > '0' + maxWindowScale) {
        return false;
    }
    *scale = text[0] - '0';
    return true;
}

int ChooseWindowScale(int gameWidth, int gameHeight, SScreenArea area, int requested)
{
    if (requested >= 1) {
        return requested;
    }
    if (gameWidth <= 0 || gameHeight <= 0 || area.width <= 0 || area.height <= 0) {
        return 1;
    }
    const int fits = std::min(area.width / gameWidth, area.height / gameHeight);
    return std::clamp(fits, 1, maxWindowScale);
}

SScreenArea UsableDesktopArea()
{
    SScreenArea area;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return area;
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        return area;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    area.width = DisplayWidth(display, screen);
    area.height = DisplayHeight(display, screen);

    // The work area is given per virtual desktop: x, y, width, height for each.
    const std::vector<long> current = _ReadCardinals(display, root, "_NET_CURRENT_DESKTOP");
    const std::vector<long> work = _ReadCardinals(display, root, "_NET_WORKAREA");
    std::size_t desktop = current.size() == 1 && current[0] >= 0 ? static_cast<std::size_t>(current[0]) : 0;
    if (work.size() < 4 * (desktop + 1)) {
        desktop = 0;
    }
    if (work.size() >= 4 * (desktop + 1)) {
        const long width = work[4 * desktop + 2];
        const long height = work[4 * desktop + 3];
        // A work area spanning several monitors is no larger than the screen they make up.
        if (width > 0 && height > 0) {
            area.width = static_cast<int>(std::min<long>(width, area.width));
            area.height = static_cast<int>(std::min<long>(height, area.height));
        }
    }
    XCloseDisplay(display);
    return area;
}

void SetWindowScaling(int scale, bool fullscreen)
{
    // Full screen fills the desktop at its own resolution with black bars; its picture is
    // scaled as well, and the same nearest-neighbour choice keeps it sharp.
    _SetUnlessChosen("SDL12COMPAT_SCALE_METHOD", "nearest");
    // OpenGL windows are drawn at the game's size into a buffer that is then scaled: without
    // this an OpenGL window could not be scaled at all.
    _SetUnlessChosen("SDL12COMPAT_OPENGL_SCALING", "1");
    if (!fullscreen && scale > 1) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", scale);
        _SetUnlessChosen("SDL12COMPAT_WINDOW_SCALING", text);
    }
}

int PrepareWindowScale(int gameWidth, int gameHeight, int requested, bool fullscreen)
{
    // SDL's invisible drivers show nothing on any desktop: there is nothing to fit.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    const int scale = requested >= 1 || fullscreen || invisible
                          ? std::max(requested, 1)
                          : ChooseWindowScale(gameWidth, gameHeight, UsableDesktopArea(), 0);
    SetWindowScaling(scale, fullscreen);
    return scale;
}
