// Generating, drawing and querying the tile map.
#include "world/TileMap.h"

#include <algorithm>
#include <stdexcept>

#include "world/RandomSource.h"

namespace wtrq {
namespace {

// An empty list fails, since no count is both above zero and below the size. For example, three
// types with two ground give 2, which lies between 0 and 3.
bool hasBothKinds(const std::vector<TileType>& types)
{
    const auto ground = std::count_if(types.begin(), types.end(), [](const TileType& t) { return t.isGround; });
    return ground > 0 && ground < static_cast<long>(types.size());
}

}  // namespace

TileMap::TileMap()
{
    clear();
}

// -1 in either layer means no tile in that cell; dropping the composed picture makes the next draw
// rebuild it.
void TileMap::clear()
{
    forgetComposed();
    types.clear();
    ground.fill(-1);
    overlay.fill(-1);
}

void TileMap::useTileTypes(std::vector<TileType> newTypes)
{
    // Without both kinds the generator would draw forever looking for the missing one.
    if (!hasBothKinds(newTypes))
        throw std::invalid_argument("A tile map needs at least one ground and one obstacle tile type.");
    clear();
    types = std::move(newTypes);
}

// Every cell first gets a ground type, rolling again until one lands. Then 40 to 50 obstacle
// placements each pick a cell and roll until the type is not ground.
void TileMap::generate(RandomSource& random)
{
    if (!hasBothKinds(types))
        throw std::logic_error("A tile map needs at least one ground and one obstacle tile type.");
    const int last = static_cast<int>(types.size()) - 1;
    forgetComposed();
    ground.fill(-1);
    overlay.fill(-1);
    for (int x = 0; x < mapColumns; ++x) {
        for (int y = 0; y < mapRows; ++y) {
            int t;
            do {
                t = randomInt(random, 0, last);
            } while (!types[t].isGround);
            ground[cell(x, y)] = t;
        }
    }
    // This counts placements, not distinct cells, so repeated cells leave fewer obstacles on the
    // map.
    const int obstacles = randomInt(random, 40, 50);
    for (int i = 0; i < obstacles; ++i) {
        const int x = randomInt(random, 0, mapColumns - 1);
        const int y = randomInt(random, 0, mapRows - 1);
        // A cell chosen twice keeps the later obstacle.
        do {
            overlay[cell(x, y)] = randomInt(random, 0, last);
        } while (types[overlay[cell(x, y)]].isGround);
    }
}

// Cells off the map count as blocked; only the obstacle layer is consulted, not buildings.
bool TileMap::isBlocked(int x, int y) const
{
    if (!isOnMap(x, y)) return true;
    return overlay[cell(x, y)] != -1;
}

}  // namespace wtrq
