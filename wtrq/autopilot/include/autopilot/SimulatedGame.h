// A whole game played by the pilot without a window, in simulated time: the game screen runs
// pass by pass on the game's real packages with a clock that only moves when told to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "autopilot/Autopilot.h"
#include "autopilot/PilotInput.h"
#include "game/GameScreen.h"

namespace wtrq::pilot {

// SDL on its dummy video driver with a 640 x 480 screen and the game's own font, inside the
// folder that holds the packages; everything is put back when it ends. One at a time.
class HeadlessSession {
public:
    // `gameData`: the folder holding "data/*.pjw". Throws the package's errors. A screen smaller
    // than the game's clips away most of the drawing, for runs nobody looks at; the game plays
    // the same, since nothing it decides depends on the screen.
    explicit HeadlessSession(const std::filesystem::path& gameData, int screenWidth = 640, int screenHeight = 480);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

private:
    std::filesystem::path startFolder;
};

struct GameRecord {
    bool reachedScoreBoard = false;
    int score = 0;
    int presses = 0;
    int passes = 0;
};

class SimulatedGame {
public:
    // A game on the map and finds that `seed` gives; needs a HeadlessSession.
    SimulatedGame(unsigned seed, Strategy strategy, std::int32_t gameSeconds = fullGameSeconds);
    ~SimulatedGame();

    // Plays to the end; `afterPass` sees the screen after every pass.
    GameRecord play(const std::function<void(const GameScreen&)>& afterPass = {});

    const GameScreen& screen() const { return *game; }
    Ticks now() const;

    // Game time a pass takes while the pilot points and presses: a brisk player's click
    // (pointing, then pressing) takes two of them.
    static constexpr Ticks actionPass = 125;
    // While the pilot waits, passes fall on the half seconds on which the elves' tick, the
    // countdown and every production period end (except a foundry's with two or four carriers,
    // 2500 and 1500 ms, which the pilot passes through on the way to five), so waiting in long
    // steps loses next to no production.
    static constexpr Ticks waitingPass = 500;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
    std::unique_ptr<GameScreen> game;
};

}  // namespace wtrq::pilot
