// What the pilot reads off the map: obstacles, buildings and deposits, and where a building fits.
#pragma once

#include <optional>
#include <vector>

#include "world/Building.h"
#include "world/TileMap.h"

namespace wtrq::pilot {

class MapView {
public:
    // Ground around unused deposits of the kinds in `keepAround` is what bestSpot keeps free.
    MapView(const TileMap& map, const std::vector<Building>& buildings, bool keepAroundIron = true,
            bool keepAroundOil = true);

    // On the map, no obstacle and no building (a deposit does not count as a building).
    bool isFree(int x, int y) const;
    // The game's rule for a building's spot: free ground under the whole footprint, and for a
    // mine iron under one of its tiles, for a plastics works oil under one of its four.
    bool fits(BuildingType type, int x, int y) const;
    // The spot a planner would choose: one that fits and packs the building against what is
    // already there, so the open ground stays in one piece. With `keepDepositsFree`, ground a
    // mine or plastics works may need later (see the constructor) is left alone while other
    // ground fits. At least one
    // free tile is always left over, for opening the panel of free elves. None when nothing fits.
    std::optional<TilePos> bestSpot(BuildingType type, bool keepDepositsFree) const;
    // A tile without a building (obstacles and deposits count), for a click that should hit no
    // building; the one nearest `near`.
    std::optional<TilePos> freeTile(TilePos near) const;
    // Deposits of a kind with no building over them yet.
    std::vector<TilePos> unusedDeposits(BuildingType marker) const;
    // The first building that covers the tile and is not a deposit, or -1.
    int buildingAt(int x, int y) const;

private:
    bool reserved(int x, int y) const;
    int packing(BuildingType type, int x, int y) const;
    int freeTiles() const;

    const TileMap& map;
    const std::vector<Building>& buildings;
    std::vector<int> owner;  // column-major like the map: building index or -1
    std::vector<bool> keep;  // ground around unused deposits
};

}  // namespace wtrq::pilot
