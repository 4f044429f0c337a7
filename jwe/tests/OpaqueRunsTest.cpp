// Drawing a picture by its opaque runs gives exactly the pixels of a blit, or refuses to draw.
#include "jwe/OpaqueRuns.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "PixelCompare.h"

namespace {

using Owned = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Wrapping each surface with SDL_FreeSurface frees it when the test leaves scope, including when
// an ASSERT returns early.
Owned own(SDL_Surface* surface)
{
    return Owned(surface, SDL_FreeSurface);
}

// 24 x 20 with the key colour scattered through it, one row all key and one with none.
Owned keyedPicture(const PixelLayout& layout, bool keyed = true)
{
    Owned picture = own(makeSurface(layout, 24, 20));
    paintPattern(picture.get(), 99);
    // The key is mapped into the picture's own format, so it matches the filled key pixels in
    // every layout.
    const Uint32 key = SDL_MapRGB(picture->format, 255, 0, 255);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            // Row 4 is all key, row 9 gets none because it is excluded from the scatter and lies
            // above the corner block, and x 16..23, y 13..19 is solid key. Scatter example: x 1, y
            // 1 gives 7 + 3 = 10, which is divisible by 5, so it is keyed.
            if (y == 4 || (y != 9 && (x * 7 + y * 3) % 5 == 0) || (x > 15 && y > 12)) {
                SDL_Rect dot{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
                SDL_FillRect(picture.get(), &dot, key);
            }
        }
    }
    // Without a key the magenta pixels are ordinary colour, so the runs must cover every pixel.
    if (keyed) SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY, key);
    return picture;
}

struct Placement {
    const char* label;
    int x, y;
    // Copying is skipped when w is 0, so the target keeps the clip rectangle it was made with.
    SDL_Rect clip;  // w == 0: the whole target
};

const Placement placements[] = {
    {"inside", 5, 6, {0, 0, 0, 0}},
    {"off the top left", -7, -3, {0, 0, 0, 0}},
    {"off the bottom right", 50, 38, {0, 0, 0, 0}},
    {"wholly outside", 80, 10, {0, 0, 0, 0}},
    {"through a clip rectangle", 10, 8, {14, 11, 9, 7}},
    {"beside a clip rectangle", 10, 8, {40, 30, 5, 5}},
};

TEST(OpaqueRuns, DrawsWhatABlitDrawsForEveryLayoutPlaceAndClip)
{
    for (const PixelLayout& layout : displayLayouts) {
        for (bool keyed : {true, false}) {
            Owned picture = keyedPicture(layout, keyed);
            // The runs are built once per picture and reused at every placement, so they must not
            // depend on where or onto what they are drawn.
            const OpaqueRuns runs(picture.get());
            for (const Placement& place : placements) {
                SCOPED_TRACE(std::string(layout.label) + (keyed ? ", keyed, " : ", opaque, ") + place.label);
                Owned byBlit = own(makeSurface(layout, 64, 48));
                Owned byRuns = own(makeSurface(layout, 64, 48));
                // Both targets get the same background, so any pixel the runs wrongly skip or
                // overwrite shows as a difference.
                paintPattern(byBlit.get(), 7);
                paintPattern(byRuns.get(), 7);
                if (place.clip.w != 0) {
                    SDL_Rect clip = place.clip;
                    SDL_SetClipRect(byBlit.get(), &clip);
                    SDL_SetClipRect(byRuns.get(), &clip);
                }
                blit(picture.get(), byBlit.get(), place.x, place.y);
                // ASSERT rather than EXPECT: after a refusal there is nothing drawn worth
                // comparing.
                ASSERT_TRUE(runs.draw(picture.get(), byRuns.get(), place.x, place.y));
                // An empty text means the two targets agree pixel for pixel.
                EXPECT_EQ(firstDifference(byBlit.get(), byRuns.get()), "");
            }
        }
    }
}

TEST(OpaqueRuns, KeyedPixelsMakeNoRunsAndAnOpaquePictureOneRunPerRow)
{
    Owned plain = keyedPicture(displayLayouts[0], false);
    // With no key every row of the 24 x 20 picture is a single run, giving 20.
    EXPECT_EQ(OpaqueRuns(plain.get()).runCount(), 20u);
    Owned allKey = own(makeSurface(displayLayouts[0], 8, 8));
    // The fill and the key use the same raw value, so every pixel is keyed whatever that value
    // means in this layout.
    SDL_FillRect(allKey.get(), nullptr, 0xFF00FF);
    SDL_SetColorKey(allKey.get(), SDL_SRCCOLORKEY, 0xFF00FF);
    EXPECT_EQ(OpaqueRuns(allKey.get()).runCount(), 0u);
}

TEST(OpaqueRuns, AChangedKeyIsNoticed)
{
    Owned picture = keyedPicture(displayLayouts[0]);
    const OpaqueRuns runs(picture.get());
    EXPECT_TRUE(runs.describes(picture.get()));
    // Changing only the key value already makes the runs stale.
    SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY, SDL_MapRGB(picture->format, 1, 2, 3));
    EXPECT_FALSE(runs.describes(picture.get()));
    SDL_SetColorKey(picture.get(), 0, 0);
    // Turning the key off also counts as a change.
    EXPECT_FALSE(runs.describes(picture.get()));
    Owned target = own(makeSurface(displayLayouts[0], 64, 48));
    EXPECT_FALSE(runs.draw(picture.get(), target.get(), 0, 0));  // stale runs draw nothing
}

TEST(OpaqueRuns, RefusesWhatOnlyABlitCanDoAndLeavesTheTargetAlone)
{
    const PixelLayout withAlpha{"32-bit RGBA", 32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
    const PixelLayout palette{"8-bit", 8, 0, 0, 0, 0};
    struct Case {
        const char* label;
        PixelLayout picture;
        PixelLayout target;
        bool surfaceAlpha;
    };
    const Case cases[] = {
        {"another layout", displayLayouts[0], displayLayouts[2], false},
        {"another byte order", displayLayouts[0], displayLayouts[1], false},
        {"an alpha channel", withAlpha, withAlpha, false},
        {"a palette", palette, palette, false},
        {"surface alpha", displayLayouts[0], displayLayouts[0], true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Owned picture = own(makeSurface(c.picture, 16, 16));
        SDL_FillRect(picture.get(), nullptr, SDL_MapRGB(picture->format, 200, 10, 10));
        if (c.surfaceAlpha) SDL_SetAlpha(picture.get(), SDL_SRCALPHA, 128);
        const OpaqueRuns runs(picture.get());
        Owned target = own(makeSurface(c.target, 32, 32));
        // The second surface is made the same way and never drawn on, so it shows what an
        // untouched target looks like.
        Owned untouched = own(makeSurface(c.target, 32, 32));
        EXPECT_FALSE(runs.draw(picture.get(), target.get(), 4, 4));
        EXPECT_EQ(firstDifference(target.get(), untouched.get()), "");
    }
}

}  // namespace
