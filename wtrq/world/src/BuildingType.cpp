// The building type table.
#include "world/BuildingType.h"

#include <array>
#include <stdexcept>

namespace wtrq {
namespace {

// Row i holds the type with value i + 1. Its first two numbers match the footprint that width()
// and height() compute, and each resting list is as long as the slots Building::draw reads
// (factory 2, plastics 4, foundry 3, mine 2). The last two rows, iron and oil, have no working
// frames and zeros for their numbers.
const std::array<BuildingTypeInfo, 8> table = {{
    {1, 1, 700, 0, {"office.png"}, {}, {"--- OFFICE ---", "Upkeeps elves."}},
    {1,
     1,
     1000,
     1,
     {"woodworker.png"},
     {"woodworkerw1.png", "woodworkerw2.png", "woodworkerw3.png", "woodworkerw4.png"},
     {"--- WOODWORKER ---", "Provides wood."}},
    {2,
     1,
     2000,
     2,
     {"factory1.png", "factory2.png"},
     {"factory2w1.png", "factory2w2.png"},
     {"--- FACTORY ---", "Manufactures toys", "from resources."}},
    {2,
     2,
     10300,
     6,
     {"plastics1.png", "plastics2.png", "plastics3.png", "plastics4.png"},
     {"plastics1w1.png", "plastics1w2.png"},
     {"--- PLASTICS ---", "Provides plastic."}},
    {3,
     1,
     6000,
     4,
     {"foundry1.png", "foundry2.png", "foundry3.png"},
     {"foundry3w1.png", "foundry3w2.png", "foundry3w3.png"},
     {"--- FOUNDRY ---", "Provides steel", "from iron ore."}},
    {1, 2, 4000, 3, {"mine1.png", "mine2.png"}, {"mine1w1.png", "mine1w2.png"}, {"--- MINE ---", "Provides iron ore."}},
    {1, 1, 0, 0, {"iron.png"}, {}, {"--- IRON ---", "Geologist has found", "some iron here."}},
    {1, 1, 0, 0, {"oil.png"}, {}, {"--- OIL ---", "Geologist has found", "some oil here."}},
}};

}  // namespace

const BuildingTypeInfo& buildingTypeInfo(BuildingType type)
{
    const auto value = static_cast<std::int32_t>(type);
    // Values 1 to 8 map to rows 0 to 7; for example, value 6 reads table[5], the mine row. Any
    // other value throws instead of indexing past the array.
    if (value < 1 || value > 8) throw std::runtime_error("Invalid building type: type out of bounds!");
    return table[value - 1];
}

int buildCost(BuildingType type)
{
    const auto value = static_cast<std::int32_t>(type);
    // Only values 1 to 6 have a price; 7 and 8, the iron and oil rows, throw here although
    // buildingTypeInfo accepts them.
    if (value < 1 || value > 6) throw std::runtime_error("Invalid building type when getting cost!");
    return table[value - 1].cost;
}

}  // namespace wtrq
