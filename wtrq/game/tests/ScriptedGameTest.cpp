// A whole game on the real packages, played through clicks alone in simulated time, from the
// first office to a carrier's route and the end of the countdown.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "ScoreBound.h"
#include "support/GameFixture.h"

namespace wtrq::test {
namespace {

namespace fs = std::filesystem;

// Plays by pointing and pressing only; what it reads of the game is what a player sees.
class ScriptedPlayer {
public:
    // Holds references only, so the game, clock and input must outlive the player.
    ScriptedPlayer(GameScreen& game, ManualClock& clock, TestInput& input) : game(game), clock(clock), input(input) {}

    // Moves simulated time by step ms, 50 by default, before the pass; the result is runPass's,
    // which is false once the game has ended.
    bool pass(Ticks step = 50)
    {
        clock.advance(step);
        return game.runPass();
    }
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        // The first pass lets the game see the pointer at its new place before the press and
        // release arrive for the second pass.
        input.position = {x, y};
        pass();
        pushButton(button);
        pushButton(button, false);
        pass();
    }
    // Aims at the tile's centre, with tile rows starting 32 pixels down the screen; tile (2, 2) is
    // clicked at (80, 112).
    void clickTile(TilePos tile) { click(32 * tile.x + 16, 32 * (tile.y + 1) + 16); }
    void openBuildMenu()
    {
        // A right click toggles the build menu, so each helper checks the menu's state first.
        if (!game.buildMenuOpen) click(200, 150, SDL_BUTTON_RIGHT);
    }
    void closeBuildMenu()
    {
        if (game.buildMenuOpen) click(200, 150, SDL_BUTTON_RIGHT);
    }
    void chooseItem(int item)
    {
        openBuildMenu();
        // Aims 10 rows into the item's band: item 1 at 14 past the corner and item 6 at 134, both
        // inside the bands the menu test lists.
        click(game.buildMenuX + 100, game.buildMenuY + 14 + 24 * (item - 1));
    }
    // Tries spots from the top-left corner on until one is bought; the spot, or (-1, -1).
    TilePos buy(
        BuildingType type, const std::function<bool(TilePos)>& wanted = [](TilePos) { return true; })
    {
        // The building type's value serves as its menu item, office 1 through mine 6.
        chooseItem(static_cast<int>(type));
        // Tiles are tried row by row, and both loops stop as soon as placing ends.
        for (int ty = 0; ty < mapRows && game.world.placing; ++ty)
            for (int tx = 0; tx < mapColumns && game.world.placing; ++tx) {
                if (!wanted({tx, ty})) continue;
                clickTile({tx, ty});
                // The status line is the only sign of success a player gets.
                if (game.statusLine().currentText() == "Building successfully bought!") return {tx, ty};
            }
        click(200, 150, SDL_BUTTON_RIGHT);  // gives up: the menu cancels the placement
        closeBuildMenu();
        return {-1, -1};
    }
    bool hire(int item, TilePos office)
    {
        chooseItem(item);
        // Any other message means the hire did not start.
        if (game.statusLine().currentText() != "Select office to upkeep new elf...") return false;
        clickTile(office);
        closeBuildMenu();
        return game.statusLine().currentText() == "New elf hired!";
    }
    // Empty ground for the free-elves panel: a tile with no building on it.
    TilePos emptyGround() const
    {
        // Scans tiles 0..11 across and rows 2..9. Deposit markers do not count as taken, while any
        // other building does over its whole footprint; (0, 13) is the fallback when every tile is
        // taken.
        for (int ty = 2; ty < 10; ++ty)
            for (int tx = 0; tx < 12; ++tx) {
                bool taken = false;
                for (const Building& b : game.world.buildings)
                    taken = taken || (b.contains(tx, ty) && !isMarker(b.type));
                if (!taken) return {tx, ty};
            }
        return {0, 13};
    }
    bool pickFromElvesPanel(int line, const std::string& expected)
    {
        const TilePos ground = emptyGround();
        clickTile(ground);
        click(input.position.x + 20, game.world.elvesPanelY + 38 + 24 * (line - 1));
        return game.statusLine().currentText() == expected;
    }
    bool sendWorker(TilePos workplace)
    {
        if (!pickFromElvesPanel(1, "Select working place for worker...")) return false;
        clickTile(workplace);
        return game.statusLine().currentText() == "Worker is on his way to his new job!";
    }
    bool setUpCarrier(TilePos mine, TilePos foundry)
    {
        if (!pickFromElvesPanel(2, "Select mine where carrier picks up iron ore...")) return false;
        clickTile(mine);
        clickTile(foundry);
        return game.statusLine().currentText() == "Carrier is now supplying foundry with iron ore!";
    }
    // Lets the game run until the condition holds; false when the game ended first.
    bool waitFor(const std::function<bool()>& condition)
    {
        // The condition is checked before every pass, so one that already holds costs no time;
        // each pass is 250 ms.
        while (!condition())
            if (!pass(250)) return false;
        return true;
    }
    // An office with room, bought when every office is full.
    TilePos officeWithRoom()
    {
        for (const Building& b : game.world.buildings)
            if (b.type == BuildingType::Office && b.upkept < officeUpkeep) return {b.x, b.y};
        return buy(BuildingType::Office);
    }
    // Waits for the money a hire (and an office for it, when all are full) costs.
    bool hireInto(int item)
    {
        // Prices are indexed by item number and match the menu texts: worker 7 costs 200,
        // geologist 8 costs 600 and carrier 9 costs 400. The extra 700 pays for an office in case
        // every office is full.
        const int price[] = {0, 0, 0, 0, 0, 0, 0, 200, 600, 400};
        return waitFor([&] { return game.world.money >= price[item] + 700; }) && hire(item, officeWithRoom());
    }
    int count(BuildingType type) const
    {
        return static_cast<int>(std::count_if(game.world.buildings.begin(), game.world.buildings.end(),
                                              [type](const Building& b) { return b.type == type; }));
    }
    int count(ElfType type) const
    {
        return static_cast<int>(std::count_if(game.world.elves.begin(), game.world.elves.end(),
                                              [type](const Elf& e) { return e.type == type; }));
    }
    // Every geologist finds one deposit, iron or oil, sometimes where an obstacle stands and no
    // mine can go; a player hires more until a mine can be put on iron.
    TilePos mineOnIron()
    {
        // Deposits already tried, so that the same one is not bought on again.
        std::vector<TilePos> tried;
        for (int tries = 0; tries < 24; ++tries) {
            // Waits until every geologist has marked a deposit.
            if (!waitFor(
                    [&] { return count(BuildingType::Oil) + count(BuildingType::Iron) >= count(ElfType::Geologist); }))
                return {-1, -1};
            for (const Building& b : game.world.buildings) {
                const TilePos iron{b.x, b.y};
                if (b.type != BuildingType::Iron || std::find(tried.begin(), tried.end(), iron) != tried.end())
                    continue;
                tried.push_back(iron);
                if (!waitFor([&] { return game.world.money >= 4000; })) return {-1, -1};
                // A mine may go on the deposit's own tile or on the tile above it in the same
                // column.
                const TilePos mine = buy(BuildingType::Mine, [&](TilePos t) {
                    return t.x == iron.x && (t.y == iron.y || t.y == iron.y - 1);
                });
                std::printf("scripted player: iron at %d,%d: %s\n", iron.x, iron.y,
                            game.statusLine().currentText().c_str());
                if (mine.x != -1) return mine;
                break;  // the list changed under the loop: the marker stays, buildings may not
            }
            // When no untried deposit gave a mine, hire one more geologist, item 8, and try again,
            // for up to 24 rounds.
            if (!waitFor([&] { return game.world.money >= 1400; }) || !hireInto(8)) return {-1, -1};
        }
        return {-1, -1};
    }
    std::optional<TilePos> ironFound() const
    {
        // Returns the first iron marker in building order, or nothing.
        for (const Building& b : game.world.buildings)
            if (b.type == BuildingType::Iron) return TilePos{b.x, b.y};
        return std::nullopt;
    }

private:
    GameScreen& game;
    ManualClock& clock;
    TestInput& input;
};

class ScriptedGame : public SdlFixture {
protected:
    void SetUp() override
    {
        SdlFixture::SetUp();
        startFolder = fs::current_path();
        // The working directory moves to the test data folder so that loadResources finds the
        // game's files; TearDown restores the folder the run started in.
        fs::current_path(WTRQ_GAME_TEST_DATA);
    }
    void TearDown() override
    {
        fs::current_path(startFolder);
        SdlFixture::TearDown();
    }
    fs::path startFolder;
};

TEST_F(ScriptedGame, FromTheFirstOfficeToTheEndOfTimeThroughClicksAlone)
{
    ManualClock clock{1000};
    TestInput input;
    // Simulated time starts at 1000 ms, and the fixed seed 3 makes each run the same.
    SeededRandom random{3};
    RecordingBoard board;
    NoPacer pacer;
    GameSeams seams;
    seams.clock = &clock;
    seams.input = &input;
    seams.random = &random;
    seams.scoreBoard = &board;
    GameScreen game(pacer, GameOptions{}, seams);
    game.loadResources();
    game.beginRun();
    ScriptedPlayer player(game, clock, input);

    const TilePos office = player.buy(BuildingType::Office);
    ASSERT_NE(office.x, -1);
    // Three workers and a geologist fill the first office's four places.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(player.hire(7, office)) << "worker " << i;
    ASSERT_TRUE(player.hire(8, office));
    const TilePos woodworker = player.buy(BuildingType::Woodworker);
    const TilePos factory = player.buy(BuildingType::Factory);
    ASSERT_NE(factory.x, -1);
    // One worker goes to the woodworker and two go to the factory.
    for (const TilePos workplace : {woodworker, factory, factory}) ASSERT_TRUE(player.sendWorker(workplace));

    const TilePos mine = player.mineOnIron();
    ASSERT_NE(mine.x, -1) << "no mine on iron; geologists " << player.count(ElfType::Geologist);
    // Four more workers are hired: three go to the mine and one stays free for the foundry.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(player.hireInto(7));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(player.sendWorker(mine));

    // 7700 covers the 6000 foundry and leaves the 1700 waited for next.
    ASSERT_TRUE(player.waitFor([&] { return game.world.money >= 7700; }));
    const TilePos foundry = player.buy(BuildingType::Foundry);
    ASSERT_NE(foundry.x, -1);
    ASSERT_TRUE(player.waitFor([&] { return game.world.money >= 1700; }));
    // Three more workers join the one left free, which makes the foundry's four; the carrier is
    // hired next.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(player.hireInto(7));
    ASSERT_TRUE(player.hireInto(9));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(player.sendWorker(foundry));
    // The mine works once its three workers have walked in, the foundry once its four have.
    ASSERT_TRUE(player.waitFor([&] {
        // Finds the building whose corner is at tile t, skipping markers, since the mine may stand
        // on its iron marker's tile; the throw ends the test if no building is there.
        const auto at = [&](TilePos t) -> const Building& {
            for (const Building& b : game.world.buildings)
                if (!isMarker(b.type) && b.x == t.x && b.y == t.y) return b;
            throw std::logic_error("no building");
        };
        return at(mine).workers == 3 && at(foundry).workers == 4;
    }));
    ASSERT_TRUE(player.setUpCarrier(mine, foundry));
    const int secondsAtRoute = game.secondsLeft;

    // runPass returns false once the countdown has ended.
    while (player.pass(250)) {}
    EXPECT_EQ(game.secondsLeft, 0);
    EXPECT_GT(game.world.steel + game.world.money, 0);
    // The score counts money once, wood twice, steel three times and plastic four times.
    const int expected = game.world.money + 2 * game.world.wood + 3 * game.world.steel + 4 * game.world.plastic;
    EXPECT_TRUE(game.endRun());
    ASSERT_TRUE(board.shownScore.has_value());
    EXPECT_EQ(*board.shownScore, expected);
    EXPECT_EQ(gameRules.gameSeconds, fullGameSeconds) << "the bound counts a game of another length";
    EXPECT_LT(*board.shownScore, maxPlausibleScore()) << "the score server would refuse a real game";
    std::printf("scripted player: route set up with %d s left; money %d wood %d steel %d plastic %d; score %d\n",
                secondsAtRoute, game.world.money, game.world.wood, game.world.steel, game.world.plastic,
                *board.shownScore);
}

// Events from a queue of its own, never from SDL's: whatever reads them reads the game's input.
class QueuedInput final : public InputSource {
public:
    int poll(SDL_Event* event) override
    {
        // Hands out queued events front first and returns 0 when none is left; the pointer always
        // reports the screen's centre.
        if (queued.empty()) return 0;
        *event = queued.front();
        queued.pop_front();
        return 1;
    }
    MousePosition mouse() const override { return {320, 240}; }
    std::deque<SDL_Event> queued;
};

// A loop that runs on long after its events were given has missed them.
class BoundedPacer final : public FramePacer {
public:
    void passDone() override
    {
        // Throws after 200 passes, so a loop that never sees its events fails instead of running
        // forever.
        if (++passes > 200) throw std::runtime_error("the loop never saw the events it was given");
    }
    int passes = 0;
};

TEST_F(ScriptedGame, TheScoreBoardAtTheEndOfTimeReadsTheGamesOwnInput)
{
    struct Leaving {
        const char* name;
        SDL_Event event;
        bool backToMenu;
    };
    // A pressed Escape key is built by hand, because it goes onto the game's own queue rather than
    // SDL's.
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.state = SDL_PRESSED;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event close{};
    close.type = SDL_QUIT;
    for (const Leaving& way : {Leaving{"Escape", escape, true}, Leaving{"window close", close, false}}) {
        ManualClock clock{1000};
        QueuedInput input;
        SeededRandom random{3};
        BoundedPacer pacer;
        GameSeams seams;
        seams.clock = &clock;
        seams.input = &input;
        seams.random = &random;
        // With GameOptions{1}, as the asserts below show, one pass at 1000 ms ends the game.
        GameScreen game(pacer, GameOptions{1}, seams);
        game.loadResources();
        game.beginRun();
        clock.advance(1000);
        ASSERT_FALSE(game.runPass()) << way.name;
        ASSERT_TRUE(game.gameOver) << way.name;
        // The leaving event is queued only after the game is over, so only the score board can
        // read it.
        input.queued.push_back(way.event);
        // Resets the counter so that only the score board's passes are counted.
        pacer.passes = 0;
        // Escape returns to the menu and a window close does not.
        EXPECT_EQ(game.endRun(), way.backToMenu) << way.name;
        EXPECT_EQ(pacer.passes, 1) << way.name << ": the board should leave on its first pass";
        EXPECT_TRUE(input.queued.empty()) << way.name;
    }
}

}  // namespace
}  // namespace wtrq::test
