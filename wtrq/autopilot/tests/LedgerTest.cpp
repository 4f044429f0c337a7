// The whole-game ledger finds what does not add up: a stock or money changed without a
// production step, a sale or a price, a building that produces without working, an elf or a
// deposit from nowhere.
#include <gtest/gtest.h>

#include <functional>

#include "support/GameFixture.h"
#include "support/Ledger.h"

namespace wtrq::pilot {
namespace {

using test::GameFixture;

class LedgerTest : public GameFixture {
public:
    // A woodworker and a factory at work, a second woodworker without its worker.
    void SetUp() override
    {
        GameFixture::SetUp();
        game->world.addBuilding(BuildingType::Woodworker, 2, 2);
        // back() is the building just added; setting workers directly gives it its hands without a
        // hire.
        game->world.buildings.back().workers = 1;
        game->world.addBuilding(BuildingType::Factory, 4, 2);
        game->world.buildings.back().workers = 2;
        game->world.addBuilding(BuildingType::Woodworker, 8, 2);
        game->world.addBuilding(BuildingType::Office, 10, 2);
        game->world.wood = 9;
    }
    // One pass's worth of the game: time goes on and the world produces.
    void pass(Ticks step = 500)
    {
        // Each pass advances the clock by 500 ticks and then draws once, which is where the world
        // produces.
        clock.advance(step);
        drawOnce();
    }
};

TEST_F(LedgerTest, FollowsProductionSalesPurchasesAndHiresOverManyPasses)
{
    Ledger ledger(game->world);
    for (int i = 0; i < 40; ++i) {
        pass();
        if (i == 10) {
            // A change made between passes would read as money from nowhere, so the ledger starts
            // again from this world.
            game->world.money += 5000;  // outside any pass: the ledger starts from here
            ledger = Ledger(game->world);
            buyAt(BuildingType::Factory, 0, 8);
        }
        if (i == 20) {
            chooseFromBuildMenu(7);
            drawOnce();
        }
        if (i == 21) clickTile(10, 2);
        // Checked after every pass: an empty text means everything added up.
        ASSERT_EQ(ledger.follow(*game), "") << "pass " << i;
    }
    // Counting starts from the ledger rebuilt at pass 10, so 30 passes of 500 ticks make 15 s.
    // That gives 7 woodworker steps at 2 s and 5 factory steps at 3 s, 12 in all.
    EXPECT_GE(ledger.steps, 12) << "a woodworker step every 2 s and a factory step every 3 s over 15 s";
    EXPECT_GT(ledger.sold, 0);
    EXPECT_EQ(game->world.elves.size(), 1u);
}

TEST_F(LedgerTest, NoticesWhatDoesNotAddUp)
{
    const struct {
        const char* name;
        std::function<void(World&)> fault;
    } faults[] = {
        {"wood from nowhere", [](World& w) { w.wood += 1; }},
        {"money from nowhere", [](World& w) { w.money += 200; }},
        {"a sale that pays too much", [](World& w) { w.money += 1; }},
        {"a building without its worker produces",
         [](World& w) {
             // buildings[2] is the second woodworker, the one with no worker, so a production step
             // of its own is a fault.
             w.buildings[2].lastProduction += 1;
             w.wood += 3;
         }},
        {"an elf nobody paid for", [this](World& w) { w.elves.push_back(Elf::make(ElfType::Worker, 10, 2, images)); }},
        {"a deposit where no geologist stands", [](World& w) { w.addBuilding(BuildingType::Iron, 15, 10); }},
        {"a building that costs nothing", [](World& w) { w.addBuilding(BuildingType::Foundry, 12, 10); }},
    };
    // Each fault gets a fresh fixture, and the first pass must come out clean. That way only the
    // fault can make the second follow report something.
    for (const auto& f : faults) {
        TearDown();
        SetUp();
        Ledger ledger(game->world);
        pass();
        ASSERT_EQ(ledger.follow(*game), "") << f.name;
        pass();
        f.fault(game->world);
        EXPECT_NE(ledger.follow(*game), "") << f.name;
    }
}

TEST_F(LedgerTest, SoundnessFindsMoneyOwedAndElvesOrBuildingsOffTheMap)
{
    game->world.elves.push_back(Elf::make(ElfType::Worker, 10, 2, images));
    const struct {
        const char* name;
        std::function<void(World&)> change;
        bool sound;
    } cases[] = {
        {"as it is", [](World&) {}, true},
        {"no money at all", [](World& w) { w.money = 0; }, true},
        {"money owed", [](World& w) { w.money = -1; }, false},
        {"steel owed", [](World& w) { w.steel = -3; }, false},
        {"an elf at the right edge", [](World& w) { w.elves[0].x = 19; }, true},
        {"an elf past the right edge", [](World& w) { w.elves[0].x = 20; }, false},
        {"an elf above the map", [](World& w) { w.elves[0].y = -1; }, false},
        {"a factory sticking out on the right", [](World& w) { w.buildings[1].x = 19; }, false},
        {"a mine sticking out at the bottom", [](World& w) { w.addBuilding(BuildingType::Mine, 4, 13); }, false},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // Each case starts from a fresh fixture, so the elf is added again and elves[0] exists for
        // the cases that move it.
        game->world.elves.push_back(Elf::make(ElfType::Worker, 10, 2, images));
        c.change(game->world);
        // Zero money is sound but any negative stock is not; an elf is sound at x = 19 and unsound
        // at x = 20.
        EXPECT_EQ(soundnessFault(game->world).empty(), c.sound) << c.name;
    }
}

}  // namespace
}  // namespace wtrq::pilot
