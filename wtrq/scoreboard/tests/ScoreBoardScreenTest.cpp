// The board as a screen: it rests while nothing changes, takes every event of its last pass,
// goes on without its picture, fits the page address, and knows when M is a letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "LoopbackServer.h"
#include "jwe/Font.h"
#include "jwe/Screen.h"
#include "jwe/SoundMute.h"
#include "jwe/Surfaces.h"
#include "pjw/PackageWriter.h"
#include "scoreboard/FittedText.h"
#include "scoreboard/ScoreBoard.h"

using namespace boardtest;

namespace {

const std::string page = "http://127.0.0.1:8642/teamweb/wtrq/";
constexpr int shownScore = 1273;

class BoardScreen : public BoardFixture {};

// The event carries only its type, which is enough for SDL_VIDEOEXPOSE.
void pushSimple(Uint8 type)
{
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

// The rightmost column of the screen holding a white pixel in rows [top, bottom), -1 for none.
int rightmostWhite(int top, int bottom)
{
    SDL_Surface* surface = screen.surface();
    int rightmost = -1;
    // The surface is locked around the getPixel reads and unlocked before returning.
    lockSurface(surface);
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(getPixel(surface, x, y), surface->format, &r, &g, &b);
            if (r == 255 && g == 255 && b == 255) {
                rightmost = std::max(rightmost, x);
            }
        }
    }
    unlockSurface(surface);
    return rightmost;
}

// The first frame is flipped before pass 1. Passes 2 and 3 see no event, so there is no flip. The
// key pushed at pass 3 is drawn before pass 4. The expose pushed at pass 5 asks for a redraw
// before pass 6. The Escape at pass 6 leaves without drawing, which gives {1,1,1,2,2,3,3}.
TEST_F(BoardScreen, RestsUntilSomethingChangesAndAKeyShowsAtOnce)
{
    const unsigned long start = screen.flipCount();
    std::vector<unsigned long> flips;
    std::vector<std::uint8_t> afterKey;
    ScriptedPacer pacer([&](int pass) {
        flips.push_back(screen.flipCount() - start);
        if (pass == 3) pushKeys({{SDLK_k}});
        if (pass == 4) afterKey = captureScreen();
        if (pass == 5) pushSimple(SDL_VIDEOEXPOSE);
        if (pass == 6) pushKeys({{SDLK_ESCAPE}});
    });
    wtrq::ScoreBoard board(pacer, nullptr, {{"127.0.0.1", closedLoopbackPort()}, page});
    EXPECT_TRUE(board.showScoreBoard(shownScore));
    drainEvents();
    EXPECT_EQ(flips, (std::vector<unsigned long>{1, 1, 1, 2, 2, 3, 3}));
    EXPECT_TRUE(afterKey == frameWith(boardLines(
                                page, {{40, 320, "You scored: 1273"}, {40, 350, "Enter your name:"}, {40, 370, "k_"}})))
        << "the typed letter shows in the very next frame";
}

TEST_F(BoardScreen, EventsQueuedBehindTheLeavingKeyStayOnTheBoard)
{
    const struct {
        const char* name;
        std::vector<KeyPress> presses;
        bool closeAfter;
        bool backToMenu;
    } cases[] = {
        {"Return after Escape", {{SDLK_ESCAPE}, {SDLK_RETURN}}, false, true},
        {"Return after NO", {{SDLK_RETURN}, {SDLK_DOWN}, {SDLK_RETURN}, {SDLK_RETURN}, {SDLK_UP}}, false, true},
        {"a window close after Escape still quits", {{SDLK_ESCAPE}, {SDLK_a}}, true, false},
    };
    for (const auto& c : cases) {
        ScriptedPacer pacer([&](int pass) {
            if (pass == 1) {
                pushKeys(c.presses);
                if (c.closeAfter) pushQuit();
            }
        });
        wtrq::ScoreBoard board(pacer, nullptr, {{"127.0.0.1", closedLoopbackPort()}, page});
        EXPECT_EQ(board.showScoreBoard(shownScore), c.backToMenu) << c.name;
        SDL_Event left;
        EXPECT_EQ(SDL_PollEvent(&left), 0) << c.name << ": an event was left for the main menu";
        drainEvents();
    }
}

