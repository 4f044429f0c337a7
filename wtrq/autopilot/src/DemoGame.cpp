// The demo: the real game screen with the pilot's input and pointer in place of the user's.
#include "autopilot/DemoGame.h"

#include <SDL.h>

#include "autopilot/Autopilot.h"
#include "autopilot/PilotInput.h"
#include "game/GameScreen.h"

namespace wtrq::pilot {

namespace {

// A pointer a watcher can follow: quick, but resting a moment on each target before the press.
constexpr PointerPace demoPace{1100.0, 140};

// The end of a demo goes back to the main menu.
class NoBoard final : public ScoreBoardRunner {
public:
    bool showScoreBoard(int) override { return true; }
};

// Hides the system pointer for the demo's length: the pilot's own is the one that counts.
class HiddenCursor {
public:
    HiddenCursor() : before(SDL_ShowCursor(SDL_QUERY)) { SDL_ShowCursor(SDL_DISABLE); }
    ~HiddenCursor() { SDL_ShowCursor(before); }
    HiddenCursor(const HiddenCursor&) = delete;
    HiddenCursor& operator=(const HiddenCursor&) = delete;

private:
    int before;
};

}  // namespace

bool playDemoGame(FramePacer& pacer, std::int32_t gameSeconds)
{
    Autopilot pilot;
    PilotInput input(pilot, sdlTicks(), &sdlInput(), demoPace);
    NoBoard board;
    GameSeams seams;
    seams.input = &input;
    seams.overlay = &input;
    seams.scoreBoard = &board;
    GameScreen game(pacer, GameOptions{gameSeconds}, seams);
    pilot.attach(&game);
    game.loadResources();
    const HiddenCursor hidden;
    return game.run();
}

}  // namespace wtrq::pilot
