// Where the pilot may build: the same answer as the game's own placement rule, deposits kept
// free for the buildings that need them, and one tile always left for the free-elves panel.
#include <gtest/gtest.h>

#include "autopilot/MapView.h"
#include "support/GameFixture.h"

namespace wtrq::pilot {
namespace {

using test::GameFixture;

class MapViewTest : public GameFixture {
protected:
    World& world() { return game->world; }
    void add(BuildingType type, int x, int y) { world().addBuilding(type, x, y); }
    // The game's verdict: the preview put on the tile by the mouse, as a player would.
    bool gameAccepts(BuildingType type, int x, int y)
    {
        world().startPlacement(type);
        world().followMouse(tilePixelX(x) + 16, tilePixelY(y) + 16);
        const bool valid = world().preview.position() == std::make_pair(x, y) && world().isValidSpot();
        world().cancelPlacement();
        return valid;
    }
};

TEST_F(MapViewTest, AgreesWithTheGamesPlacementRuleOnEveryTileForEveryType)
{
    // Obstacle at (19, 0) from the fixture; deposits under, beside and away from buildings.
    add(BuildingType::Office, 3, 3);
    add(BuildingType::Factory, 6, 5);
    add(BuildingType::Iron, 10, 6);
    add(BuildingType::Iron, 0, 13);
    add(BuildingType::Oil, 14, 9);
    add(BuildingType::Oil, 7, 5);  // under the factory
    add(BuildingType::Foundry, 12, 12);
    add(BuildingType::Iron, 13, 11);
    const MapView view(game->tileMap, world().buildings);
    for (int t = 1; t <= 6; ++t) {
        const auto type = static_cast<BuildingType>(t);
        const BuildingTypeInfo& info = buildingTypeInfo(type);
        int accepted = 0;
        for (int x = 0; x + info.width <= mapColumns; ++x)
            for (int y = 0; y + info.height <= mapRows; ++y) {
                const bool expected = gameAccepts(type, x, y);
                EXPECT_EQ(view.fits(type, x, y), expected) << "type " << t << " at " << x << "," << y;
                accepted += expected ? 1 : 0;
            }
        EXPECT_GT(accepted, 0) << "type " << t;
    }
}

TEST_F(MapViewTest, KeepsTheGroundAroundUnusedDepositsFreeWhileOtherGroundFits)
{
    add(BuildingType::Iron, 5, 5);
    add(BuildingType::Oil, 10, 8);
    const MapView careful(game->tileMap, world().buildings);
    for (int t = 1; t <= 5; ++t) {
        const auto type = static_cast<BuildingType>(t);
        if (type == BuildingType::Plastics) continue;
        const std::optional<TilePos> spot = careful.bestSpot(type, true);
        ASSERT_TRUE(spot) << t;
        const BuildingTypeInfo& info = buildingTypeInfo(type);
        for (int x = spot->x; x < spot->x + info.width; ++x)
            for (int y = spot->y; y < spot->y + info.height; ++y) {
                EXPECT_FALSE(x == 5 && y >= 4 && y <= 6) << "type " << t << " over the iron's mine ground";
                EXPECT_FALSE(x >= 9 && x <= 11 && y >= 7 && y <= 9) << "type " << t << " over the oil's ground";
            }
    }
    const std::optional<TilePos> mine = careful.bestSpot(BuildingType::Mine, true);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->x, 5);
    EXPECT_TRUE(mine->y == 4 || mine->y == 5);
    EXPECT_TRUE(careful.bestSpot(BuildingType::Plastics, true).has_value());

    // Once a building stands on a deposit, its ground is no longer kept.
    add(BuildingType::Office, 5, 5);
    add(BuildingType::Office, 10, 8);
    EXPECT_TRUE(MapView(game->tileMap, world().buildings).unusedDeposits(BuildingType::Iron).empty());
    EXPECT_TRUE(MapView(game->tileMap, world().buildings).unusedDeposits(BuildingType::Oil).empty());
}

TEST_F(MapViewTest, UsesKeptGroundWhenNothingElseFitsButAlwaysLeavesOneFreeTile)
{
    // Offices on every tile but a 3 x 3 square around an oil deposit and the obstacle.
    add(BuildingType::Oil, 1, 1);
    for (int x = 0; x < mapColumns; ++x)
        for (int y = 0; y < mapRows; ++y)
            if (!(x <= 2 && y <= 2) && !(x == 19 && y == 0)) add(BuildingType::Office, x, y);
    const MapView view(game->tileMap, world().buildings);
    const std::optional<TilePos> office = view.bestSpot(BuildingType::Office, true);
    ASSERT_TRUE(office);
    EXPECT_TRUE(office->x <= 2 && office->y <= 2);

    // Nine free tiles: a 3 x 1 foundry fits, but never one that would take the last tile.
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 1; ++y) add(BuildingType::Office, x, y);
    const MapView full(game->tileMap, world().buildings);
    EXPECT_FALSE(full.bestSpot(BuildingType::Foundry, true)) << "only the last row of three is free";
    EXPECT_TRUE(full.bestSpot(BuildingType::Factory, false));
    const std::optional<TilePos> ground = full.freeTile({0, 0});
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->y, 2);
}

TEST_F(MapViewTest, PacksNewBuildingsAgainstTheEdgesAndWhatStands)
{
    const MapView empty(game->tileMap, world().buildings);
    const std::optional<TilePos> first = empty.bestSpot(BuildingType::Woodworker, true);
    ASSERT_TRUE(first);
    // A corner of the map, or against the obstacle in the top-right corner.
    const bool inCorner = (first->x == 0 || first->x == 19 || first->x == 18) && (first->y == 0 || first->y == 13);
    EXPECT_TRUE(inCorner) << first->x << "," << first->y;
}

TEST_F(MapViewTest, AnyTileWithoutABuildingOpensThePanelOfFreeElves)
{
    add(BuildingType::Factory, 0, 0);
    add(BuildingType::Iron, 2, 0);
    const MapView view(game->tileMap, world().buildings);
    EXPECT_EQ(view.buildingAt(1, 0), 0);
    EXPECT_EQ(view.buildingAt(2, 0), -1) << "a deposit is no building";
    const std::optional<TilePos> ground = view.freeTile({0, 0});
    ASSERT_TRUE(ground);
    EXPECT_EQ(*ground, (TilePos{0, 1}));
    EXPECT_EQ(view.freeTile({19, 0}), (TilePos{19, 0})) << "an obstacle holds no building either";
}

}  // namespace
}  // namespace wtrq::pilot
