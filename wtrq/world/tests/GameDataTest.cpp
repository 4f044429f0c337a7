// The game's own packages: every building type's pictures, every elf kind's and the tile list
// load as the world loads them, and nothing of the transparent magenta shows when drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ManualClock.h"
#include "support/PackageFixture.h"
#include "support/SurfaceProbe.h"
#include "world/PackageImages.h"
#include "world/World.h"

namespace wtrq {
namespace {

// The data directory path comes from the WTRQ_GAME_DATA compile definition.
const std::string data = WTRQ_GAME_DATA;

class GameData : public test::PackageTest {};

// True only for a sprite that is present and exactly one tile in each dimension.
bool isSingleTile(const Sprite& sprite)
{
    return sprite && sprite->w == tileSize && sprite->h == tileSize;
}

// Counts pixels that read back as pure magenta in the surface's format.
int magentaPixels(SDL_Surface* surface)
{
    int count = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) count += test::pixelAt(surface, x, y) == 0xFF00FFu;
    return count;
}

TEST_F(GameData, EveryBuildingTypeAndElfKindLoadsAndDrawsWithoutMagenta)
{
    PackageImages images(data + "/buildings.pjw", data + "/elves.pjw");
    auto screen = test::makeScreen();
    // The background is filled with a colour other than magenta, so any magenta found afterwards
    // came from a drawn picture.
    SDL_FillRect(screen.get(), nullptr, 0x336699);
    for (int type = 1; type <= 8; ++type) {
        SCOPED_TRACE(type);
        Building building;
        building.load(static_cast<BuildingType>(type), images);
        const BuildingTypeInfo& info = buildingTypeInfo(building.type);
        ASSERT_EQ(building.sprites.size(), info.restingImages.size());
        ASSERT_EQ(building.workSprites.size(), info.workingFrames.size());
        for (const auto* list : {&building.sprites, &building.workSprites})
            for (const Sprite& sprite : *list) {
                EXPECT_TRUE(isSingleTile(sprite));
                // Every loaded picture must carry a colour key, which is what keeps the magenta
                // from showing.
                EXPECT_TRUE(sprite->flags & SDL_SRCCOLORKEY);
            }
        // Each type in a row of its own, resting on the left and working on the right.
        building.setPosition(0, type);
        building.draw(screen.get(), 0);
        building.setPosition(10, type);
        // Full staff plus one carrier makes every type that can work show its working frames, the
        // Foundry included.
        building.workers = building.workersNeeded;
        building.carriers = 1;
        building.draw(screen.get(), 0);
    }
    for (int kind = 1; kind <= 3; ++kind) {
        // Elf kinds 1 to 3 are drawn on row 0 at columns 6 to 8, clear of the buildings drawn on
        // rows 1 to 8.
        Elf elf = Elf::make(static_cast<ElfType>(kind), 5 + kind, 0, images);
        EXPECT_TRUE(isSingleTile(elf.sprite));
        elf.draw(screen.get());
    }
    EXPECT_EQ(magentaPixels(screen.get()), 0);
    // Loading must not leave the scratch file behind.
    EXPECT_FALSE(scratchFileExists("temp.tmp"));
}

TEST_F(GameData, TileListMakesAMap)
{
    TileMap map;
    // Fixes std::rand's seed before the map is made, so a map that draws from it comes out the
    // same on every run.
    std::srand(3);
    map.load(runtimeRandom(), data + "/tiles.pjw");
    int ground = 0;
    for (const TileType& type : map.tileTypes()) {
        EXPECT_TRUE(isSingleTile(type.image));
        // The tile list must hold some ground types and some that are not ground.
        ground += type.isGround;
    }
    EXPECT_GT(ground, 0);
    EXPECT_LT(ground, static_cast<int>(map.tileTypes().size()));
    int blocked = 0;
    for (int x = 0; x < mapColumns; ++x)
        for (int y = 0; y < mapRows; ++y) blocked += map.isBlocked(x, y);
    // With this seed the map ends up with between 1 and 50 blocked tiles.
    EXPECT_GE(blocked, 1);
    EXPECT_LE(blocked, 50);
    EXPECT_FALSE(scratchFileExists("tileinfo.tmp"));
    EXPECT_FALSE(scratchFileExists("temp.tmp"));
}

}  // namespace
}  // namespace wtrq
