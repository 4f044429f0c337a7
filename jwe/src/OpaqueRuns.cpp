// Finding the opaque runs of a picture and copying them onto a target of the same pixel layout.
#include "jwe/OpaqueRuns.h"

#include <algorithm>
#include <cstring>

#include "jwe/Surfaces.h"

namespace {

// Pixels can be copied byte for byte only when the size of a pixel and all four channel masks
// agree.
bool sameLayout(const SDL_PixelFormat* a, const SDL_PixelFormat* b)
{
    return a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}

// Only called with 2, 3 or 4 bytes per pixel, which the constructor ensures before reading; memcpy
// reads a pixel at any alignment.
Uint32 readPixel(const Uint8* p, int bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 2: {
        Uint16 value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    case 3:
        // The three bytes as one little-endian number, the way SDL compares them with the key.
        return static_cast<Uint32>(p[0]) | static_cast<Uint32>(p[1]) << 8 | static_cast<Uint32>(p[2]) << 16;
    default: {
        Uint32 value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    }
}

}  // namespace

OpaqueRuns::OpaqueRuns(SDL_Surface* picture)
{
    if (picture == nullptr) return;
    const SDL_PixelFormat* format = picture->format;
    width = picture->w;
    height = picture->h;
    // Only the colour-key flag is kept, so describes() compares it and nothing else of the flags.
    keyFlags = picture->flags & SDL_SRCCOLORKEY;
    key = format->colorkey;
    // Only plain copies are taken over: no palette, no alpha, nothing that has to be locked,
    // and sizes that fit the run records.
    usable = format->BytesPerPixel >= 2 && format->BytesPerPixel <= 4 && format->Amask == 0 &&
             (picture->flags & SDL_SRCALPHA) == 0 && !SDL_MUSTLOCK(picture) && width <= 0xFFFF && height <= 0xFFFF;
    if (!usable) return;
    const int bpp = format->BytesPerPixel;
    // Pixels and key are compared on their colour bits alone, so bits outside the masks, such as
    // the unused byte of a 32-bit pixel without alpha, never split a run.
    const Uint32 colourBits = format->Rmask | format->Gmask | format->Bmask;
    const Uint32 maskedKey = key & colourBits;
    for (int row = 0; row < height; ++row) {
        const Uint8* line = static_cast<const Uint8*>(picture->pixels) + row * picture->pitch;
        int x = 0;
        while (x < width) {
            // With a key, transparent pixels are skipped first; without one the loop below takes
            // the whole row, giving one run per row.
            if (keyFlags != 0) {
                while (x < width && (readPixel(line + x * bpp, bpp) & colourBits) == maskedKey) ++x;
            }
            const int first = x;
            while (x < width && (keyFlags == 0 || (readPixel(line + x * bpp, bpp) & colourBits) != maskedKey)) ++x;
            // A row ending in transparent pixels leaves x equal to first, so no empty run is
            // stored. With key K, the row K A B K K C gives the runs (first 1, length 2) and
            // (first 5, length 1).
            if (x > first)
                runs.push_back({static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(first),
                                static_cast<std::uint16_t>(x - first)});
        }
    }
}

bool OpaqueRuns::describes(const SDL_Surface* picture) const
{
    return picture != nullptr && picture->w == width && picture->h == height &&
           (picture->flags & SDL_SRCCOLORKEY) == keyFlags && picture->format->colorkey == key;
}

bool OpaqueRuns::draw(SDL_Surface* picture, SDL_Surface* target, int x, int y) const
{
    // The picture is checked again here, as its flags may have been changed since the runs were
    // made.
    if (!usable || picture == nullptr || target == nullptr || !describes(picture) ||
        (picture->flags & SDL_SRCALPHA) != 0 || SDL_MUSTLOCK(picture) || !sameLayout(picture->format, target->format))
        return false;
    // The same corner blit() gives SDL, clipped the way SDL clips.
    const int left = static_cast<Sint16>(x);
    const int top = static_cast<Sint16>(y);
    const SDL_Rect& clip = target->clip_rect;
    const int clipLeft = std::max<int>(clip.x, left);
    const int clipTop = std::max<int>(clip.y, top);
    const int clipRight = std::min<int>(clip.x + clip.w, left + width);
    const int clipBottom = std::min<int>(clip.y + clip.h, top + height);
    // Wholly outside the clip rectangle: nothing to copy, yet true, since blit() would draw
    // nothing either and the caller must not blit.
    if (clipLeft >= clipRight || clipTop >= clipBottom) return true;
    if (!lockSurface(target)) return false;
    const int bpp = picture->format->BytesPerPixel;
    const Uint8* source = static_cast<const Uint8*>(picture->pixels);
    Uint8* destination = static_cast<Uint8*>(target->pixels);
    if (clipLeft == left && clipTop == top && clipRight == left + width && clipBottom == top + height) {
        // Wholly inside, as nearly every picture is: no run needs cutting.
        Uint8* corner = destination + top * target->pitch + left * bpp;
        for (const Run& run : runs)
            std::memcpy(corner + run.row * target->pitch + run.first * bpp,
                        source + run.row * picture->pitch + run.first * bpp,
                        static_cast<std::size_t>(run.length) * bpp);
        unlockSurface(target);
        return true;
    }
    // Partly clipped: rows outside are skipped and each run is cut to the clip columns. With left
    // -3, clipLeft 0 and a run at first 1 of length 5, from is 0 and to is 2, so picture columns 3
    // and 4 are copied.
    for (const Run& run : runs) {
        const int ty = top + run.row;
        if (ty < clipTop || ty >= clipBottom) continue;
        const int from = std::max(left + run.first, clipLeft);
        const int to = std::min(left + run.first + run.length, clipRight);
        if (from >= to) continue;
        std::memcpy(destination + ty * target->pitch + from * bpp,
                    source + run.row * picture->pitch + (from - left) * bpp, static_cast<std::size_t>(to - from) * bpp);
    }
    unlockSurface(target);
    return true;
}
