// A sprite draws what a blit of its picture draws, every time, also when its colour key is set
// or changed after it was first drawn (as loading does: adopt, then key).
#include <gtest/gtest.h>

#include "support/FakeImages.h"
#include "support/SurfaceProbe.h"
#include "world/Sprite.h"

namespace wtrq {
namespace {

// Magenta around a square of two colours.
SDL_Surface* framedSquare()
{
    SDL_Surface* s = test::makeMemorySurface(32, 32);
    SDL_FillRect(s, nullptr, 0xFF00FF);
    SDL_Rect inner{8, 8, 16, 16};
    SDL_FillRect(s, &inner, 0x336699);
    SDL_Rect dot{12, 12, 4, 4};
    SDL_FillRect(s, &dot, 0x000000);
    return s;
}

TEST(Sprite, FollowsAColourKeySetAfterTheFirstDraw)
{
    Sprite sprite = adoptSurface(framedSquare());
    auto screen = test::makeScreen();
    struct Step {
        const char* label;
        Uint32 keyFlags;
        Uint32 key;
        Uint32 corner;  // at (1, 1)
        Uint32 dot;     // at (13, 13)
    };
    const Step steps[] = {
        {"no key yet", 0, 0, 0xFF00FF, 0x000000},
        {"keyed on magenta", SDL_SRCCOLORKEY, 0xFF00FF, 0xABCDEF, 0x000000},
        {"keyed on black", SDL_SRCCOLORKEY, 0x000000, 0xFF00FF, 0xABCDEF},
        {"key taken off", 0, 0, 0xFF00FF, 0x000000},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        SDL_SetColorKey(sprite.get(), step.keyFlags, step.key);
        for (int round = 0; round < 2; ++round) {
            SDL_FillRect(screen.get(), nullptr, 0xABCDEF);
            drawSprite(sprite, screen.get(), 100, 50);
            EXPECT_EQ(test::pixelAt(screen.get(), 101, 51), step.corner);
            EXPECT_EQ(test::pixelAt(screen.get(), 113, 63), step.dot);
            EXPECT_EQ(test::pixelAt(screen.get(), 109, 59), 0x336699u);
            EXPECT_EQ(test::pixelAt(screen.get(), 99, 50), 0xABCDEFu);
        }
    }
}

TEST(Sprite, CopiesShareOnePictureAndAnEmptySpriteDrawsNothing)
{
    Sprite sprite = adoptSurface(framedSquare());
    SDL_SetColorKey(sprite.get(), SDL_SRCCOLORKEY, 0xFF00FF);
    const Sprite copy = sprite;
    auto screen = test::makeScreen();
    drawSprite(sprite, screen.get(), 620, 470);  // clipped at the corner
    drawSprite(copy, screen.get(), -20, -20);
    EXPECT_EQ(test::pixelAt(screen.get(), 630, 479), 0x336699u);
    EXPECT_EQ(test::pixelAt(screen.get(), 0, 0), 0x336699u);
    EXPECT_EQ(test::pixelAt(screen.get(), 12, 12), 0u);
    drawSprite(Sprite(), screen.get(), 0, 0);
    drawSprite(adoptSurface(nullptr), screen.get(), 0, 0);
    drawSprite(sprite, nullptr, 0, 0);
    EXPECT_EQ(test::pixelAt(screen.get(), 0, 0), 0x336699u);
}

}  // namespace
}  // namespace wtrq
