// Drawing the tile map: tile by tile once, into a picture of the whole map that later frames copy.
#include <algorithm>

#include "world/TileMap.h"

namespace wtrq {
namespace {

bool sameLayout(const SDL_PixelFormat* a, const SDL_PixelFormat* b)
{
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask &&
           a->Amask == b->Amask;
}

bool isWholeTile(const Sprite& image)
{
    return image && image->w == tileSize && image->h == tileSize && (image->flags & SDL_SRCALPHA) == 0;
}

}  // namespace

void TileMap::draw(SDL_Surface* target) const
{
    if (!target) return;
    if (const Sprite& picture = composeFor(target)) {
        drawSprite(picture, target, 0, topBarHeight);
        return;
    }
    drawTiles(target, topBarHeight);
}

void TileMap::drawTiles(SDL_Surface* target, int top) const
{
    for (int x = 0; x < mapColumns; ++x) {
        for (int y = 0; y < mapRows; ++y) {
            const int g = ground[cell(x, y)];
            if (g >= 0) drawSprite(types[g].image, target, tilePixelX(x), top + tileSize * y);
            const int o = overlay[cell(x, y)];
            if (o >= 0) drawSprite(types[o].image, target, tilePixelX(x), top + tileSize * y);
        }
    }
}

const Sprite& TileMap::composeFor(SDL_Surface* target) const
{
    const SDL_PixelFormat* format = target->format;
    if (composed && sameLayout(composed->format, format)) return composed;
    composed.reset();
    if (format->BytesPerPixel < 2 || format->Amask != 0) return composed;
    // Every cell is covered by an opaque ground tile of its own, so the picture holds the whole
    // map and nothing under it shows through; obstacles only ever lie on their own cell.
    const bool everyCellGrounded = std::all_of(ground.begin(), ground.end(), [this](int g) {
        return g >= 0 && isWholeTile(types[g].image) && (types[g].image->flags & SDL_SRCCOLORKEY) == 0;
    });
    const bool obstaclesFit =
        std::all_of(overlay.begin(), overlay.end(), [this](int o) { return o < 0 || isWholeTile(types[o].image); });
    if (!everyCellGrounded || !obstaclesFit) return composed;
    Sprite picture =
        adoptSurface(SDL_CreateRGBSurface(SDL_SWSURFACE, tileSize * mapColumns, tileSize * mapRows,
                                          format->BitsPerPixel, format->Rmask, format->Gmask, format->Bmask, 0));
    if (!picture) return composed;
    drawTiles(picture.get(), 0);
    composed = std::move(picture);
    return composed;
}

}  // namespace wtrq
