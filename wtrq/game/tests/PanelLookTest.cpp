// The panels' opaque boxes, filled row by row, have the pixels SDL_gfx's box gives with alpha 255.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/PanelLook.h"
#include "jwe/Surfaces.h"

namespace wtrq {
namespace {

using Owned = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The depth and the channel masks of a surface layout; all zero masks at 8 bits give a palette
// surface.
struct Layout {
    const char* label;
    int depth;
    Uint32 r, g, b, a;
};

Owned surfaceOf(const Layout& layout)
{
    // Both surfaces start with the same background, so pixels outside the box are compared too and
    // any stray write shows.
    Owned s(SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 120, layout.depth, layout.r, layout.g, layout.b, layout.a),
            SDL_FreeSurface);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 20, 120, 60));
    return s;
}

// Compares raw pixel values and stops at the first difference; both surfaces are assumed to have
// the same size.
bool samePixels(SDL_Surface* a, SDL_Surface* b)
{
    lockSurface(a);
    lockSurface(b);
    bool same = true;
    for (int y = 0; y < a->h && same; ++y)
        for (int x = 0; x < a->w && same; ++x) same = getPixel(a, x, y) == getPixel(b, x, y);
    unlockSurface(b);
    unlockSurface(a);
    return same;
}

TEST(PanelBoxes, FillGivesTheOpaqueBoxOfSdlGfx)
{
    const Layout layouts[] = {
        {"32-bit RGB", 32, 0xFF0000, 0xFF00, 0xFF, 0},
        {"32-bit BGR", 32, 0xFF, 0xFF00, 0xFF0000, 0},
        {"24-bit RGB", 24, 0xFF0000, 0xFF00, 0xFF, 0},
        {"24-bit BGR", 24, 0xFF, 0xFF00, 0xFF0000, 0},
        {"16-bit", 16, 0xF800, 0x07E0, 0x001F, 0},
        {"8-bit", 8, 0, 0, 0, 0},
        {"32-bit with alpha", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    };
    struct Box {
        const char* label;
        int x1, y1, x2, y2;
        SDL_Rect clip;  // w == 0: the whole surface
    };
    const Box boxes[] = {
        {"inside", 10, 12, 70, 40, {0, 0, 0, 0}},
        {"corners given the other way round", 70, 40, 10, 12, {0, 0, 0, 0}},
        {"off the top left", -30, -5, 20, 30, {0, 0, 0, 0}},
        {"off the bottom right", 140, 100, 200, 170, {0, 0, 0, 0}},
        {"wholly outside", 170, 10, 190, 20, {0, 0, 0, 0}},
        {"through a clip rectangle", 10, 10, 100, 100, {30, 40, 25, 9}},
        {"one pixel wide", 50, 10, 50, 60, {0, 0, 0, 0}},
        {"one pixel high", 10, 50, 60, 50, {0, 0, 0, 0}},
        {"one pixel", 33, 33, 33, 33, {0, 0, 0, 0}},
        {"beyond 16 bits", 65536 + 10, 10, 65536 + 20, 20, {0, 0, 0, 0}},
    };
    for (const Layout& layout : layouts) {
        for (const Box& box : boxes) {
            SCOPED_TRACE(std::string(layout.label) + ", " + box.label);
            Owned byGfx = surfaceOf(layout);
            Owned filled = surfaceOf(layout);
            // A clip rectangle is set only when its width is not zero, and then on both surfaces
            // alike.
            if (box.clip.w != 0) {
                SDL_Rect clip = box.clip;
                SDL_SetClipRect(byGfx.get(), &clip);
                SDL_SetClipRect(filled.get(), &clip);
            }
            // SDL_gfx takes Sint16 coordinates, so the cast wraps 65546 to 10, while fillBox gets
            // the full int. The "beyond 16 bits" case therefore requires fillBox to give the same
            // pixels as the wrapped values.
            boxRGBA(byGfx.get(), static_cast<Sint16>(box.x1), static_cast<Sint16>(box.y1), static_cast<Sint16>(box.x2),
                    static_cast<Sint16>(box.y2), 180, 7, 33, 255);
            // fillBox takes no alpha, so it is measured against the alpha 255 box.
            fillBox(filled.get(), box.x1, box.y1, box.x2, box.y2, 180, 7, 33);
            EXPECT_TRUE(samePixels(byGfx.get(), filled.get()));
        }
    }
}

}  // namespace
}  // namespace wtrq
