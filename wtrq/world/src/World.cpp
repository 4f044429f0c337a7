// The world's lifetime and the small lookups its operations share.
#include "world/World.h"

namespace wtrq {

World::World(const TileMap& map, GameImages& gameImages, TickSource& ticks, RandomSource& randomNumbers)
    : tileMap(map), images(gameImages), clock(ticks), randomSource(randomNumbers)
{
}

World::~World()
{
    // Frees every sprite held by buildings and the preview before the world goes away.
    release();
}

void World::release()
{
    for (Building& building : buildings) building.releaseSprites();
    buildings.clear();
    preview.releaseSprites();
    elves.clear();
    placing = false;
}

// The position is set after load, which resets it to the origin. Both clocks start now, so a new
// building waits a full step before animating and a full period before producing.
void World::addBuilding(BuildingType type, int x, int y)
{
    Building building;
    building.load(type, images);
    building.setPosition(x, y);
    building.animTick = now();
    building.lastProduction = now();
    buildings.push_back(std::move(building));
}

}  // namespace wtrq