TEST_F(BoardScreen, APictureThatDoesNotDecodeLeavesABlackBoardThatWorksOn)
{
    // The package holds four bytes that are not a picture, so loading fails and the board falls
    // back to black.
    pjw::writePackage("data/gui.pjw", {{"scoreboard.png", {'n', 'o', 'p', 'e'}}}, 42);
    // The screen is first filled with a non-black colour, so a board that skipped its black fill
    // would leave this showing.
    fill(screen.surface(), 9, 9, 9);
    std::vector<std::uint8_t> shown;
    ScriptedPacer pacer([&](int pass) {
        if (pass == 1) pushKeys({{SDLK_o}, {SDLK_k}});
        if (pass == 2) {
            shown = captureScreen();
            pushKeys({{SDLK_RETURN}, {SDLK_DOWN}, {SDLK_RETURN}});
        }
    });
    wtrq::ScoreBoard board(pacer, nullptr, {{"127.0.0.1", closedLoopbackPort()}, page});
    testing::internal::CaptureStderr();
    bool backToMenu = false;
    ASSERT_NO_THROW(backToMenu = board.showScoreBoard(shownScore));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(backToMenu);
    EXPECT_NE(errors.find("scoreboard.png"), std::string::npos) << errors;
    ASSERT_FALSE(shown.empty());
    // The same texts as over the picture, on black.
    fill(screen.surface(), 0, 0, 0);
    for (const TextAt& line :
         boardLines(page, {{40, 320, "You scored: 1273"}, {40, 350, "Enter your name:"}, {40, 370, "ok_"}})) {
        if (line.fitWidth > 0) {
            wtrq::FittedText(font, line.text, line.fitWidth).draw(screen.surface(), line.x, line.y, {255, 255, 255, 0});
        } else {
            drawText(screen.surface(), line.x, line.y, font.ttfFont(), line.text, {255, 255, 255, 0});
        }
    }
    EXPECT_TRUE(shown == captureScreen());
}

TEST_F(BoardScreen, ThePageAddressFitsBetweenItsPlaceAndTheRightEdge)
{
    const std::string longPage = "https://scores.example.org/teamweb/wtrq/all-scores-of-every-season-since-2007/";
    const struct {
        std::string address;
        bool shrunk;
        bool cut;
    } cases[] = {
        {"http://a.example/", false, false},
        {page, true, false},
        {longPage, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // 240 is the room drawBoard gives, target->w - 400, on a screen 640 pixels wide, as the
        // right-edge check below assumes.
        const wtrq::FittedText fitted(font, c.address, 240);
        EXPECT_LE(fitted.width(), 240);
        EXPECT_EQ(fitted.size() < font.size(), c.shrunk);
        EXPECT_GE(fitted.size(), wtrq::smallestLegibleSize);
        if (c.cut) {
            // The text is cut, ending in "...", only once shrinking to the smallest legible size
            // is not enough.
            EXPECT_EQ(fitted.size(), wtrq::smallestLegibleSize) << "cut only at the smallest size";
            ASSERT_GT(fitted.shownText().size(), 3u);
            EXPECT_EQ(fitted.shownText().substr(fitted.shownText().size() - 3), "...");
            const std::string kept = fitted.shownText().substr(0, fitted.shownText().size() - 3);
            EXPECT_EQ(c.address.compare(0, kept.size(), kept), 0) << "the start is kept";
        } else {
            EXPECT_EQ(fitted.shownText(), c.address) << "the whole address";
        }

        // On the board, nothing of it reaches the right edge.
        ScriptedPacer pacer([](int pass) {
            if (pass == 1) pushKeys({{SDLK_ESCAPE}});
        });
        wtrq::ScoreBoard board(pacer, nullptr, {{"127.0.0.1", closedLoopbackPort()}, c.address});
        board.showScoreBoard(shownScore);
        drainEvents();
        // Rows 440 to 461 hold the page line drawn at y 440. Its rightmost white pixel must lie
        // past x 400 and before the last column.
        const int right = rightmostWhite(440, 462);
        EXPECT_GT(right, 400);
        EXPECT_LT(right, 639);
    }
}

TEST_F(BoardScreen, MIsALetterInTheNameAndSwitchesTheSoundElsewhere)
{
    // Sound starts unmuted, and is unmuted again at the end so other tests are unaffected.
    soundMute().set(false);
    std::vector<std::uint8_t> typed;
    std::vector<std::uint8_t> asking;
    std::vector<bool> muted;
    ScriptedPacer pacer([&](int pass) {
        // Mute is sampled at the start of each pass. Both M presses at pass 1 are typed as
        // letters, giving "mM", so passes 1 and 2 read unmuted. The M pressed while the question
        // is asked toggles the sound, so passes 3 and 4 read muted.
        muted.push_back(soundMute().muted());
        if (pass == 1) pushKeys({{SDLK_m}, {SDLK_m, KMOD_LSHIFT}});
        if (pass == 2) {
            typed = captureScreen();
            pushKeys({{SDLK_RETURN}, {SDLK_m}});
        }
        if (pass == 3) {
            asking = captureScreen();
            pushKeys({{SDLK_ESCAPE}});
        }
    });
    wtrq::ScoreBoard board(pacer, nullptr, {{"127.0.0.1", closedLoopbackPort()}, page});
    EXPECT_TRUE(board.showScoreBoard(shownScore));
    drainEvents();
    EXPECT_EQ(muted, (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(typed == frameWith(boardLines(
                             page, {{40, 320, "You scored: 1273"}, {40, 350, "Enter your name:"}, {40, 370, "mM_"}})));
    EXPECT_TRUE(asking == frameWith(boardLines(page, {{40, 320, "Send and fetch scores"},
                                                      {40, 340, "from the Internet?"},
                                                      {40, 370, "[ YES ]"},
                                                      {40, 390, "  NO"}})))
        << "M while asking moves nothing";
    soundMute().set(false);
}

}  // namespace
