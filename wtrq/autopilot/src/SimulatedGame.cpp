// The headless game: the screen's seams filled with a manual clock, a seeded random source,
// silence and a board that only notes the score.
#include "autopilot/SimulatedGame.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <optional>
#include <random>

#include "jwe/Font.h"
#include "jwe/Package.h"
#include "jwe/ScratchFolder.h"
#include "jwe/Screen.h"

namespace wtrq::pilot {

namespace {

class SimulatedClock final : public TickSource {
public:
    Ticks now() const override { return current; }
    Ticks current = 1000;
};

// rand()-like numbers (0 to 32767) from a fixed seed, so a seed always plays the same game.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine(seed == 0 ? 1 : seed) {}
    int next() override { return static_cast<int>(engine() % 32768u); }

private:
    std::minstd_rand engine;
};

class Silence final : public SoundPlayer {
public:
    void load() override {}
    void play(GameSound) override {}
    void release() override {}
};

class NotedBoard final : public ScoreBoardRunner {
public:
    bool showScoreBoard(int score) override
    {
        shown = score;
        return true;
    }
    std::optional<int> shown;
};

class NoPacing final : public FramePacer {
public:
    void passDone() override {}
};

}  // namespace

HeadlessSession::HeadlessSession(const std::filesystem::path& gameData, int screenWidth, int screenHeight)
    : startFolder(std::filesystem::current_path())
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Ctrl+C and SIGTERM end the process as usual: nothing here reads SDL's quit events.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    std::filesystem::current_path(gameData);
    screen.init(SDL_INIT_VIDEO, screenWidth, screenHeight, 32, SDL_SWSURFACE);
    TTF_Init();
    Package gui("data/gui.pjw");
    gui.extractTo("palab.ttf", scratchPath("guifont.ttf"));
    gui.close();
    font.open(scratchPath("guifont.ttf"), 16);
}

HeadlessSession::~HeadlessSession()
{
    font.close();
    TTF_Quit();
    SDL_Quit();
    scratchFolder().removeAll();
    std::error_code ignored;
    std::filesystem::current_path(startFolder, ignored);
}

struct SimulatedGame::Parts {
    Parts(unsigned seed, Strategy strategy) : random(seed), pilot(std::move(strategy)), input(pilot, clock) {}
    SimulatedClock clock;
    SeededRandom random;
    Silence sounds;
    NotedBoard board;
    NoPacing pacer;
    Autopilot pilot;
    PilotInput input;
};

SimulatedGame::SimulatedGame(unsigned seed, Strategy strategy, std::int32_t gameSeconds)
    : parts(std::make_unique<Parts>(seed, std::move(strategy)))
{
    GameSeams seams;
    seams.clock = &parts->clock;
    seams.input = &parts->input;
    seams.sounds = &parts->sounds;
    seams.random = &parts->random;
    seams.scoreBoard = &parts->board;
    game = std::make_unique<GameScreen>(parts->pacer, GameOptions{gameSeconds}, seams);
    parts->pilot.attach(game.get());
}

SimulatedGame::~SimulatedGame() = default;

Ticks SimulatedGame::now() const
{
    return parts->clock.current;
}

GameRecord SimulatedGame::play(const std::function<void(const GameScreen&)>& afterPass)
{
    game->loadResources();
    game->beginRun();
    GameRecord record;
    bool going = true;
    int pressesSeen = 0;
    while (going) {
        // A press is usually followed by the next gesture at once; only a pilot that waits
        // goes over to the long steps.
        const bool pressed = parts->input.presses() != pressesSeen;
        pressesSeen = parts->input.presses();
        Ticks& now = parts->clock.current;
        now += parts->input.acting() || pressed ? actionPass : waitingPass - now % waitingPass;
        going = game->runPass();
        ++record.passes;
        if (afterPass) afterPass(*game);
    }
    game->endRun();
    record.reachedScoreBoard = parts->board.shown.has_value();
    record.score = parts->board.shown.value_or(0);
    record.presses = parts->input.presses();
    return record;
}

}  // namespace wtrq::pilot
