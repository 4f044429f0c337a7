// What the pilot wants next in the situations a game goes through: staff before growth, an
// office when the offices are full, carriers for a working foundry, saving up, and no purchase
// that cannot pay for itself before the end.
#include <gtest/gtest.h>

#include <functional>

#include "autopilot/Autopilot.h"
#include "support/GameFixture.h"

namespace wtrq::pilot {
namespace {

using test::GameFixture;

// Helpers that build each situation straight into the fixture's game world, so the pilot plans
// from exactly the buildings, elves and money a case sets up.
class PlanTest : public GameFixture {
public:
    World& world() { return game->world; }
    // Sets the workers on the building just added, taking it as the last one in the list, and
    // returns it so a case can also set fields such as upkept.
    Building& add(BuildingType type, int x, int y, int workers = 0)
    {
        world().addBuilding(type, x, y);
        world().buildings.back().workers = workers;
        return world().buildings.back();
    }
    Elf& elf(ElfType type, int x, int y)
    {
        world().elves.push_back(Elf::make(type, x, y, images));
        return world().elves.back();
    }
    // Each call makes a fresh Autopilot, attaches it to the current game and returns one Intent,
    // so no state carries over from an earlier plan or strategy.
    Intent plan(const Strategy& strategy = autopilotStrategy())
    {
        Autopilot pilot(strategy);
        pilot.attach(game.get());
        return pilot.plan();
    }
};

// Only the aim is always checked; building is compared only when Buy is expected and item only
// when Hire is, so the other entries are placeholders.
struct Situation {
    const char* name;
    std::function<void(PlanTest&)> make;
    Aim aim;
    BuildingType building;  // Buy
    int item;               // Hire
};

TEST_F(PlanTest, ChoosesWhatTheEconomyNeedsNext)
{
    const Situation situations[] = {
        {"a new game starts with a factory for the wood to come", [](PlanTest&) {}, Aim::Buy, BuildingType::Factory, 0},
        {"a factory without workers and no office: an office first",
         [](PlanTest& t) { t.add(BuildingType::Factory, 0, 0); }, Aim::Buy, BuildingType::Office, 0},
        {"room in an office: a worker for the factory",
         [](PlanTest& t) {
             t.add(BuildingType::Factory, 0, 0);
             t.add(BuildingType::Office, 4, 4);
         },
         Aim::Hire, BuildingType::Office, 7},
        {"a free worker goes to the building short of one",
         [](PlanTest& t) {
             t.add(BuildingType::Factory, 0, 0, 1);
             t.add(BuildingType::Office, 4, 4).upkept = 2;
             t.elf(ElfType::Worker, 4, 4);
         },
         Aim::AssignWorker, BuildingType::Office, 0},
        {"a staffed factory with room for wood: a woodworker",
         [](PlanTest& t) {
             t.add(BuildingType::Factory, 0, 0, 2);
             t.add(BuildingType::Office, 4, 4).upkept = 2;
         },
         Aim::Buy, BuildingType::Woodworker, 0},
        {"a working mine and a staffed foundry without carriers: a carrier",
         [](PlanTest& t) {
             t.add(BuildingType::Office, 4, 4).upkept = 3;
             t.add(BuildingType::Iron, 8, 8);
             t.add(BuildingType::Mine, 8, 7, 3);
             t.add(BuildingType::Foundry, 0, 0, 4);
         },
         Aim::Hire, BuildingType::Office, 9},
        {"a free carrier gets the route",
         [](PlanTest& t) {
             t.add(BuildingType::Office, 4, 4).upkept = 4;
             t.add(BuildingType::Office, 5, 4).upkept = 1;
             t.add(BuildingType::Iron, 8, 8);
             t.add(BuildingType::Mine, 8, 7, 3);
             t.add(BuildingType::Foundry, 0, 0, 4);
             t.elf(ElfType::Carrier, 5, 4);
         },
         Aim::RouteCarrier, BuildingType::Office, 0},
        {"iron found and no mine yet: the mine",
         [](PlanTest& t) {
             t.world().money = 20000;
             t.add(BuildingType::Factory, 0, 0, 2);
             t.add(BuildingType::Woodworker, 0, 1, 1);
             t.add(BuildingType::Woodworker, 1, 1, 1);
             t.add(BuildingType::Office, 4, 4).upkept = 4;
             t.add(BuildingType::Iron, 8, 8);
         },
         Aim::Buy, BuildingType::Mine, 0},
        {"a little wood and no iron: more wood before steel",
         [](PlanTest& t) {
             t.add(BuildingType::Factory, 0, 0, 2);
             t.add(BuildingType::Woodworker, 0, 1, 1);
             t.add(BuildingType::Woodworker, 1, 1, 1);
             t.add(BuildingType::Office, 4, 4).upkept = 4;
             t.add(BuildingType::Office, 5, 4).upkept = 0;
         },
         Aim::Buy, BuildingType::Factory, 0},
        {"six factories of wood and no iron: a geologist",
         [](PlanTest& t) {
             // x takes 0, 2, 4, 6, 8 and 10, giving the six staffed factories the name speaks of.
             for (int x = 0; x < 12; x += 2) t.add(BuildingType::Factory, x, 0, 2);
             t.add(BuildingType::Woodworker, 0, 1, 1);
             t.add(BuildingType::Woodworker, 1, 1, 1);
             t.add(BuildingType::Office, 4, 4).upkept = 4;
             t.add(BuildingType::Office, 5, 4).upkept = 0;
         },
         Aim::Hire, BuildingType::Office, 8},
        {"too little money for the factory it wants: it saves", [](PlanTest& t) { t.world().money = 1999; }, Aim::Wait,
         BuildingType::Office, 0},
        {"a minute before the end a factory no longer pays", [](PlanTest& t) { t.game->secondsLeft = 60; }, Aim::Wait,
         BuildingType::Office, 0},
    };
    // Each situation gets a new game: TearDown and then SetUp discard the previous case's world
    // before make builds this one.
    for (const Situation& situation : situations) {
        TearDown();
        SetUp();
        situation.make(*this);
        const Intent intent = plan();
        EXPECT_EQ(intent.aim, situation.aim) << situation.name;
        // Building and spot are checked only when both the expected and the actual aim are Buy; a
        // wrong aim has already been reported just above.
        if (situation.aim == Aim::Buy && intent.aim == Aim::Buy) {
            EXPECT_EQ(intent.building, situation.building) << situation.name;
            // Runs the choice through the world's own placement, with the mouse 16 pixels past the
            // chosen tile's pixel corner. isValidSpot then reports whether the game would accept a
            // building there. Cancelling leaves no placement open.
            game->world.startPlacement(intent.building);
            game->world.followMouse(tilePixelX(intent.spot.x) + 16, tilePixelY(intent.spot.y) + 16);
            EXPECT_TRUE(game->world.isValidSpot()) << situation.name << ": the spot chosen is one the game accepts";
            game->world.cancelPlacement();
        }
        if (situation.aim == Aim::Hire) {
            EXPECT_EQ(intent.item, situation.item) << situation.name;
        }
    }
}

// Contrasts the simpler strategies with the pilot's. First, with 60 seconds left, the wood-only
// strategy still buys, where the pilot's waits in the last situation above.
TEST_F(PlanTest, ASimplePlayerBuysToTheEndAndGivesAFoundryOneCarrier)
{
    game->secondsLeft = 60;
    EXPECT_EQ(plan(woodOnlyStrategy()).aim, Aim::Buy);

    // Next comes a foundry with four workers and one carrier, fed by a working mine on iron. The
    // wood-and-steel strategy does not hire a second carrier, while the pilot's strategy hires
    // item 9.
    game->secondsLeft = 1000;
    add(BuildingType::Office, 4, 4).upkept = 3;
    add(BuildingType::Iron, 8, 8);
    add(BuildingType::Mine, 8, 7, 3);
    add(BuildingType::Foundry, 0, 0, 4).carriers = 1;
    EXPECT_NE(plan(woodAndSteelStrategy()).aim, Aim::Hire);
    const Intent careful = plan(autopilotStrategy());
    EXPECT_EQ(careful.aim, Aim::Hire);
    EXPECT_EQ(careful.item, 9);
}

}  // namespace
}  // namespace wtrq::pilot
