// The score bound's numbers are the game's own: each is checked against what the world does.
#include <gtest/gtest.h>

#include "ScoreBound.h"
#include "support/WorldFixture.h"

namespace wtrq {
namespace {

using test::WorldTest;

class ScoreBoundRules : public WorldTest {};

BuildingType producerType(const ProducerRules& producer)
{
    switch (producer.resource) {
    case woodResource: return BuildingType::Woodworker;
    case plasticResource: return BuildingType::Plastics;
    default: return BuildingType::Foundry;
    }
}

TEST_F(ScoreBoundRules, EveryProducerCostsTakesAndMakesWhatTheBoundCounts)
{
    auto screen = test::makeScreen();
    for (const ProducerRules& producer : gameRules.producers) {
        const BuildingType type = producerType(producer);
        SCOPED_TRACE(static_cast<int>(type) * 10 + producer.carriers);
        const BuildingTypeInfo& info = buildingTypeInfo(type);
        EXPECT_EQ(world.buildCost(type), producer.cost);
        EXPECT_EQ(info.width * info.height, producer.footprintTiles);
        EXPECT_EQ(info.workersNeeded, producer.workers);

        world.release();
        world.wood = world.steel = world.plastic = 0;
        Building& building = place(type, 0, 0);
        building.workers = producer.workers;
        building.carriers = producer.carriers;
        ASSERT_TRUE(building.isWorking());
        // Every period is a second or more: the bound counts one step per countdown second.
        EXPECT_GE(building.productionPeriod(), 1000u);
        clock.advance(building.productionPeriod());
        world.produceAndDraw(screen.get());
        const int made[] = {world.wood, world.steel, world.plastic};
        EXPECT_EQ(made[producer.resource], producer.yield);
        EXPECT_EQ(made[0] + made[1] + made[2], producer.yield);
    }
    // A sixth carrier makes a foundry no faster than the fifth, so the bound stops at five.
    world.release();
    Building& foundry = place(BuildingType::Foundry, 0, 0);
    foundry.carriers = gameRules.producers.back().carriers;
    const Ticks fastest = foundry.productionPeriod();
    foundry.carriers += 1;
    EXPECT_EQ(foundry.productionPeriod(), fastest);
}

TEST_F(ScoreBoundRules, FactoriesAndTheScoreValueStocksAsTheBoundDoes)
{
    auto screen = test::makeScreen();
    Building& factory = place(BuildingType::Factory, 0, 0);
    factory.workers = factory.workersNeeded;
    EXPECT_GE(factory.productionPeriod(), 1000u);
    world.money = 0;
    world.wood = gameRules.resources[woodResource].batch;
    world.steel = gameRules.resources[steelResource].batch;
    world.plastic = gameRules.resources[plasticResource].batch;
    clock.advance(factory.productionPeriod());
    world.produceAndDraw(screen.get());
    int batchPrices = 0;
    for (const ResourceRules& resource : gameRules.resources) batchPrices += resource.batchPrice;
    EXPECT_EQ(world.money, batchPrices);
    EXPECT_EQ(world.wood + world.steel + world.plastic, 0);

    world.money = 0;
    const int stocks[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int resource = 0; resource < 3; ++resource) {
        world.wood = stocks[resource][0];
        world.steel = stocks[resource][1];
        world.plastic = stocks[resource][2];
        EXPECT_EQ(world.finalScore(), gameRules.resources[resource].scoreWeight) << resource;
    }
}

TEST_F(ScoreBoundRules, MoneyOfficesElvesAndTheMapAreTheBoundsOwn)
{
    EXPECT_EQ(startMoney, gameRules.startMoney);
    EXPECT_EQ(world.buildCost(BuildingType::Office), gameRules.officeCost);
    EXPECT_EQ(officeUpkeep, gameRules.officeUpkeep);
    EXPECT_EQ(mapColumns * mapRows, gameRules.mapTiles);

    place(BuildingType::Office, 0, 0);
    const struct {
        int item;
        int price;
    } elves[] = {{7, gameRules.workerPrice}, {9, gameRules.carrierPrice}};
    for (const auto& elf : elves) {
        world.money = elf.price;
        world.pendingHire = -1;
        EXPECT_EQ(world.hire(elf.item), Hired);
        EXPECT_EQ(world.money, 0) << elf.item;
    }

    // Every obstacle draw of a map on the same tile leaves the fewest blocked tiles there are.
    test::scriptMapWithObstacles(random, {{7, 7}});
    std::vector<TileType> types(2);
    types[0].image = adoptSurface(test::makeMemorySurface(32, 32));
    types[1].isGround = false;
    types[1].image = adoptSurface(test::makeMemorySurface(32, 32));
    map.useTileTypes(std::move(types));
    map.generate(random);
    int blocked = 0;
    for (int x = 0; x < mapColumns; ++x)
        for (int y = 0; y < mapRows; ++y) blocked += map.isBlocked(x, y) ? 1 : 0;
    EXPECT_EQ(blocked, gameRules.fewestBlockedTiles);
}

TEST(ScoreBound, IsTheFigureTheServersReadmeDerives)
{
    // When a number of the economy changes, so does this figure: write the new derivation
    // into scoreserver/README.md and put the new figure here.
    EXPECT_EQ(maxPlausibleScore(), 23'734'373);
    // The best use of a tile is a plastics works; one more step or tile must raise the bound.
    EconomyRules longer = gameRules;
    longer.gameSeconds += 1;
    EXPECT_GT(scoreBound(longer), maxPlausibleScore());
    EconomyRules dearer = gameRules;
    dearer.resources[plasticResource].batchPrice += 1;
    EXPECT_GT(scoreBound(dearer), maxPlausibleScore());
}

}  // namespace
}  // namespace wtrq
