// How a pilot plays: which industries it builds and how carefully it spends.
#pragma once

#include <string>
#include <vector>

namespace wtrq::pilot {

struct Strategy {
    std::string name;
    bool steel = true;     // geologists for iron, a mine, foundries and carriers
    bool plastics = true;  // geologists for oil too, and plastics works
    // Carriers a foundry is given; five bring its period down to the shortest.
    int carriersPerFoundry = 5;
    // Factories standing before the first geologist goes looking for iron. Steel needs a mine,
    // a foundry and nine elves before it sells anything; early on the same money in wood grows
    // faster, as long as iron is still found while the map has room for a mine.
    int factoriesBeforeSteel = 6;
    // Buys nothing in the last seconds that would not earn its price back before the end, and
    // keeps new buildings off the ground around deposits that are still unused.
    bool careful = true;
};

// The best player found: wood and steel, five carriers per foundry, careful spending. Plastics
// works are left out on purpose: one costs 12550 with its six workers and earns about 83 a
// second on 4 tiles and an office and a half, where the same money and ground in woodworkers,
// foundries and factories earn more (the balance measurement shows it).
Strategy autopilotStrategy();
// The same careful player that also builds plastics works on the oil its geologists find.
Strategy carefulEverythingStrategy();
// Simpler players for comparison: one carrier per foundry, steel as soon as the wood runs, and
// no care for the end.
Strategy woodOnlyStrategy();
Strategy woodAndSteelStrategy();
Strategy everythingStrategy();
std::vector<Strategy> allStrategies();

}  // namespace wtrq::pilot
