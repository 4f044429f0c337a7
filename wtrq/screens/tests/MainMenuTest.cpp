// The main menu: keyboard moves with wrap-around, its colours, and what each choice returns.
#include "screens/MainMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ScreenFixture.h"
#include "jwe/Surfaces.h"
#include "jwe/Screen.h"
#include "jwe/SoundMute.h"

namespace {

using namespace screentest;

// After each drawn pass: the highlighted item expected on screen, then what to push next.
struct Step {
    // The MainMenu item that highlightedMenuItem must find in the frame read at this pass.
    int shown;
    std::function<void()> push;
};

class MainMenuTest : public ScreenFixture {
protected:
    // Runs one visit of the menu through the steps and checks what each drawn pass showed.
    int runScript(const std::vector<Step>& steps)
    {
        std::vector<int> seen;
        // run draws before its first rest, so pass 1 already sees the first frame; steps past the
        // list push nothing, so a missing Return ends in the pacer's 2000-pass failure.
        ScriptedPacer pacer([&](int pass) {
            seen.push_back(highlightedMenuItem());
            if (pass <= static_cast<int>(steps.size())) {
                steps[pass - 1].push();
            }
        });
        MainMenu menu(pacer);
        menu.load();
        const int choice = menu.run();
        menu.unload();
        std::vector<int> expected;
        for (const Step& step : steps) expected.push_back(step.shown);
        EXPECT_EQ(seen, expected);
        return choice;
    }
};

// Selection wraps modulo 3: Up from Begin gives (0 + 3 - 1) % 3 = 2, Quit, and Down from Quit
// gives (2 + 1) % 3 = 0; the final Return returns Help.
TEST_F(MainMenuTest, UpAndDownWrapAroundAndReturnChooses)
{
    const int choice = runScript({
        {MainMenu::begin, [] { pushKeyStroke(SDLK_UP); }},
        {MainMenu::quit, [] { pushKeyStroke(SDLK_DOWN); }},
        {MainMenu::begin, [] { pushKeyStroke(SDLK_DOWN); }},
        {MainMenu::help, [] { pushKeyStroke(SDLK_DOWN); }},
        {MainMenu::quit,
         [] {
             // Both strokes are handled in one pass, Quit to Begin to Help, so only Help is drawn
             // before the next pass.
             pushKeyStroke(SDLK_DOWN);
             pushKeyStroke(SDLK_DOWN);
         }},
        {MainMenu::help, [] { pushKeyStroke(SDLK_RETURN); }},
    });
    EXPECT_EQ(choice, MainMenu::help);
}

// Left, Escape and keypad Enter fall to the default branch and mouse events are not key presses,
// so none moves the highlight or chooses; only the main Return key returns.
TEST_F(MainMenuTest, OtherKeysAndTheMouseChangeNothing)
{
    const int choice = runScript({
        {MainMenu::begin, [] { pushKeyStroke(SDLK_DOWN); }},
        {MainMenu::help,
         [] {
             pushKeyStroke(SDLK_LEFT);
             pushKeyStroke(SDLK_ESCAPE);
             pushKeyStroke(SDLK_KP_ENTER);
             pushMouseMotion(110, 410);
             pushMouseClick(110, 410, SDL_BUTTON_LEFT);
         }},
        {MainMenu::help, [] { pushKey(SDLK_RETURN); }},
    });
    EXPECT_EQ(choice, MainMenu::help);
}

// A close request returns quit whatever is selected, even after Down has moved the highlight to
// Help.
TEST_F(MainMenuTest, ChoicesAndCloseRequests)
{
    const struct {
        const char* label;
        std::function<void()> push;
        int choice;
    } cases[] = {
        {"Return on Begin", [] { pushKey(SDLK_RETURN); }, MainMenu::begin},
        {"Up, Return: Quit",
         [] {
             pushKey(SDLK_UP);
             pushKey(SDLK_RETURN);
         },
         MainMenu::quit},
        {"close request", [] { pushQuit(); }, MainMenu::quit},
        {"close request after a move",
         [] {
             pushKey(SDLK_DOWN);
             pushQuit();
         },
         MainMenu::quit},
    };
    for (const auto& c : cases) {
        ScriptedPacer pacer([&](int pass) {
            if (pass == 1) c.push();
        });
        MainMenu menu(pacer);
        menu.load();
        EXPECT_EQ(menu.run(), c.choice) << c.label;
        menu.unload();
    }
}

// Both events are queued before run, which returns on the press without polling further, so the
// release is still in SDL's queue for the next screen.
TEST_F(MainMenuTest, EventsAfterReturnStayForTheNextScreen)
{
    ScriptedPacer pacer([](int) {});
    MainMenu menu(pacer);
    menu.load();
    pushKey(SDLK_RETURN);
    pushKey(SDLK_RETURN, false);
    EXPECT_EQ(menu.run(), MainMenu::begin);
    SDL_Event left;
    ASSERT_EQ(SDL_PollEvent(&left), 1);
    EXPECT_EQ(left.type, SDL_KEYUP);
}

TEST_F(MainMenuTest, DrawsOverItsPictureAndHighlightsBeginOnEveryLoad)
{
    ScriptedPacer pacer([](int pass) {
        if (pass == 1) pushKey(SDLK_DOWN);
        if (pass == 2) pushKey(SDLK_RETURN);
    });
    MainMenu menu(pacer);
    menu.load();
    EXPECT_EQ(menu.run(), MainMenu::help);
    menu.unload();
    // unload frees the picture but leaves the screen as it was, so the last frame stays; a later
    // load resets the selection to Begin.
    EXPECT_EQ(pixelAt(10, 10), menuBackground);
    EXPECT_EQ(highlightedMenuItem(), MainMenu::help);
    menu.load();
    EXPECT_EQ(menu.selectedItem(), MainMenu::begin);
    menu.unload();
}

TEST_F(MainMenuTest, UndecodablePictureLeavesTheMenuWithoutBackground)
{
    // With a member no decoder takes, load still returns normally and no picture is drawn, so the
    // pixel keeps the earlier fill.
    writeGuiPackage(folder, {}, {"start_menu.png"});
    fill(screen.surface(), 9, 9, 9);
    ScriptedPacer pacer([](int) { pushKey(SDLK_RETURN); });
    MainMenu menu(pacer);
    ASSERT_NO_THROW(menu.load());
    EXPECT_EQ(menu.run(), MainMenu::begin);
    EXPECT_EQ(pixelAt(10, 10), (Rgb{9, 9, 9}));  // whatever the screen showed before
    EXPECT_EQ(highlightedMenuItem(), MainMenu::begin);
}

// The first frame is flip 1; motion and the Left stroke change nothing, so passes 2 to 4 still see
// 1; Down redraws at once, flip 2 with Help in pass 5, and the expose pushed then gives flip 3.
TEST_F(MainMenuTest, RestsUntilSomethingChangesAndAKeyActsAtOnce)
{
    const unsigned long start = screen.flipCount();
    std::vector<unsigned long> flips;
    std::vector<int> shown;
    ScriptedPacer pacer([&](int pass) {
        flips.push_back(screen.flipCount() - start);
        shown.push_back(highlightedMenuItem());
        if (pass == 2) pushMouseMotion(110, 410);
        if (pass == 3) pushKeyStroke(SDLK_LEFT);
        if (pass == 4) pushKeyStroke(SDLK_DOWN);
        if (pass == 5) pushExpose();
        if (pass == 6) pushKeyStroke(SDLK_RETURN);
    });
    MainMenu menu(pacer);
    menu.load();
    EXPECT_EQ(menu.run(), MainMenu::help);
    menu.unload();
    EXPECT_EQ(flips, (std::vector<unsigned long>{1, 1, 1, 1, 2, 3}));
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1, 1})) << "Down shows in the very next frame";
    EXPECT_EQ(pacer.waits, 6);
}

TEST_F(MainMenuTest, MSwitchesTheSoundOnAndOffAndChangesNothingElse)
{
    // The mute state outlives this test, so it starts from a known value and is reset at the end.
    soundMute().set(false);
    std::vector<bool> muted;
    ScriptedPacer pacer([&](int pass) {
        muted.push_back(soundMute().muted());
        // Each M stroke toggles the mute in the default branch; passes read it before pushing, so
        // they see off, on, off, and Return still chooses Begin.
        if (pass <= 2) pushKeyStroke(SDLK_m);
        if (pass == 3) pushKeyStroke(SDLK_RETURN);
    });
    MainMenu menu(pacer);
    menu.load();
    EXPECT_EQ(menu.run(), MainMenu::begin);
    menu.unload();
    EXPECT_EQ(muted, (std::vector<bool>{false, true, false}));
    soundMute().set(false);
}

}  // namespace
