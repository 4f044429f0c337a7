// The intro ends on a key press or a close request, never on the mouse, and shows its lines.
#include "screens/IntroScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ScreenFixture.h"
#include "jwe/Screen.h"
#include "jwe/SoundMute.h"

namespace {

using namespace screentest;

class IntroScreenTest : public ScreenFixture {};

TEST_F(IntroScreenTest, EndsOnAKeyOrACloseRequestButNotOnTheMouse)
{
    const struct {
        const char* label;
        std::function<void()> push;
        bool ends;
    } cases[] = {
        {"a letter", [] { pushKey(SDLK_a); }, true},
        {"Shift alone", [] { pushKey(SDLK_LSHIFT); }, true},
        {"Return", [] { pushKey(SDLK_RETURN); }, true},
        {"close request", [] { pushQuit(); }, true},
        {"mouse motion", [] { pushMouseMotion(300, 200); }, false},
        {"mouse click", [] { pushMouseClick(300, 200, SDL_BUTTON_LEFT); }, false},
        {"key release", [] { pushKey(SDLK_a, false); }, false},
    };
    for (const auto& c : cases) {
        c.push();
        // A pass that did not end the intro gets a key press, so the intro always ends.
        ScriptedPacer pacer([](int) { pushKey(SDLK_SPACE); });
        showIntro(pacer);
        EXPECT_EQ(pacer.passes, c.ends ? 0 : 1) << c.label;
    }
}

TEST_F(IntroScreenTest, DrawsItsLinesInWhiteOnBlack)
{
    pushKey(SDLK_a);
    ScriptedPacer pacer([](int) {});
    showIntro(pacer);
    const Rgb white{255, 255, 255};
    const struct {
        int x, y, width;
    } lines[] = {{270, 220, 200}, {270, 20, 150}, {200, 280, 200}, {5, 440, 150}, {5, 460, 300}};
    for (const auto& line : lines) {
        EXPECT_GT(countColour(line.x, line.y, line.width, 20, white), 30) << line.y;
    }
    EXPECT_EQ(countColour(0, 100, 640, 100, white), 0);  // between the lines: black
    EXPECT_EQ(pixelAt(639, 479), (Rgb{0, 0, 0}));
}

TEST_F(IntroScreenTest, RestsUntilTheWindowAsksForADrawingAndStillEndsAtOnce)
{
    const unsigned long start = screen.flipCount();
    std::vector<unsigned long> flips;
    ScriptedPacer pacer([&](int pass) {
        flips.push_back(screen.flipCount() - start);
        if (pass == 3) pushMouseMotion(300, 200);
        if (pass == 4) pushExpose();
        if (pass == 5) pushKey(SDLK_a, false);
        if (pass == 6) pushKey(SDLK_SPACE);
    });
    showIntro(pacer);
    // Drawn when shown and after the expose; the key that ends it needs no new frame.
    EXPECT_EQ(flips, (std::vector<unsigned long>{1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(screen.flipCount() - start, 2u);
    EXPECT_EQ(pacer.waits, 6) << "each pass without a change rests";
    EXPECT_GT(countColour(200, 280, 200, 20, Rgb{255, 255, 255}), 30) << "the last frame stays";
}

TEST_F(IntroScreenTest, MSwitchesTheSoundAndEndsTheIntroLikeAnyKey)
{
    soundMute().set(false);
    pushKey(SDLK_m);
    ScriptedPacer pacer([](int) { pushKey(SDLK_SPACE); });
    showIntro(pacer);
    EXPECT_EQ(pacer.passes, 0);
    EXPECT_TRUE(soundMute().muted());
    soundMute().set(false);
}

}  // namespace
