// Whole frames of the play screen, drawn with the game's own pictures and font on the display
// surface, must come out pixel for pixel as the plain drawing path makes them: every blit straight
// from the loaded pictures and every text rendered anew. The checksums in the table were taken
// from that plain path; a frame that differs is written out as a BMP next to the test's
// temporary files for a look.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "game/BuildMenu.h"
#include "game/ElvesPanel.h"
#include "game/InfoPanel.h"
#include "jwe/Font.h"
#include "jwe/ScratchFolder.h"
#include "jwe/Screen.h"
#include "jwe/Surfaces.h"
#include "support/BusyWorld.h"
#include "support/GameFixture.h"
#include "support/LcgRandom.h"

namespace wtrq::test {
namespace {

namespace fs = std::filesystem;

// FNV-1a over the red, green and blue bytes of every pixel, whatever the surface's format.
std::uint64_t frameChecksum(SDL_Surface* surface)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](Uint8 byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    lockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(getPixel(surface, x, y), surface->format, &r, &g, &b);
            mix(r);
            mix(g);
            mix(b);
        }
    }
    unlockSurface(surface);
    return hash;
}

struct Play {
    GameScreen& game;
    ManualClock& clock;
    TestInput& input;
    World& world() { return game.world; }
};

using Step = std::function<void(Play&)>;

struct Scenario {
    const char* name;
    Step setUp;
    // A frame is drawn and checked after each step.
    std::vector<Step> steps;
    // Of the frames the plain drawing path made, one per step.
    std::vector<std::uint64_t> checksums;
};

void hireAt(World& world, ElfType type, int tx, int ty)
{
    world.pendingHire = static_cast<int>(type);
    ASSERT_TRUE(world.placeNewElf(tx, ty));
}

// The busy world with a status line: the frame the busy-frame benchmark draws.
void busyGame(Play& play)
{
    fillBusyWorld(play.world());
    play.input.position = {busyMouseX, busyMouseY};
    play.game.setStatus(busyStatus, -1);
}

// Every kind of building, markers, a working mine and foundry with a carrier on its route, and
// geologists walking about.
void everyBuilding(Play& play)
{
    World& world = play.world();
    world.addBuilding(BuildingType::Iron, 3, 10);
    world.addBuilding(BuildingType::Oil, 8, 10);
    world.addBuilding(BuildingType::Office, 1, 2);
    world.addBuilding(BuildingType::Office, 1, 4);
    world.addBuilding(BuildingType::Mine, 3, 9);
    world.addBuilding(BuildingType::Foundry, 5, 10);
    world.addBuilding(BuildingType::Plastics, 8, 9);
    world.addBuilding(BuildingType::Woodworker, 12, 3);
    world.addBuilding(BuildingType::Factory, 14, 6);
    world.buildings[4].workers = 3;
    world.buildings[5].workers = 4;
    world.buildings[6].workers = 6;
    world.buildings[7].workers = 1;
    hireAt(world, ElfType::Geologist, 1, 2);
    hireAt(world, ElfType::Geologist, 1, 2);
    hireAt(world, ElfType::Carrier, 1, 2);
    hireAt(world, ElfType::Worker, 1, 4);
    world.carrierForMine = 2;
    ASSERT_TRUE(world.chooseMine(3, 9));
    ASSERT_TRUE(world.chooseFoundry(5, 10));
    world.workerToAssign = 3;
    ASSERT_TRUE(world.assignWorker(14, 6));
    world.wood = 1234;
    world.steel = 56;
    world.plastic = 7;
}

void advance(Play& play, Ticks ms)
{
    play.clock.advance(ms);
}

