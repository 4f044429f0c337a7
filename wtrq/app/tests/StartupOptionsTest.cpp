// The command line: exact option matching, the display mode, and the video driver choice.
#include "app/StartupOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

StartupOptions parse(std::vector<std::string> args)
{
    // The program name takes slot 0, as in a real argv, so the tested arguments begin at index 1
    // and argc counts the name too.
    args.insert(args.begin(), "wtrq");
    std::vector<char*> argv;
    // These pointers point into the strings of `args`, so they stay valid only while `args` lives
    // and is not resized; parseOptions uses them before this function returns.
    for (std::string& arg : args) argv.push_back(arg.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(StartupOptions, GameSecondsTakeAWholePositiveNumber)
{
    // Every case that is not a whole positive number in range falls back to 1440, and so do a
    // missing value, the `=` form and a single-dash spelling.
    const struct {
        std::vector<std::string> args;
        int seconds;
    } cases[] = {
        {{}, 1440},
        {{"--game-seconds", "3"}, 3},
        {{"-32bit", "--game-seconds", "90", "-windib"}, 90},
        {{"--game-seconds"}, 1440},
        {{"--game-seconds", "0"}, 1440},
        {{"--game-seconds", "-5"}, 1440},
        {{"--game-seconds", "3x"}, 1440},
        {{"--game-seconds", "99999999999"}, 1440},
        {{"--game-seconds=3"}, 1440},
        {{"-game-seconds", "3"}, 1440},
    };
    for (const auto& c : cases) {
        std::string label;
        // The label shows each argument in brackets, e.g. "[--game-seconds][3x]", so a failing
        // case names its input and an empty argument stays visible.
        for (const std::string& arg : c.args) label += "[" + arg + "]";
        EXPECT_EQ(parse(c.args).gameSeconds, c.seconds) << label;
    }
    // A missing value must not swallow the next option: "-windib" is still read as a flag here.
    EXPECT_TRUE(parse({"--game-seconds", "-windib"}).windib) << "an option is never taken as the value";
}

TEST(StartupOptions, ScaleTakesAWholeNumberFromOneToEight)
{
    // The accepted range is 1 to 8, and 0 stands for no scale given, whether the option is absent,
    // out of range, fractional or spelled differently.
    const struct {
        std::vector<std::string> args;
        int scale;
    } cases[] = {
        {{}, 0},
        {{"--scale", "2"}, 2},
        {{"-fullscreen", "--scale", "1", "-32bit"}, 1},
        {{"--scale", "8"}, 8},
        {{"--scale"}, 0},
        {{"--scale", "0"}, 0},
        {{"--scale", "9"}, 0},
        {{"--scale", "2.5"}, 0},
        {{"--scale=2"}, 0},
        {{"-scale", "2"}, 0},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const std::string& arg : c.args) label += "[" + arg + "]";
        EXPECT_EQ(parse(c.args).scale, c.scale) << label;
    }
    EXPECT_TRUE(parse({"--scale", "-fullscreen"}).fullscreen) << "an option is never taken as the value";
    // After a value-less "--scale", the following "--game-seconds 5" is still parsed normally.
    EXPECT_EQ(parse({"--scale", "--game-seconds", "5"}).gameSeconds, 5);
}

TEST(StartupOptions, ExactMatchesChooseModeAndDriver)
{
    // A window always gets a hardware surface with double buffering, and fullscreen adds
    // SDL_FULLSCREEN to the same flags.
    const Uint32 window = SDL_HWSURFACE | SDL_DOUBLEBUF;
    const Uint32 full = window | SDL_FULLSCREEN;
    // The table shows that a depth of 32 is chosen only for "-32bit" without "-fullscreen";
    // fullscreen stays at 24 even when depth32 is set. Repeated flags are harmless, and case or
    // spelling variants are ignored.
    const struct {
        std::vector<std::string> args;
        bool fullscreen, depth32, windib;
        int depth;
        Uint32 flags;
    } cases[] = {
        {{}, false, false, false, 24, window},
        {{"-32bit"}, false, true, false, 32, window},
        {{"-fullscreen"}, true, false, false, 24, full},
        {{"-fullscreen", "-32bit"}, true, true, false, 24, full},
        {{"-32bit", "-fullscreen"}, true, true, false, 24, full},
        {{"-windib", "-fullscreen"}, true, false, true, 24, full},
        {{"-windib", "-windib", "-32bit", "-32bit"}, false, true, true, 32, window},
        {{"-FULLSCREEN", "-32Bit", "-WinDib"}, false, false, false, 24, window},
        {{"--fullscreen", "--32bit", "--windib"}, false, false, false, 24, window},
        {{"-fullscreen=1", "-32bit ", "-windib=yes", "fullscreen", ""}, false, false, false, 24, window},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const std::string& arg : c.args) label += "[" + arg + "]";
        const StartupOptions options = parse(c.args);
        EXPECT_EQ(options.fullscreen, c.fullscreen) << label;
        EXPECT_EQ(options.depth32, c.depth32) << label;
        EXPECT_EQ(options.windib, c.windib) << label;
        const VideoMode mode = videoModeFor(options);
        EXPECT_EQ(mode.depth, c.depth) << label;
        EXPECT_EQ(mode.flags, c.flags) << label;
    }
}

TEST(StartupOptions, VideoDriverIsX11UnlessWindibOrTheUserChose)
{
    const struct {
        const char* label;
        const char* before;  // null: not set
        bool windib;
        const char* after;
    } cases[] = {
        {"nothing set", nullptr, false, "x11"},        {"nothing set, -windib", nullptr, true, nullptr},
        {"user chose dummy", "dummy", false, "dummy"}, {"user chose dummy, -windib", "dummy", true, "dummy"},
        {"user chose an empty value", "", false, ""},
    };
    for (const auto& c : cases) {
        // The variable belongs to the whole process, so each case sets or clears it itself before
        // calling chooseVideoDriver.
        if (c.before) {
            setenv("SDL_VIDEODRIVER", c.before, 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        StartupOptions options;
        options.windib = c.windib;
        chooseVideoDriver(options);
        const char* after = std::getenv("SDL_VIDEODRIVER");
        if (c.after) {
            // ASSERT stops the case here, so EXPECT_STREQ never reads a null pointer.
            ASSERT_NE(after, nullptr) << c.label;
            EXPECT_STREQ(after, c.after) << c.label;
        } else {
            EXPECT_EQ(after, nullptr) << c.label;
        }
    }
    // The test ends with the variable set to "dummy", whatever the last case left in it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

TEST(StartupOptions, DemoIsAnExactOptionBesideTheOthers)
{
    const struct {
        std::vector<std::string> args;
        bool demo;
        int seconds;
    } cases[] = {
        {{}, false, 1440},
        {{"--demo"}, true, 1440},
        {{"--demo", "--game-seconds", "90"}, true, 90},
        {{"--game-seconds", "--demo"}, true, 1440},
        {{"-demo", "--Demo", "--demo=1", "demo"}, false, 1440},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const std::string& arg : c.args) label += "[" + arg + "]";
        const StartupOptions options = parse(c.args);
        EXPECT_EQ(options.demo, c.demo) << label;
        EXPECT_EQ(options.gameSeconds, c.seconds) << label;
    }
}

}  // namespace
