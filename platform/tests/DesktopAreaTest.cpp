// The usable desktop area read from a real (virtual) X server, with and without a window manager's work area.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/WindowScale.h"

namespace {

// Sets or removes root-window properties as a window manager would, and removes them again.
class DesktopAreaTest : public ::testing::Test {
protected:
    // Opens the display named by DISPLAY; the screen size read here is what the tests compare the
    // area with.
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        // A failed assertion in SetUp still lets TearDown run, which is why TearDown checks for a
        // null display first.
        ASSERT_NE(display, nullptr) << "these tests run inside a virtual X server";
        root = DefaultRootWindow(display);
        screenWidth = DisplayWidth(display, DefaultScreen(display));
        screenHeight = DisplayHeight(display, DefaultScreen(display));
    }
    void TearDown() override
    {
        if (display == nullptr) {
            return;
        }
        // The properties live on the root window that all tests share, so removing both keeps one
        // test's work area from reaching the next.
        Remove("_NET_WORKAREA");
        Remove("_NET_CURRENT_DESKTOP");
        XCloseDisplay(display);
    }
    // Xlib takes format-32 property data as an array of long, hence the vector of long; XSync
    // makes the server hold the new value before the area is read.
    void SetCardinals(const char* name, const std::vector<long>& values)
    {
        XChangeProperty(display, root, XInternAtom(display, name, False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
        XSync(display, False);
    }
    void Remove(const char* name)
    {
        XDeleteProperty(display, root, XInternAtom(display, name, False));
        XSync(display, False);
    }

    Display* display = nullptr;
    Window root = 0;
    int screenWidth = 0;
    int screenHeight = 0;
};

TEST_F(DesktopAreaTest, WithoutAWindowManagerTheScreenIsTheArea)
{
    const SScreenArea area = UsableDesktopArea();
    EXPECT_EQ(area.width, screenWidth);
    EXPECT_EQ(area.height, screenHeight);
}

TEST_F(DesktopAreaTest, TheWorkAreaLeavesOutPanels)
{
    // Four values per desktop: x, y, width and height; here a 40-line panel at the top is left
    // out.
    SetCardinals("_NET_WORKAREA", {0, 40, screenWidth, screenHeight - 40});
    const SScreenArea area = UsableDesktopArea();
    EXPECT_EQ(area.width, screenWidth);
    EXPECT_EQ(area.height, screenHeight - 40);
}

TEST_F(DesktopAreaTest, TheCurrentDesktopsWorkAreaCounts)
{
    // Two desktops of four values each; the second desktop's area is 700 by 500.
    SetCardinals("_NET_WORKAREA", {0, 0, screenWidth, screenHeight, 0, 0, 700, 500});
    SetCardinals("_NET_CURRENT_DESKTOP", {1});
    SScreenArea area = UsableDesktopArea();
    EXPECT_EQ(area.width, 700);
    EXPECT_EQ(area.height, 500);

    // A desktop number past the list falls back on the first desktop's area.
    SetCardinals("_NET_CURRENT_DESKTOP", {5});
    area = UsableDesktopArea();
    EXPECT_EQ(area.width, screenWidth);
    EXPECT_EQ(area.height, screenHeight);
}

TEST_F(DesktopAreaTest, ABrokenOrOversizedWorkAreaFallsBackOnTheScreen)
{
    SetCardinals("_NET_WORKAREA", {0, 0, 300});  // too short for one desktop
    SScreenArea area = UsableDesktopArea();
    EXPECT_EQ(area.width, screenWidth);
    EXPECT_EQ(area.height, screenHeight);

    // A work area of zero size is refused as well.
    SetCardinals("_NET_WORKAREA", {0, 0, 0, 0});
    area = UsableDesktopArea();
    EXPECT_EQ(area.width, screenWidth);
    EXPECT_EQ(area.height, screenHeight);

    SetCardinals("_NET_WORKAREA", {0, 0, screenWidth * 2, screenHeight});  // two monitors' worth
    area = UsableDesktopArea();
    EXPECT_EQ(area.width, screenWidth);
}

TEST_F(DesktopAreaTest, AGameWindowIsScaledToFitOnlyWhenItIsAWindowOnThisDesktop)
{
    // A third of the shorter side, so three copies fit both ways: on 1024 by 768 it is 256, and 3
    // × 256 = 768 still fits.
    const int small = std::min(screenWidth / 3, screenHeight / 3);  // fits three times over
    const auto prepare = [&](int requested, bool fullscreen) {
        // The setting is cleared before each call because a value already present is kept as the
        // user's, so an earlier call's value would otherwise remain.
        unsetenv("SDL12COMPAT_WINDOW_SCALING");
        return PrepareWindowScale(small, small, requested, fullscreen);
    };
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(prepare(0, false), 3);
    EXPECT_STREQ(std::getenv("SDL12COMPAT_WINDOW_SCALING"), "3");
    // A requested scale is returned as it is.
    EXPECT_EQ(prepare(2, false), 2);
    // Full screen fills the desktop by SDL's own means, and an invisible driver has no desktop.
    EXPECT_EQ(prepare(0, true), 1);
    // Full screen sets no window scale at all.
    EXPECT_EQ(std::getenv("SDL12COMPAT_WINDOW_SCALING"), nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(prepare(0, false), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Naming the X11 driver outright chooses just as an unset driver does.
    EXPECT_EQ(prepare(0, false), 3);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL12COMPAT_WINDOW_SCALING");
}

TEST_F(DesktopAreaTest, NoDisplayGivesAnUnknownArea)
{
    // The saved value is put back before any expectation, so a failed check cannot leave later
    // tests without their display.
    const std::string saved = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    const SScreenArea none = UsableDesktopArea();
    // A display number with no server behind it: the connection fails, and the area is unknown
    // just as with no DISPLAY at all.
    setenv("DISPLAY", ":99999", 1);
    const SScreenArea unreachable = UsableDesktopArea();
    setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
    EXPECT_EQ(unreachable.width, 0);
    EXPECT_EQ(unreachable.height, 0);
}

}  // namespace
