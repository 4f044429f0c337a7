// The tile map drawn from its composed picture has the pixels of the map drawn tile by tile, on
// every target, after every new map, and wherever a composed picture cannot stand in for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PixelCompare.h"
#include "jwe/Surfaces.h"
#include "support/FakeImages.h"
#include "support/LcgRandom.h"
#include "world/RandomSource.h"
#include "world/TileMap.h"

namespace wtrq {
namespace {

using test::LcgRandom;
using Owned = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Owned own(SDL_Surface* surface)
{
    return Owned(surface, SDL_FreeSurface);
}

// A tile of its own colour at every pixel; an obstacle is keyed on black around a diamond.
Sprite tile(Uint32 seed, bool keyed, int size = tileSize)
{
    SDL_Surface* s = test::makeMemorySurface(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool outside = keyed && std::abs(x - size / 2) + std::abs(y - size / 2) > size / 3;
            SDL_Rect dot{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            SDL_FillRect(s, &dot, outside ? 0 : (seed * 0x10101u + static_cast<Uint32>(x * 7 + y * 5)) & 0xFFFFFF);
        }
    }
    if (keyed) SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0);
    return adoptSurface(s);
}

std::vector<TileType> tileTypes(bool keyedGround = false, int obstacleSize = tileSize)
{
    return {{true, tile(1, keyedGround)},
            {true, tile(2, false)},
            {false, tile(3, true, obstacleSize)},
            {false, tile(4, true)}};
}

// The map as it is drawn without a composed picture: both layers, cell by cell, blit by blit.
void drawTileByTile(const TileMap& map, SDL_Surface* target)
{
    for (int x = 0; x < mapColumns; ++x) {
        for (int y = 0; y < mapRows; ++y) {
            if (map.groundAt(x, y) >= 0)
                blit(map.tileTypes()[map.groundAt(x, y)].image.get(), target, tilePixelX(x), tilePixelY(y));
            if (map.overlayAt(x, y) >= 0)
                blit(map.tileTypes()[map.overlayAt(x, y)].image.get(), target, tilePixelX(x), tilePixelY(y));
        }
    }
}

Owned target(int depth, Uint32 rMask, Uint32 gMask, Uint32 bMask, Uint32 aMask = 0)
{
    Owned surface = own(SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, depth, rMask, gMask, bMask, aMask));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
    return surface;
}

Owned sameKindAs(SDL_Surface* surface)
{
    const SDL_PixelFormat* f = surface->format;
    Owned copy = own(SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                          f->Bmask, f->Amask));
    SDL_FillRect(copy.get(), nullptr, SDL_MapRGB(copy->format, 0x12, 0x34, 0x56));
    return copy;
}

// Draws the map twice (the first draw composes, the second copies) and compares both with the
// map drawn tile by tile on a target of the same kind, under the same clip rectangle.
void expectSamePixels(const TileMap& map, SDL_Surface* drawn, const SDL_Rect* clip = nullptr)
{
    Owned reference = sameKindAs(drawn);
    if (clip) {
        SDL_Rect c = *clip;
        SDL_SetClipRect(drawn, &c);
        SDL_SetClipRect(reference.get(), &c);
    }
    drawTileByTile(map, reference.get());
    for (int round = 0; round < 2; ++round) {
        map.draw(drawn);
        EXPECT_EQ(firstDifference(reference.get(), drawn), "") << "draw " << round;
    }
}

struct TargetKind {
    const char* label;
    int depth;
    Uint32 r, g, b, a;
};

const TargetKind targetKinds[] = {
    {"32-bit RGB", 32, 0xFF0000, 0xFF00, 0xFF, 0}, {"32-bit BGR", 32, 0xFF, 0xFF00, 0xFF0000, 0},
    {"24-bit RGB", 24, 0xFF0000, 0xFF00, 0xFF, 0}, {"24-bit BGR", 24, 0xFF, 0xFF00, 0xFF0000, 0},
    {"16-bit", 16, 0xF800, 0x07E0, 0x001F, 0},     {"32-bit with alpha", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
};

TEST(TileMapPicture, SamePixelsAsTileByTileOnEveryTarget)
{
    TileMap map;
    map.useTileTypes(tileTypes());
    LcgRandom random(11);
    map.generate(random);
    for (const TargetKind& kind : targetKinds) {
        SCOPED_TRACE(kind.label);
        Owned drawn = target(kind.depth, kind.r, kind.g, kind.b, kind.a);
        expectSamePixels(map, drawn.get());
    }
}

TEST(TileMapPicture, SamePixelsThroughAClipRectangle)
{
    TileMap map;
    map.useTileTypes(tileTypes());
    LcgRandom random(12);
    map.generate(random);
    const SDL_Rect clips[] = {{100, 90, 211, 150}, {0, 0, 640, 40}, {600, 470, 100, 100}};
    for (const SDL_Rect& clip : clips) {
        Owned drawn = target(32, 0xFF0000, 0xFF00, 0xFF);
        expectSamePixels(map, drawn.get(), &clip);
    }
}

// A stale picture would keep showing the previous map or the previous tiles.
TEST(TileMapPicture, ANewMapOrNewTilesAreShown)
{
    TileMap map;
    map.useTileTypes(tileTypes());
    LcgRandom random(13);
    map.generate(random);
    Owned drawn = target(32, 0xFF0000, 0xFF00, 0xFF);
    expectSamePixels(map, drawn.get());
    map.generate(random);
    expectSamePixels(map, drawn.get());
    std::vector<TileType> others = tileTypes();
    others[0].image = tile(9, false);
    others[1].image = tile(10, false);
    map.useTileTypes(std::move(others));
    map.generate(random);
    expectSamePixels(map, drawn.get());
}

TEST(TileMapPicture, TargetsOfAnotherLayoutInTurnEachGetTheirPixels)
{
    TileMap map;
    map.useTileTypes(tileTypes());
    LcgRandom random(14);
    map.generate(random);
    Owned deep = target(32, 0xFF0000, 0xFF00, 0xFF);
    Owned narrow = target(24, 0xFF, 0xFF00, 0xFF0000);
    for (int round = 0; round < 2; ++round) {
        expectSamePixels(map, deep.get());
        expectSamePixels(map, narrow.get());
    }
}

// Where a cell is not covered by an opaque tile of its own, whatever lay under the map shows;
// where a tile is larger than a cell, it reaches past the map on a larger target. The map is then
// drawn tile by tile and keeps those pixels.
TEST(TileMapPicture, MapsACompositionCannotShowAreDrawnTileByTile)
{
    std::vector<TileType> smallGround = tileTypes();
    smallGround[1].image = tile(2, false, 20);
    struct Case {
        const char* label;
        std::vector<TileType> types;
        int width, height;
    };
    Case cases[] = {
        {"see-through ground", tileTypes(true), 640, 480},
        {"ground smaller than a cell", std::move(smallGround), 640, 480},
        {"an obstacle larger than a cell", tileTypes(false, 40), 700, 520},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        TileMap map;
        map.useTileTypes(std::move(c.types));
        LcgRandom random(15);
        map.generate(random);
        Owned drawn = own(SDL_CreateRGBSurface(SDL_SWSURFACE, c.width, c.height, 32, 0xFF0000, 0xFF00, 0xFF, 0));
        SDL_FillRect(drawn.get(), nullptr, 0x123456);
        expectSamePixels(map, drawn.get());
    }
    TileMap empty;  // no map generated yet: nothing is drawn
    Owned drawn = target(32, 0xFF0000, 0xFF00, 0xFF);
    expectSamePixels(empty, drawn.get());
}

}  // namespace
}  // namespace wtrq
