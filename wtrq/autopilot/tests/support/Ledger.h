// A ledger of one game kept from what a player can see, and the soundness every moment of a game
// must have: nothing owed, nothing off the map.
#pragma once

#include <string>
#include <vector>

#include "game/GameScreen.h"

namespace wtrq::pilot {

inline int hirePrice(std::int32_t elfType)
{
    switch (static_cast<ElfType>(elfType)) {
    case ElfType::Worker: return 200;
    case ElfType::Geologist: return 600;
    case ElfType::Carrier: return 400;
    }
    return -1;
}

// Money and stocks as they must be from what has been seen: purchases and hires take their
// price, each production step (a building's production clock restarting) adds its yield, and
// each factory step sells from the stocks as they are at that moment, in list order.
class Ledger {
public:
    explicit Ledger(const World& world) { resync(world); }

    // Everything that happened in one pass; a message for the first thing that does not add up.
    std::string follow(const GameScreen& game)
    {
        const World& world = game.world;
        std::string fault;
        if (world.buildings.size() < lastProduction.size()) return "a building disappeared";
        for (std::size_t i = lastProduction.size(); i < world.buildings.size(); ++i) {
            const Building& b = world.buildings[i];
            if (isMarker(b.type)) {
                if (!geologistStandsOn(world, b.x, b.y)) fault = "a deposit appeared where no geologist stands";
            } else {
                money -= buildCost(b.type);
            }
        }
        if (pendingHire == -1 && world.pendingHire != -1) money -= hirePrice(world.pendingHire);
        if (world.elves.size() != elves) {
            if (world.elves.size() != elves + 1 || pendingHire == -1 || world.pendingHire != -1 ||
                static_cast<std::int32_t>(world.elves.back().type) != pendingHire)
                fault = "an elf came without being paid for and placed";
        }
        for (std::size_t i = 0; i < lastProduction.size(); ++i) {
            const Building& b = world.buildings[i];
            if (b.lastProduction == lastProduction[i]) continue;
            if (!b.isWorking()) fault = "a building that does not work produced";
            ++steps;
            switch (b.type) {
            case BuildingType::Woodworker: wood += 3; break;
            case BuildingType::Plastics: plastic += 2; break;
            case BuildingType::Foundry: steel += 3; break;
            case BuildingType::Factory: sell(); break;
            default: fault = "a building without production produced";
            }
        }
        if (fault.empty() &&
            (money != world.money || wood != world.wood || steel != world.steel || plastic != world.plastic)) {
            fault = "stocks differ from the ledger: money " + std::to_string(world.money) + " vs " +
                    std::to_string(money) + ", wood " + std::to_string(world.wood) + " vs " + std::to_string(wood) +
                    ", steel " + std::to_string(world.steel) + " vs " + std::to_string(steel) + ", plastic " +
                    std::to_string(world.plastic) + " vs " + std::to_string(plastic);
        }
        resync(world);
        return fault;
    }

    long long sold = 0;
    long long steps = 0;

private:
    void resync(const World& world)
    {
        money = world.money;
        wood = world.wood;
        steel = world.steel;
        plastic = world.plastic;
        pendingHire = world.pendingHire;
        elves = world.elves.size();
        lastProduction.clear();
        for (const Building& b : world.buildings) lastProduction.push_back(b.lastProduction);
    }
    void sell()
    {
        int value = 0;
        if (wood >= 10) {
            wood -= 10;
            value += 200;
        }
        if (steel >= 5) {
            steel -= 5;
            value += 300;
        }
        if (plastic >= 3) {
            plastic -= 3;
            value += 500;
        }
        money += value;
        sold += value;
    }
    static bool geologistStandsOn(const World& world, int x, int y)
    {
        for (const Elf& elf : world.elves)
            if (elf.type == ElfType::Geologist && elf.x == x && elf.y == y) return true;
        return false;
    }

    long long money = 0;
    long long wood = 0;
    long long steel = 0;
    long long plastic = 0;
    std::int32_t pendingHire = -1;
    std::size_t elves = 0;
    std::vector<Ticks> lastProduction;
};

// What must hold whenever the elves have moved: nothing owed, nothing off the map.
inline std::string soundnessFault(const World& world)
{
    if (world.money < 0 || world.wood < 0 || world.steel < 0 || world.plastic < 0) return "money or a stock below zero";
    for (const Elf& elf : world.elves)
        if (!isOnMap(elf.x, elf.y))
            return "an elf off the map at " + std::to_string(elf.x) + "," + std::to_string(elf.y);
    for (const Building& b : world.buildings)
        if (!isOnMap(b.x, b.y) || !isOnMap(b.x + b.width() - 1, b.y + b.height() - 1))
            return "a building off the map at " + std::to_string(b.x) + "," + std::to_string(b.y);
    return {};
}

}  // namespace wtrq::pilot
