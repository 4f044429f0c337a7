// One busy world for the frame tests and the frame benchmark, so both look at the same frame.
#include "support/BusyWorld.h"

#include <stdexcept>
#include <string>

#include "game/ElvesPanel.h"
#include "game/InfoPanel.h"

namespace wtrq::test {

void fillBusyWorld(World& world)
{
    world.money = 999999;
    for (int i = 0; i < 10; ++i) {
        world.addBuilding(BuildingType::Office, 2 * i, 1);
        world.addBuilding(BuildingType::Woodworker, 2 * i, 4);
        world.addBuilding(BuildingType::Factory, 2 * i, 7);
        world.buildings[world.buildings.size() - 2].workers = 1;
        world.buildings.back().workers = 2;
    }
    for (int elf = 0; elf < 40; ++elf) {
        world.pendingHire = static_cast<int>(elf % 4 == 0 ? ElfType::Carrier : ElfType::Worker);
        if (!world.placeNewElf(2 * (elf / 4), 1))
            throw std::runtime_error("elf " + std::to_string(elf) + " found no office in the busy world");
    }
    openInfoPanel(world, 32 * 2 + 5, 32 * 5 + 5);
    openElvesPanel(world, 420, 320);
}

}  // namespace wtrq::test