const Scenario scenarios[] = {
    {"BusyFrame",
     busyGame,
     {
         [](Play&) {},
         [](Play& play) { advance(play, 16); },
         // Production, the elves' tick and new numbers on the top bar.
         [](Play& play) { advance(play, 600); },
         [](Play& play) {
             play.world().money = 12345;
             play.game.secondsLeft = 3 * 60 + 7;
             advance(play, 250);
         },
         // A status line of its own lifetime, then gone.
         [](Play& play) { play.game.setStatus("You don't have enough money!", 3000); },
         [](Play& play) { advance(play, 3000); },
     },
     {1580417551932685600ull, 1580417551932685600ull, 5972302741615259701ull, 16115280597065743837ull,
      341947282129307728ull, 4273622517097094510ull}},
    {"EveryBuilding",
     everyBuilding,
     {
         [](Play&) {},
         [](Play& play) { advance(play, 500); },
         [](Play& play) { advance(play, 700); },
         [](Play& play) {
             openInfoPanel(play.world(), 5 * 32 + 5, 11 * 32 + 5);  // the foundry
             advance(play, 3100);
         },
         [](Play& play) {
             openInfoPanel(play.world(), 1 * 32 + 5, 3 * 32 + 5);  // an office
             advance(play, 900);
         },
     },
     {2398920183598003260ull, 9342353520261144947ull, 13340212590906067904ull, 16427087539396588161ull,
      5769344846522684950ull}},
    {"PlacingOnAnInvalidSpot",
     [](Play& play) {
         everyBuilding(play);
         play.input.position = {7 * 32 + 10, 6 * 32 + 10};
         play.world().startPlacement(BuildingType::Mine);
     },
     {
         [](Play&) {},                            // hidden part of the blink
         [](Play& play) { advance(play, 300); },  // the preview with its red cross
         [](Play& play) { advance(play, 300); },
         [](Play& play) {  // a valid spot: no cross
             play.input.position = {3 * 32 + 10, 9 * 32 + 10};
             advance(play, 400);
         },
         [](Play& play) {
             play.world().cancelPlacement();
             play.world().startPlacement(BuildingType::Foundry);
             play.input.position = {639, 479};  // clamped to the map's corner
             advance(play, 260);
         },
     },
     {2398920183598003260ull, 13798746797257746749ull, 11980836821276300081ull, 15731537839456053783ull,
      4786927741363634925ull}},
    {"MenusOpen",
     everyBuilding,
     {
         [](Play& play) {
             play.game.buildMenuOpen = true;
             const MousePosition corner = buildMenuCorner(500, 400);
             play.game.buildMenuX = corner.x;
             play.game.buildMenuY = corner.y;
             play.input.position = {corner.x + 50, corner.y + 130};  // the mine's band
         },
         [](Play& play) {
             play.input.position = {play.game.buildMenuX + 50, play.game.buildMenuY + 180};
         },
         [](Play& play) {
             play.game.buildMenuOpen = false;
             play.game.gameMenuOpen = true;
             play.input.position = {100, 70};
         },
         [](Play& play) {
             play.input.position = {100, 45};
         },
         [](Play& play) {
             play.game.gameMenuOpen = false;
             openElvesPanel(play.world(), 600, 450);
             play.input.position = {440, 440};
         },
     },
     {4799763051544436631ull, 15435935167742372355ull, 6411982709046023875ull, 2190308568515916159ull,
      9588835550614378201ull}},
    {"SelectionWaits",
     everyBuilding,
     {
         [](Play& play) {
             openElvesPanel(play.world(), 300, 200);
             play.world().pendingHire = static_cast<int>(ElfType::Worker);
             play.game.setStatus("Select office to upkeep new elf...", -1);
         },
         [](Play& play) {
             play.world().pendingHire = -1;
             play.game.setStatus("New elf hired!", 3000);
             advance(play, 100);
         },
         [](Play& play) {
             play.game.setStatus("Can't work here! Building is full or it's office (offices need no workers)!", 3000);
         },
         [](Play& play) { play.game.clearStatus(); },
     },
     {10943818106748057406ull, 2815058140903609310ull, 17719980702447898964ull, 18375707387167960008ull}},
};

// A scenario of the table above, drawn at a colour depth the game offers.
class FramePixels : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void SetUp() override
    {
        previousFolder = fs::current_path();
        fs::current_path(WTRQ_GAME_TEST_DATA);
        screen.init(SDL_INIT_VIDEO, 640, 480, depth(), SDL_SWSURFACE);
        TTF_Init();
        font.open(WTRQ_GAME_TEST_GAME_FONT, 16);
    }
    void TearDown() override
    {
        font.close();
        TTF_Quit();
        SDL_Quit();
        scratchFolder().removeAll();
        fs::current_path(previousFolder);
    }
    const Scenario& scenario() const { return scenarios[std::get<0>(GetParam())]; }
    int depth() const { return std::get<1>(GetParam()); }
    fs::path previousFolder;
};

TEST_P(FramePixels, FramesMatchThePlainDrawing)
{
    const Scenario& want = scenario();
    ASSERT_EQ(screen.surface()->format->BitsPerPixel, depth());

    ManualClock clock{100000};
    LcgRandom random{7};  // the map and everything the elves decide come from it
    RecordingSounds sounds;
    TestInput input;
    RecordingBoard board;
    NoPacer pacer;
    GameSeams seams;
    seams.clock = &clock;
    seams.input = &input;
    seams.sounds = &sounds;
    seams.random = &random;
    seams.scoreBoard = &board;
    GameScreen game(pacer, GameOptions{}, seams);
    game.loadResources();
    game.beginRun();
    Play play{game, clock, input};
    want.setUp(play);

    std::vector<std::uint64_t> got;
    for (std::size_t i = 0; i < want.steps.size(); ++i) {
        want.steps[i](play);
        game.drawFrame(screen.surface());
        got.push_back(frameChecksum(screen.surface()));
        if (i < want.checksums.size() && got.back() != want.checksums[i]) {
            const std::string name = ::testing::TempDir() + "frame-" + want.name + "-" + std::to_string(depth()) + "-" +
                                     std::to_string(i) + ".bmp";
            SDL_SaveBMP(screen.surface(), name.c_str());
            ADD_FAILURE() << "frame " << i << " differs; written to " << name;
        }
    }
    std::string listed;
    for (std::uint64_t sum : got) listed += std::to_string(sum) + "ull, ";
    EXPECT_EQ(got, want.checksums) << "checksums: " << listed;
}

INSTANTIATE_TEST_SUITE_P(PlayScreen, FramePixels,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(scenarios))),
                                            ::testing::Values(32, 24)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(scenarios[std::get<0>(info.param)].name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "bit";
                         });

}  // namespace
}  // namespace wtrq::test
