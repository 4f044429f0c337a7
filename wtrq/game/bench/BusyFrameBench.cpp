// What one frame of a busy game costs: 30 buildings, 40 elves, both panels and a status line,
// drawn on the real pictures at the display's depth (32 bits, or the game's default 24); and
// how much of it is text drawing alone.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/ElvesPanel.h"
#include "game/GameScreen.h"
#include "game/InfoPanel.h"
#include "game/PanelLook.h"
#include "jwe/Font.h"
#include "jwe/ScratchFolder.h"
#include "jwe/Screen.h"
#include "support/BusyWorld.h"
#include "support/LcgRandom.h"

namespace {

using namespace wtrq;

class BenchClock final : public wtrq::TickSource {
public:
    Ticks now() const override { return current; }
    Ticks current = 1000;
};

class StillMouse final : public InputSource {
public:
    int poll(SDL_Event*) override { return 0; }
    MousePosition mouse() const override { return {test::busyMouseX, test::busyMouseY}; }
};

struct BusyGame {
    explicit BusyGame(int depth = 32)
    {
        std::filesystem::current_path(WTRQ_BENCH_DATA);
        screen.init(SDL_INIT_VIDEO, 640, 480, depth, SDL_SWSURFACE);
        TTF_Init();
        font.open(WTRQ_BENCH_FONT, 16);
        GameSeams seams;
        seams.clock = &clock;
        seams.input = &mouse;
        seams.random = &random;
        game = std::make_unique<GameScreen>(pacer, GameOptions{}, seams);
        game->loadResources();
        test::fillBusyWorld(game->world);
        game->setStatus(test::busyStatus, -1);
    }
    ~BusyGame()
    {
        game.reset();
        font.close();
        TTF_Quit();
        SDL_Quit();
        scratchFolder().removeAll();
    }
    BenchClock clock;
    StillMouse mouse;
    test::LcgRandom random{1};
    struct : FramePacer {
        void passDone() override {}
    } pacer;
    std::unique_ptr<GameScreen> game;
};

void BM_BusyFrame(benchmark::State& state)
{
    BusyGame busy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        busy.clock.current += 16;
        busy.game->drawFrame(screen.surface());
    }
    state.counters["buildings"] = static_cast<double>(busy.game->world.buildings.size());
    state.counters["elves"] = static_cast<double>(busy.game->world.elves.size());
}
BENCHMARK(BM_BusyFrame)->ArgName("depth")->Arg(32)->Arg(24)->Unit(benchmark::kMicrosecond);

// The same frame's texts only: stocks, the time's five copies, the status line's five, and
// the lines of both panels.
void BM_TextOfABusyFrame(benchmark::State& state)
{
    BusyGame busy;
    World& world = busy.game->world;
    const std::vector<std::string> infoLines = infoPanelLines(world, world.infoBuilding);
    const std::vector<std::string> elvesLines = {"--- FREE ELVES ---", "Select free worker (0)",
                                                 "Select free carrier (0)"};
    SDL_Surface* target = screen.surface();
    for (auto _ : state) {
        busy.game->drawStocks(target);
        busy.game->drawTimeLeft(target);
        busy.game->drawStatus(target);
        drawPanelLines(target, world.infoX, world.infoY, infoLines);
        drawPanelLines(target, world.elvesPanelX, world.elvesPanelY, elvesLines);
    }
}
BENCHMARK(BM_TextOfABusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
