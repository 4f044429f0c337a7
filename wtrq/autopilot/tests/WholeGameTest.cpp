// Whole games played by the autopilot through the game's own input on the real packages, in
// simulated time, watched pass by pass by a ledger kept from what a player can see.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ScoreBound.h"
#include "autopilot/SimulatedGame.h"
#include "support/Ledger.h"

namespace wtrq::pilot {
namespace {

// The best score of the scripted list of clicks the game was first played with.
constexpr int scriptedPlayersBest = 88123;

#ifdef WTRQ_AUTOPILOT_SHORT_GAME
constexpr std::int32_t gameSeconds = 720;
#else
constexpr std::int32_t gameSeconds = fullGameSeconds;
#endif

class WholeGame : public ::testing::Test {
protected:
    HeadlessSession session{WTRQ_AUTOPILOT_TEST_DATA};
};

TEST_F(WholeGame, TheAutopilotPlaysToTheScoreBoardWithSoundBooksAndBeatsTheScriptedPlayer)
{
    SimulatedGame game(1, autopilotStrategy(), gameSeconds);
    Ledger ledger(game.screen().world);
    std::string firstFault;
    int elfTicks = 0;
    Ticks lastElfTick = game.screen().elvesTick;
    int buildingKinds[9] = {};
    const GameRecord record = game.play([&](const GameScreen& screen) {
        const std::string fault = ledger.follow(screen);
        if (!fault.empty() && firstFault.empty())
            firstFault = "at " + std::to_string(screen.secondsLeft) + " s left: " + fault;
        if (screen.elvesTick != lastElfTick) {
            lastElfTick = screen.elvesTick;
            ++elfTicks;
            const std::string unsound = soundnessFault(screen.world);
            if (!unsound.empty() && firstFault.empty())
                firstFault = "at " + std::to_string(screen.secondsLeft) + " s left: " + unsound;
        }
    });
    for (const Building& b : game.screen().world.buildings) ++buildingKinds[static_cast<int>(b.type)];

    EXPECT_EQ(firstFault, "");
    EXPECT_GE(elfTicks, gameSeconds * 2 - 2) << "the elves should move twice a second all game";
    ASSERT_TRUE(record.reachedScoreBoard);
    const World& world = game.screen().world;
    EXPECT_EQ(record.score, world.money + 2 * world.wood + 3 * world.steel + 4 * world.plastic);
    EXPECT_GT(ledger.sold, 0);
    // The pilot builds the whole chain: wood, a mine on iron, foundries fed by carriers.
    EXPECT_GT(buildingKinds[static_cast<int>(BuildingType::Woodworker)], 0);
    EXPECT_GT(buildingKinds[static_cast<int>(BuildingType::Factory)], 0);
#ifndef WTRQ_AUTOPILOT_SHORT_GAME
    EXPECT_EQ(buildingKinds[static_cast<int>(BuildingType::Mine)], 1);
    EXPECT_GT(buildingKinds[static_cast<int>(BuildingType::Foundry)], 0);
    EXPECT_GE(record.score, scriptedPlayersBest);
    EXPECT_LT(record.score, maxPlausibleScore()) << "the score server would refuse a real game";
#else
    EXPECT_GT(record.score, startMoney);
#endif
    std::printf("autopilot: %d s game, score %d after %d presses and %d passes; %lld production steps, %lld sold\n",
                gameSeconds, record.score, record.presses, record.passes, ledger.steps, ledger.sold);
}

}  // namespace
}  // namespace wtrq::pilot
