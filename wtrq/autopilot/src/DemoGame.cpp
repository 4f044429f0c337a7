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
    // The system pointer stays as it is: hiding it (SDL_ShowCursor) leaves a scaled window
    // showing an old picture instead of the game's frames.
    return game.run();
}

}  // namespace wtrq::pilot
