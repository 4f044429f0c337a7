// Pausing a game: nothing moves or counts while paused, play goes on exactly where it stopped,
// the screen says so and rests, and only the right events end the pause.
#include <algorithm>
#include <functional>
#include <vector>
#include <tuple>

#include "jwe/Screen.h"
#include "jwe/SoundMute.h"
#include "support/GameFixture.h"
#include "support/SurfaceProbe.h"

namespace wtrq::test {
namespace {

class Pause : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Focus and minimise events arrive as SDL_ACTIVEEVENT, so they are enabled here for the
        // tests to push them.
        SDL_EventState(SDL_ACTIVEEVENT, SDL_ENABLE);
        // A woodworker at work, and an office whose workers walk a long way to their jobs.
        game->world.addBuilding(BuildingType::Office, 1, 1);
        game->world.addBuilding(BuildingType::Woodworker, 8, 10);
        game->world.buildings.back().workers = 1;
        game->setStatus("Building successfully bought!", 3000);
        clock.advance(1000);
        game->runPass();
    }

    // A new worker on his way from the office to a workplace at (tx, ty).
    void sendWorker(int tx, int ty)
    {
        game->world.addBuilding(BuildingType::Woodworker, tx, ty);
        game->world.pendingHire = static_cast<int>(ElfType::Worker);
        ASSERT_TRUE(game->world.placeNewElf(1, 1));
        // The elf just placed is last in the list, and assignWorker takes the elf to send from
        // workerToAssign.
        game->world.workerToAssign = static_cast<int>(game->world.elves.size()) - 1;
        ASSERT_TRUE(game->world.assignWorker(tx, ty));
    }

    // What must stand still while paused.
    auto snapshot() const
    {
        const Elf& elf = game->world.elves.back();
        // Tuple comparison checks every part with ==, so one EXPECT_EQ covers the countdown, wood,
        // money, the walking elf's place and step, and the status text.
        return std::make_tuple(game->secondsLeft, game->world.wood, game->world.money, elf.x, elf.y, elf.dx, elf.dy,
                               game->statusLine().currentText());
    }

    // Simulated minutes of passes, one a second.
    void playFor(int seconds)
    {
        // Each pass advances simulated time by a full second; a failing ASSERT_TRUE here ends only
        // this helper, not the calling test.
        for (int i = 0; i < seconds; ++i) {
            clock.advance(1000);
            ASSERT_TRUE(game->runPass());
        }
    }
};

