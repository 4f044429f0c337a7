// The window scale's choice and parsing, and the SDL settings it leaves in the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "display/WindowScale.h"

namespace {

// One case: the game's size, the usable area, the requested scale (0 to let it be chosen) and the
// scale expected.
struct SScaleCase {
    int gameWidth;
    int gameHeight;
    SScreenArea area;
    int requested;
    int expected;
};

class WindowScaleChoice : public ::testing::TestWithParam<SScaleCase> {};

TEST_P(WindowScaleChoice, PicksTheLargestWholeMultipleThatFitsUnlessOneIsRequested)
{
    const SScaleCase& c = GetParam();
    EXPECT_EQ(ChooseWindowScale(c.gameWidth, c.gameHeight, c.area, c.requested), c.expected)
        << c.gameWidth << "x" << c.gameHeight << " on " << c.area.width << "x" << c.area.height << ", requested "
        << c.requested;
}

// The chosen scale is the smaller of the two whole ratios: 640 by 480 on 1920 by 1080 gives
// 1920/640 = 3 and 1080/480 = 2, so 2; on 1920 by 959 it is 959/480 = 1.
INSTANTIATE_TEST_SUITE_P(DesktopsAndRequests, WindowScaleChoice,
                         ::testing::Values(
                             // The common desktops: wtrq doubles on 1920 x 1080, talvijahti does not (1200 > 1080).
                             SScaleCase{640, 480, {1920, 1080}, 0, 2}, SScaleCase{800, 600, {1920, 1080}, 0, 1},
                             SScaleCase{800, 600, {2560, 1440}, 0, 2}, SScaleCase{640, 480, {2560, 1440}, 0, 3},
                             SScaleCase{640, 480, {3840, 2160}, 0, 4}, SScaleCase{800, 600, {3840, 2160}, 0, 3},
                             // A panel that takes a few lines off the screen decides it.
                             SScaleCase{640, 480, {1920, 1040}, 0, 2}, SScaleCase{640, 480, {1920, 959}, 0, 1},
                             // Exactly fitting is fitting; the narrower side decides.
                             SScaleCase{640, 480, {1280, 960}, 0, 2}, SScaleCase{640, 480, {1279, 2000}, 0, 1},
                             // A desktop smaller than the game, or not known at all, still gives a window.
                             SScaleCase{800, 600, {640, 480}, 0, 1}, SScaleCase{800, 600, {0, 0}, 0, 1},
                             SScaleCase{800, 600, {1920, 0}, 0, 1},
                             // A huge desktop does not grow the window past the largest scale.
                             SScaleCase{640, 480, {64000, 48000}, 0, maxWindowScale},
                             // A requested scale is taken as it is, also when it is smaller or larger than what fits.
                             SScaleCase{640, 480, {1920, 1080}, 1, 1}, SScaleCase{800, 600, {2560, 1440}, 2, 2},
                             SScaleCase{800, 600, {1920, 1080}, 3, 3}, SScaleCase{800, 600, {0, 0}, 2, 2}));

TEST(WindowScaleParse, TakesOnlyAWholeNumberInRange)
{
    // Accepted texts are the single digits 1 to 8; signs, spaces, fractions, trailing letters, two
    // digits and null are all refused.
    const struct {
        const char* text;
        bool ok;
        int scale;
    } cases[] = {
        {"1", true, 1},   {"2", true, 2},    {"8", true, 8},      {"0", false, 0},   {"9", false, 0},
        {"-1", false, 0}, {"", false, 0},    {"2x", false, 0},    {"1.5", false, 0}, {" 2", false, 0},
        {"12", false, 0}, {"two", false, 0}, {nullptr, false, 0},
    };
    for (const auto& c : cases) {
        // -7 is no valid scale, so a refused value that still wrote to the scale would show.
        int scale = -7;
        EXPECT_EQ(ParseWindowScale(c.text, &scale), c.ok) << (c.text ? c.text : "(null)");
        EXPECT_EQ(scale, c.ok ? c.scale : -7)
            << "a refused value leaves the scale alone: " << (c.text ? c.text : "(null)");
    }
}

// The environment is shared by the whole test process, so the three SDL settings are cleared both
// before and after each test.
class WindowScalingSettings : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        unsetenv("SDL12COMPAT_WINDOW_SCALING");
        unsetenv("SDL12COMPAT_SCALE_METHOD");
        unsetenv("SDL12COMPAT_OPENGL_SCALING");
    }
    static std::string Get(const char* name)
    {
        const char* value = std::getenv(name);
        // "(unset)" keeps a missing variable apart from one set to the empty string.
        return value ? value : "(unset)";
    }
};

TEST_F(WindowScalingSettings, AWindowGetsItsScaleWithSharpPixels)
{
    // A windowed scale of 3 sets all three variables: the scale, nearest-neighbour scaling and
    // OpenGL scaling on.
    SetWindowScaling(3, false);
    EXPECT_EQ(Get("SDL12COMPAT_WINDOW_SCALING"), "3");
    EXPECT_EQ(Get("SDL12COMPAT_SCALE_METHOD"), "nearest");
    EXPECT_EQ(Get("SDL12COMPAT_OPENGL_SCALING"), "1");
}

TEST_F(WindowScalingSettings, FullScreenAndSingleScaleLeaveTheWindowSizeToSdl)
{
    SetWindowScaling(2, true);
    EXPECT_EQ(Get("SDL12COMPAT_WINDOW_SCALING"), "(unset)");
    // The scale method is still set in full screen, so the stretched picture stays sharp.
    EXPECT_EQ(Get("SDL12COMPAT_SCALE_METHOD"), "nearest") << "full screen is scaled too, and stays sharp";
    // Cleared so that the second call starts from an empty environment, as a first call would.
    Clear();
    SetWindowScaling(1, false);
    EXPECT_EQ(Get("SDL12COMPAT_WINDOW_SCALING"), "(unset)");
}

TEST_F(WindowScalingSettings, TheUsersOwnSettingsWin)
{
    // Every value differs from what SetWindowScaling would write for scale 2, so any overwrite
    // would show.
    setenv("SDL12COMPAT_WINDOW_SCALING", "1.5", 1);
    setenv("SDL12COMPAT_SCALE_METHOD", "linear", 1);
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 1);
    SetWindowScaling(2, false);
    EXPECT_EQ(Get("SDL12COMPAT_WINDOW_SCALING"), "1.5");
    EXPECT_EQ(Get("SDL12COMPAT_SCALE_METHOD"), "linear");
    EXPECT_EQ(Get("SDL12COMPAT_OPENGL_SCALING"), "0");
}

TEST_F(WindowScalingSettings, ARequestedScaleNeedsNoDisplay)
{
    unsetenv("DISPLAY");
    // With a scale requested, no desktop is looked up, so it works without DISPLAY.
    EXPECT_EQ(PrepareWindowScale(800, 600, 2, false), 2);
    EXPECT_EQ(Get("SDL12COMPAT_WINDOW_SCALING"), "2");
    Clear();
    EXPECT_EQ(PrepareWindowScale(800, 600, 0, false), 1) << "no desktop known: the game's own size";
    EXPECT_EQ(Get("SDL12COMPAT_WINDOW_SCALING"), "(unset)");
}

}  // namespace
