// Surfaces of a chosen pixel layout, filled with a pattern, and a pixel-for-pixel comparison of two.
#pragma once

#include <SDL.h>

#include <string>

#include "jwe/Surfaces.h"

struct PixelLayout {
    const char* label;
    int depth;
    Uint32 rMask, gMask, bMask, aMask;
};

// The layouts a display surface takes, both byte orders of the deep ones, and 16 bits.
inline const PixelLayout displayLayouts[] = {
    {"32-bit RGB", 32, 0xFF0000, 0x00FF00, 0x0000FF, 0}, {"32-bit BGR", 32, 0x0000FF, 0x00FF00, 0xFF0000, 0},
    {"24-bit RGB", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0}, {"24-bit BGR", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0},
    {"16-bit 565", 16, 0xF800, 0x07E0, 0x001F, 0},
};

inline SDL_Surface* makeSurface(const PixelLayout& layout, int width, int height)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, layout.depth, layout.rMask, layout.gMask, layout.bMask,
                                layout.aMask);
}

// A different colour at nearly every pixel, the same for the same seed.
inline void paintPattern(SDL_Surface* surface, unsigned seed)
{
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const unsigned v = (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u) ^ seed;
            SDL_Rect dot{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            SDL_FillRect(surface, &dot,
                         SDL_MapRGB(surface->format, static_cast<Uint8>(v), static_cast<Uint8>(v >> 8),
                                    static_cast<Uint8>(v >> 16)));
        }
    }
}

// Empty when both surfaces hold the same colour at every pixel, else the first pixel that differs.
inline std::string firstDifference(SDL_Surface* a, SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h) return "sizes differ";
    lockSurface(a);
    lockSurface(b);
    std::string found;
    for (int y = 0; y < a->h && found.empty(); ++y) {
        for (int x = 0; x < a->w && found.empty(); ++x) {
            Uint8 ar, ag, ab, br, bg, bb;
            SDL_GetRGB(getPixel(a, x, y), a->format, &ar, &ag, &ab);
            SDL_GetRGB(getPixel(b, x, y), b->format, &br, &bg, &bb);
            if (ar != br || ag != bg || ab != bb)
                found = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    unlockSurface(b);
    unlockSurface(a);
    return found;
}
