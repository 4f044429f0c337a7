// Elves: making them, walking, hiring into offices, workers, geologists and carriers on their ticks.
#include <gtest/gtest.h>

#include <vector>

#include "support/WorldFixture.h"

namespace wtrq {
namespace {

using test::FakeImages;
using test::WorldTest;

// Each step moves one tile diagonally while both x and y still differ. After that it moves
// straight along the remaining axis. When the start and the goal are the same tile there are no
// steps.
TEST(Elf, WalksDownOrUpFirstThenStraight)
{
    struct Case {
        TilePos from, to;
        std::vector<TilePos> path;
    };
    const Case cases[] = {
        {{0, 0}, {3, 1}, {{1, 1}, {2, 1}, {3, 1}}},
        {{5, 5}, {2, 8}, {{4, 6}, {3, 7}, {2, 8}}},
        {{4, 4}, {5, 1}, {{5, 3}, {5, 2}, {5, 1}}},
        {{7, 2}, {7, 2}, {}},
    };
    FakeImages images;
    for (const Case& c : cases) {
        Elf elf = Elf::make(ElfType::Worker, c.from.x, c.from.y, images);
        elf.walkTo(c.to);
        for (const TilePos& expected : c.path) {
            ASSERT_TRUE(elf.hasSteps());
            // Each walkStep takes one tile off the planned path, and hasSteps turns false after
            // the last one.
            elf.walkStep();
            EXPECT_EQ((TilePos{elf.x, elf.y}), expected) << "toward " << c.to.x << "," << c.to.y;
        }
        EXPECT_FALSE(elf.hasSteps());
    }
}

TEST(Elf, MakeRefusesBadKindsAndPictures)
{
    FakeImages images;
    // 0 and 4 bracket the valid kinds 1 to 3. They are rejected before any elf picture is loaded,
    // so elfLoads stays 0.
    for (int bad : {0, 4}) {
        try {
            Elf::make(static_cast<ElfType>(bad), 0, 0, images);
            FAIL() << "no error for " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Elf type invalid: out of bounds!");
        }
    }
    EXPECT_EQ(images.elfLoads, 0);
    // With broken pictures, make throws the image error instead of returning an elf with no
    // sprite.
    images.elfImagesBroken = true;
    try {
        Elf::make(ElfType::Carrier, 0, 0, images);
        FAIL() << "no error for a broken picture";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to load image!");
    }
}

TEST(Elf, DrawsOnItsTileUnlessHidden)
{
    FakeImages images;
    auto screen = test::makeScreen();
    Elf elf = Elf::make(ElfType::Geologist, 3, 0, images);
    elf.draw(screen.get());
    // Tile (3, 0) starts at pixel (96, 32). The row just above it stays clear.
    EXPECT_EQ(test::pixelAt(screen.get(), 96, 32), test::elfColour(ElfType::Geologist));
    EXPECT_EQ(test::pixelAt(screen.get(), 96, 31), 0u);
    test::clearSurface(screen.get());
    // A hidden elf draws nothing at all.
    elf.hidden = true;
    elf.draw(screen.get());
    EXPECT_EQ(test::tileColour(screen.get(), 3, 0), 0u);
}

class Offices : public WorldTest {};

// placeNewElf accepts only an office tile. Clicks elsewhere return false and leave the hire
// pending. Success places the elf with no timer running, puts a geologist in its search state,
// clears pendingHire and charges the office one upkept elf.
TEST_F(Offices, NewElfStandsOnTheClickedOfficeTile)
{
    place(BuildingType::Office, 6, 9);
    place(BuildingType::Woodworker, 7, 9);
    ASSERT_EQ(world.hire(8), Hired);
    EXPECT_FALSE(world.placeNewElf(7, 9));  // not an office: the elf keeps waiting
    EXPECT_FALSE(world.placeNewElf(0, 0));
    EXPECT_EQ(world.pendingHire, static_cast<int>(ElfType::Geologist));
    EXPECT_TRUE(world.placeNewElf(6, 9));
    ASSERT_EQ(world.elves.size(), 1u);
    const Elf& elf = world.elves[0];
    EXPECT_EQ(elf.type, ElfType::Geologist);
    EXPECT_EQ((TilePos{elf.x, elf.y}), (TilePos{6, 9}));
    EXPECT_EQ(elf.timer, notWaiting);
    EXPECT_EQ(elf.searchState, GeologistState::Searching);
    EXPECT_EQ(world.pendingHire, -1);
    EXPECT_EQ(world.buildings[0].upkept, 1);
    EXPECT_FALSE(world.placeNewElf(6, 9));  // nothing waits any more
}

// An office upkeeps at most four elves. hire then fails without taking money, and placeNewElf
// refuses the full office even while a hire is pending.
TEST_F(Offices, AnOfficeUpkeepsFourForTheWholeGame)
{
    place(BuildingType::Office, 1, 1);
    for (int i = 0; i < 4; ++i) hireOnto(ElfType::Worker, 1, 1);
    world.money = 5000;
    EXPECT_EQ(world.hire(7), NoOfficeWithRoom);
    EXPECT_EQ(world.money, 5000);
    place(BuildingType::Office, 2, 1);
    ASSERT_EQ(world.hire(7), Hired);
    EXPECT_FALSE(world.placeNewElf(1, 1));
    EXPECT_TRUE(world.placeNewElf(2, 1));
    EXPECT_EQ(world.buildings[0].upkept, 4);
    EXPECT_EQ(world.buildings[1].upkept, 1);
}

// The elf is made before the office's count goes up. A throwing picture load therefore leaves
// upkept at 0 and no elf in the list.
TEST_F(Offices, PictureThatFailsLeavesTheOfficeRoom)
{
    place(BuildingType::Office, 1, 1);
    ASSERT_EQ(world.hire(9), Hired);
    images.elfImagesBroken = true;
    EXPECT_THROW(world.placeNewElf(1, 1), std::runtime_error);
    EXPECT_EQ(world.buildings[0].upkept, 0);
    EXPECT_TRUE(world.elves.empty());
}

class Workers : public WorldTest {};

// The clicked tile can be any tile of the workplace. The worker walks to the entrance, (3, 1) for
// this one-row factory, and the building only counts it on the tick after it arrives, when it goes
// inside and hides.
TEST_F(Workers, WalkToTheEntranceAndGoInside)
{
    place(BuildingType::Office, 0, 0);
    place(BuildingType::Factory, 3, 1);
    hireOnto(ElfType::Worker, 0, 0);
    world.workerToAssign = 0;
    ASSERT_TRUE(world.assignWorker(4, 1));  // any tile of the factory
    EXPECT_EQ(world.workerToAssign, -1);
    const Elf& worker = world.elves[0];
    EXPECT_TRUE(worker.employed);
    EXPECT_TRUE(worker.onTheWay);
    const TilePos path[] = {{1, 1}, {2, 1}, {3, 1}};
    for (const TilePos& step : path) {
        world.updateElves();
        EXPECT_EQ((TilePos{worker.x, worker.y}), step);
        EXPECT_EQ(world.buildings[1].workers, 0);  // counted only once inside
    }
    world.updateElves();
    EXPECT_TRUE(worker.hidden);
    EXPECT_EQ(world.buildings[1].workers, 1);
    // A further tick does not count the worker already inside a second time.
    world.updateElves();
    EXPECT_EQ(world.buildings[1].workers, 1);
}

// The Woodworker needs one worker. Both assignments pass because workers are counted only on
// entry. The second to arrive finds it full and stays at the entrance, unemployed and no longer on
// its way.
TEST_F(Workers, TwoSentToTheLastPlaceOneStaysOutsideFree)
{
    place(BuildingType::Office, 0, 0);
    place(BuildingType::Woodworker, 2, 0);
    hireOnto(ElfType::Worker, 0, 0);
    hireOnto(ElfType::Worker, 0, 0);
    world.workerToAssign = 0;
    ASSERT_TRUE(world.assignWorker(2, 0));
    world.workerToAssign = 1;
    ASSERT_TRUE(world.assignWorker(2, 0));  // still free: the first has not arrived
    for (int i = 0; i < 3; ++i) world.updateElves();
    EXPECT_EQ(world.buildings[1].workers, 1);
    EXPECT_TRUE(world.elves[0].hidden);
    const Elf& late = world.elves[1];
    EXPECT_FALSE(late.hidden);
    EXPECT_FALSE(late.employed);
    EXPECT_FALSE(late.onTheWay);
    EXPECT_EQ((TilePos{late.x, late.y}), (TilePos{2, 0}));
}

// Every refusal clears workerToAssign and leaves the elf unemployed. The cases are an office, a
// marker, a workplace already full and a tile with no building.
TEST_F(Workers, RefusedWorkplaces)
{
    place(BuildingType::Office, 0, 0);
    place(BuildingType::Iron, 5, 5);
    place(BuildingType::Woodworker, 6, 6);
    staff(2, 1);
    hireOnto(ElfType::Worker, 0, 0);
    const struct {
        const char* name;
        TilePos click;
    } cases[] = {{"office", {0, 0}}, {"marker", {5, 5}}, {"full", {6, 6}}, {"nothing", {9, 9}}};
    for (const auto& c : cases) {
        world.workerToAssign = 0;
        EXPECT_FALSE(world.assignWorker(c.click.x, c.click.y)) << c.name;
        EXPECT_EQ(world.workerToAssign, -1) << c.name;
        EXPECT_FALSE(world.elves[0].employed) << c.name;
    }
}

// The geologist is hired onto the office at (0, 0), which is also that office's origin tile.
class Geologists : public WorldTest {
protected:
    void SetUp() override
    {
        place(BuildingType::Office, 0, 0);
        hireOnto(ElfType::Geologist, 0, 0);
    }
    Elf& geologist() { return world.elves[0]; }
};

// rand() values for the draws: randomInt(1, 10) is 1 + v mod 10, so 4 finds and 0 does not.
constexpr int finds = 4;
// A draw of 0 gives randomInt(1, 10) = 1, which is not a find.
constexpr int findsNothing = 0;

// Each searching tick draws first for a find and then an index into the unexplored tiles. On a
// building origin the lucky draw is spent without a find. dx and dy give the target as an offset
// from where the geologist stands.
TEST_F(Geologists, NeverFindsOnItsOfficeOrigin)
{
    random.pushAll({finds, 0});  // a lucky draw, then the first unexplored tile
    world.updateElves();
    EXPECT_EQ(geologist().searchState, GeologistState::Searching);
    EXPECT_EQ(world.buildings.size(), 1u);
    EXPECT_EQ(geologist().explored[0], 1);
    EXPECT_EQ(geologist().dy, 1);  // (0, 0) is explored, so index 0 is (0, 1)
    EXPECT_EQ(random.left(), 0u);
}

TEST_F(Geologists, FindsOnceThenWalksUntilEverythingIsExplored)
{
    random.pushAll({findsNothing, 0});  // at (0, 0): nothing, walk to (0, 1)
    world.updateElves();
    world.updateElves();         // one step
    // A find needs one more draw for the kind: 1 + 1 mod 2 = 2 gives iron, placed on the tile
    // where the geologist stands.
    random.pushAll({finds, 1});  // at (0, 1): found; randomInt(1, 2) = 2 means iron
    world.updateElves();
    ASSERT_EQ(world.buildings.size(), 2u);
    EXPECT_EQ(world.buildings[1].type, BuildingType::Iron);
    EXPECT_EQ(world.buildings[1].position(), std::make_pair(0, 1));
    EXPECT_EQ(geologist().searchState, GeologistState::Reported);

    // Reported: walks on without searching. Leave one tile unexplored.
    geologist().explored.fill(1);
    // Tiles are indexed x * mapRows + y, so this leaves only tile (19, 13).
    geologist().explored[19 * mapRows + 13] = 0;
    random.push(0);
    // A geologist in the Reported state makes only the target draw and no find draw. From (0, 1)
    // the target is 19 columns and 12 rows away.
    world.updateElves();
    EXPECT_EQ(geologist().dx, 19);
    EXPECT_EQ(geologist().dy, 12);
    // Twelve diagonal steps and then seven straight ones reach (19, 13).
    for (int i = 0; i < 19; ++i) world.updateElves();
    EXPECT_EQ((TilePos{geologist().x, geologist().y}), (TilePos{19, 13}));
    world.updateElves();  // marks the last tile: nothing is left
    EXPECT_EQ(geologist().searchState, GeologistState::Exhausted);
    // An exhausted geologist stops drawing and walking. No random values are used up and no
    // further marker appears.
    for (int i = 0; i < 10; ++i) world.updateElves();  // no draws, no steps, no second find
    EXPECT_EQ(world.buildings.size(), 2u);
    EXPECT_EQ(random.left(), 0u);
}

TEST_F(Geologists, OilFindAndSharedExploration)
{
    hireOnto(ElfType::Geologist, 0, 0);
    place(BuildingType::Office, 10, 10);
    hireOnto(ElfType::Geologist, 10, 10);
    Elf& second = world.elves[1];
    Elf& third = world.elves[2];
    second.x = 4;
    second.y = 4;  // away from any building origin
    // First: nothing at (0, 0), walks on. Second: finds at (4, 4); randomInt(1, 2) = 1 means oil.
    // Third: nothing on its office origin, walks toward the sixth tile of its list.
    random.pushAll({findsNothing, 0, finds, findsNothing, 5, 5});
    world.updateElves();
    ASSERT_EQ(world.buildings.size(), 3u);
    EXPECT_EQ(world.buildings[2].type, BuildingType::Oil);
    EXPECT_EQ(world.buildings[2].position(), std::make_pair(4, 4));
    // Every geologist now knows the three tiles where one stood still.
    for (const Elf& g : world.elves) {
        int known = 0;
        for (auto flag : g.explored) known += flag;
        EXPECT_EQ(known, 3);
        EXPECT_EQ(g.explored[4 * mapRows + 4], 1);
        EXPECT_EQ(g.explored[10 * mapRows + 10], 1);
    }
    // The tiles the others stood on are shared only after the whole tick, so the third's list
    // still began with (0, 0): its sixth entry is (0, 5).
    EXPECT_EQ(third.dx, -10);
    EXPECT_EQ(third.dy, -5);
}

// The Iron marker under the Mine makes its spot valid. Building indices are office 0, iron 1, mine
// 2 and foundry 3.
class Carriers : public WorldTest {
protected:
    void SetUp() override
    {
        place(BuildingType::Office, 0, 0);
        place(BuildingType::Iron, 2, 0);
        place(BuildingType::Mine, 2, 0);     // entrance (2, 1)
        place(BuildingType::Foundry, 5, 1);  // entrance (5, 1)
        hireOnto(ElfType::Carrier, 0, 0);
    }
    Elf& carrier() { return world.elves[0]; }
    Building& mine() { return world.buildings[2]; }
    Building& foundry() { return world.buildings[3]; }
};

TEST_F(Carriers, NeedAWorkingMineAndAStaffedFoundry)
{
    staff(2, 2);
    world.carrierForMine = 0;
    // A failed choice clears carrierForMine and does not move on to choosing a foundry.
    EXPECT_FALSE(world.chooseMine(2, 1));  // two workers: not working
    EXPECT_EQ(world.carrierForMine, -1);
    EXPECT_EQ(world.carrierForFoundry, -1);
    // staff adds, so 2 plus 1 gives the Mine its three workers.
    staff(2, 1);
    world.carrierForMine = 0;
    EXPECT_FALSE(world.chooseMine(5, 1));  // a foundry is not a mine
    world.carrierForMine = 0;
    ASSERT_TRUE(world.chooseMine(2, 0));
    EXPECT_EQ(carrier().mine, 2);
    // A successful mine choice hands the same carrier on to the foundry choice. The route does not
    // start until that choice succeeds.
    EXPECT_EQ(world.carrierForFoundry, 0);
    EXPECT_FALSE(carrier().routeActive);

    staff(3, 3);
    // The foundry choice looks at the worker count. Three of four refuses it, clears
    // carrierForFoundry and adds no carrier.
    EXPECT_FALSE(world.chooseFoundry(6, 1));  // three workers of four
    EXPECT_EQ(world.carrierForFoundry, -1);
    EXPECT_EQ(foundry().carriers, 0);
    staff(3, 1);
    world.carrierForFoundry = 0;
    ASSERT_TRUE(world.chooseFoundry(7, 1));
    EXPECT_EQ(foundry().carriers, 1);
    EXPECT_EQ(carrier().foundry, 3);
    // Adding the carrier both starts the route and makes the fully staffed Foundry count as
    // working.
    EXPECT_TRUE(carrier().routeActive);
    EXPECT_TRUE(foundry().isWorking());
}

TEST_F(Carriers, WaitThreeSecondsInsideOnEveryVisit)
{
    staff(2, 3);
    staff(3, 4);
    world.carrierForMine = 0;
    ASSERT_TRUE(world.chooseMine(2, 1));
    ASSERT_TRUE(world.chooseFoundry(5, 1));
    struct Step {
        TilePos at;
        bool hidden;
    };
    // One tick every 500 ms, from 10000 on.
    const Step timeline[] = {
        {{1, 1}, false}, {{2, 1}, false},  // walks to the mine's entrance
        {{2, 1}, true},                    // goes in at 11500
        {{2, 1}, true},  {{2, 1}, true},  {{2, 1}, true},  {{2, 1}, true},
        {{2, 1}, true},  {{2, 1}, false},                                   // 3000 ms later, out toward the foundry
        {{3, 1}, false}, {{4, 1}, false}, {{5, 1}, false}, {{5, 1}, true},  // inside the foundry
        {{5, 1}, true},  {{5, 1}, true},  {{5, 1}, true},  {{5, 1}, true},
        {{5, 1}, true},  {{5, 1}, false},  // back toward the mine
        {{4, 1}, false},
    };
    // Each tick moves the clock on 500 ms. The carrier hides on the tick it reaches an entrance
    // and comes out on the sixth tick after that, 3000 ms later.
    for (std::size_t i = 0; i < std::size(timeline); ++i) {
        clock.advance(500);
        world.updateElves();
        EXPECT_EQ((TilePos{carrier().x, carrier().y}), timeline[i].at) << "tick " << i;
        EXPECT_EQ(carrier().hidden, timeline[i].hidden) << "tick " << i;
    }
    // A carrier on its round trip is counted once by its Foundry, not once per visit.
    EXPECT_EQ(foundry().carriers, 1);
}

}  // namespace
}  // namespace wtrq