TEST_F(Pause, NothingMovesOrCountsAndPlayGoesOnWhereItStopped)
{
    struct Case {
        const char* how;
        std::function<void()> pause;
        std::function<void()> resume;
        int workX, workY;
    };
    // Each case sends its own worker to a different far tile, so elves.back() is a fresh elf still
    // on the road when the pause begins.
    const Case cases[] = {
        {"P and P again", [] { pushKey(SDLK_p); }, [] { pushKey(SDLK_p); }, 17, 2},
        {"focus lost and back", [] { pushFocus(SDL_APPINPUTFOCUS, false); }, [] { pushFocus(SDL_APPINPUTFOCUS, true); },
         17, 6},
        {"minimised and restored", [] { pushFocus(SDL_APPACTIVE, false); }, [] { pushFocus(SDL_APPACTIVE, true); }, 14,
         12},
        {"focus lost, then a click in the window", [] { pushFocus(SDL_APPINPUTFOCUS, false); },
         [] { pushButton(SDL_BUTTON_LEFT); }, 17, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        sendWorker(c.workX, c.workY);
        game->setStatus("Building successfully bought!", 3000);
        playFor(1);
        c.pause();
        // The clock moves 400 ms before the pass that reads the pause event, and those 400 ms
        // count as running time.
        clock.advance(400);
        ASSERT_TRUE(game->runPass());
        ASSERT_TRUE(game->isPaused());
        const auto before = snapshot();
        // Ten simulated minutes, as 600 passes a second apart.
        playFor(10 * 60);
        EXPECT_EQ(snapshot(), before) << "ten minutes of pause changed the game";
        c.resume();
        // The resuming event is read without the clock moving, so no paused time reaches play.
        ASSERT_TRUE(game->runPass());
        EXPECT_FALSE(game->isPaused());
        EXPECT_FALSE(game->world.elvesPanelOpen) << "the click that ended the pause acts on nothing";
        // The 400 ms before the pause count: 600 more complete the second.
        clock.advance(599);
        // 400 + 599 = 999 ms of play, so the second is not yet complete and the countdown still
        // shows the paused value.
        game->runPass();
        EXPECT_EQ(game->secondsLeft, std::get<0>(before));
        clock.advance(1);
        // The 1000th millisecond completes the second, and the countdown drops by one.
        game->runPass();
        EXPECT_EQ(game->secondsLeft, std::get<0>(before) - 1);
        EXPECT_EQ(game->statusLine().currentText(), "Building successfully bought!")
            << "1000 ms of its 3000 have passed";
        playFor(6);
        EXPECT_GT(game->world.wood, std::get<1>(before)) << "production goes on";
        // x * 100 + y packs both coordinates into one number, so for rows under 100 the check
        // fails only if neither coordinate changed.
        EXPECT_NE(game->world.elves.back().x * 100 + game->world.elves.back().y,
                  std::get<3>(before) * 100 + std::get<4>(before))
            << "the elf walks on";
        EXPECT_EQ(game->statusLine().currentText(), "") << "and the message expires in play time";
    }
}

TEST_F(Pause, APausedGameSaysSoAndRestsUntilAnEventComes)
{
    pushKey(SDLK_p);
    const unsigned long flipsBefore = screen.flipCount();
    const int waitsBefore = pacer.waits;
    game->runPass();
    // Pushing P and running one pass shows exactly one frame, the paused one.
    EXPECT_EQ(screen.flipCount(), flipsBefore + 1) << "the paused frame is shown once";
    playFor(30);
    EXPECT_EQ(screen.flipCount(), flipsBefore + 1) << "and not drawn again while nothing happens";
    // All 31 paused passes, the first included, still wait on the pacer even though they draw
    // nothing.
    EXPECT_EQ(pacer.waits, waitsBefore + 31);
    // An uncovered window is drawn again; the mouse moving over it is not.
    SDL_Event expose{};
    // An uncovered window is signalled by SDL_VIDEOEXPOSE, and that event alone draws the paused
    // screen again.
    expose.type = SDL_VIDEOEXPOSE;
    SDL_PushEvent(&expose);
    game->runPass();
    EXPECT_EQ(screen.flipCount(), flipsBefore + 2);

    // The sign: the same moment drawn paused and running differs just in the middle.
    auto middle = [this] {
        drawOnce();
        std::vector<Uint32> pixels;
        // Takes the 120×80 block at x 260..379 and y 200..279 from a fresh drawing of the current
        // state.
        for (int y = 200; y < 280; ++y)
            for (int x = 260; x < 380; ++x) pixels.push_back(pixelAt(frame, x, y));
        return pixels;
    };
    const std::vector<Uint32> paused = middle();
    // resume and pause switch state directly, without events or passes, so both drawings show the
    // same moment.
    game->resume();
    const std::vector<Uint32> running = middle();
    int differing = 0;
    for (std::size_t i = 0; i < paused.size(); ++i) differing += paused[i] != running[i] ? 1 : 0;
    EXPECT_GT(differing, 40) << "no \"Paused\" in the middle of the screen";
    EXPECT_GT(std::count(paused.begin(), paused.end(), 0u), 20) << "black letters";
    // Back to paused, so that the P pushed next is what ends the pause.
    game->pause();

    pushKey(SDLK_p);
    game->runPass();
    game->runPass();
    // The resuming pass and the one after it each flip once, bringing the total to four.
    EXPECT_EQ(screen.flipCount(), flipsBefore + 4) << "a running game draws every pass";
}

TEST_F(Pause, OnlyPOrTheFocusEndAPauseThePlayerChose)
{
    pushKey(SDLK_p);
    game->runPass();
    pushKey(SDLK_SPACE);
    pushButton(SDL_BUTTON_LEFT);
    pushButton(SDL_BUTTON_RIGHT);
    pushFocus(SDL_APPMOUSEFOCUS, true);
    pushFocus(SDL_APPINPUTFOCUS, true);
    // Space, both buttons and both kinds of regained focus all arrive in one pass. None of them
    // ends a pause taken with P, and the right click, which opens the build menu in play, has no
    // effect.
    game->runPass();
    EXPECT_TRUE(game->isPaused());
    EXPECT_FALSE(game->buildMenuOpen) << "clicks on a paused game do nothing";
    EXPECT_FALSE(game->world.elvesPanelOpen);
    // The pointer leaving the window does not pause a running game either.
    pushKey(SDLK_p);
    pushFocus(SDL_APPMOUSEFOCUS, false);
    // P resumes the game first, then the mouse-focus loss is read in the same pass and leaves the
    // game running.
    game->runPass();
    EXPECT_FALSE(game->isPaused());
}

TEST_F(Pause, EscapeAndTheWindowCloseStillLeaveAPausedGame)
{
    for (const auto& leave : {std::function<void()>([] { pushKey(SDLK_ESCAPE); }), std::function<void()>(pushQuit)}) {
        // beginRun starts a fresh run for each way of leaving.
        game->beginRun();
        pushKey(SDLK_p);
        game->runPass();
        ASSERT_TRUE(game->isPaused());
        leave();
        // runPass returns false when the loop ends, and endRun then returns true for both Escape
        // and the window close.
        EXPECT_FALSE(game->runPass());
        EXPECT_TRUE(game->endRun());
        // Clears the pause left by this round before the next one begins.
        game->resume();
    }
    // Neither run reached the end of the countdown, so no score reaches the board.
    EXPECT_FALSE(board.shownScore.has_value());
}

TEST_F(Pause, MSwitchesTheSoundInPlayAndWhilePausedWithoutTouchingTheGame)
{
    soundMute().set(false);
    // M is pressed twice while running and twice while paused; P is pushed only once, before the
    // first paused step.
    const bool pausedSteps[] = {false, false, true, true};
    bool expected = false;
    for (const bool paused : pausedSteps) {
        SCOPED_TRACE(paused ? "paused" : "running");
        if (paused && !game->isPaused()) {
            pushKey(SDLK_p);
            game->runPass();
        }
        pushKey(SDLK_m);
        ASSERT_TRUE(game->runPass());
        // Each M flips the mute, so the expected state alternates: muted, unmuted, muted, unmuted.
        expected = !expected;
        EXPECT_EQ(soundMute().muted(), expected);
        EXPECT_EQ(game->isPaused(), paused) << "M neither pauses nor goes on";
    }
    // The mute lives in soundMute(), outside the game under test, so it is put back to unmuted.
    soundMute().set(false);
}

}  // namespace
}  // namespace wtrq::test
