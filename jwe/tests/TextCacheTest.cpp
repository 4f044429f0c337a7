// Texts drawn from the cache have exactly the pixels of texts rendered anew, the first time and
// every later time, and the cache stays within its size and belongs to one font.
#include "jwe/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PixelCompare.h"
#include "jwe/Font.h"

namespace {

const char* const testFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

using Owned = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Owned own(SDL_Surface* surface)
{
    return Owned(surface, SDL_FreeSurface);
}

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TTF_Init(), 0);
        handle = TTF_OpenFont(testFont, 16);
        ASSERT_NE(handle, nullptr);
    }
    void TearDown() override
    {
        TTF_CloseFont(handle);
        TTF_Quit();
    }
    // Draws the same text on two equal targets, anew on one and through the cache on the other.
    std::string compare(TextCache& cache, const PixelLayout& layout, const std::string& text, SDL_Color colour, int x,
                        int y)
    {
        Owned anew = own(makeSurface(layout, 200, 40));
        Owned cached = own(makeSurface(layout, 200, 40));
        paintPattern(anew.get(), 3);
        paintPattern(cached.get(), 3);
        drawText(anew.get(), x, y, handle, text, colour);
        cache.draw(cached.get(), x, y, handle, text, colour);
        return firstDifference(anew.get(), cached.get());
    }
    TTF_Font* handle = nullptr;
};

TEST_F(TextCacheTest, CachedTextHasThePixelsOfTextRenderedAnew)
{
    struct Line {
        const char* text;
        SDL_Color colour;
        int x, y;
    };
    const Line lines[] = {
        {"Time left: 24:0", {0, 0, 0, 0}, 10, 10},
        {"Time left: 24:0", {217, 217, 217, 0}, 12, 10},
        {"Time left: 24:0", {128, 0, 0, 0}, 10, 10},            // differs from the black one in red alone
        {"Worker is on his way", {128, 0, 0, 0}, -15, -6},      // clipped on the left and top
        {"[ + ] Workers: 1 / 1", {255, 255, 255, 0}, 150, 30},  // clipped on the right and bottom
        {"\xC4\xE4kk\xF6si", {1, 254, 7, 0}, 4, 4},             // Latin-1 letters
    };
    for (const PixelLayout& layout : displayLayouts) {
        TextCache cache;
        // Twice over: rendered into the cache, then drawn from it.
        for (int round = 0; round < 2; ++round) {
            for (const Line& line : lines) {
                SCOPED_TRACE(std::string(layout.label) + ", round " + std::to_string(round) + ": " + line.text);
                EXPECT_EQ(compare(cache, layout, line.text, line.colour, line.x, line.y), "");
            }
        }
        EXPECT_EQ(cache.size(), std::size(lines));
    }
}

TEST_F(TextCacheTest, OneTextOnTargetsOfTwoLayoutsKeepsOneCopyForEach)
{
    TextCache cache;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(compare(cache, displayLayouts[0], "Money", {217, 217, 217, 0}, 3, 3), "");
        EXPECT_EQ(compare(cache, displayLayouts[2], "Money", {217, 217, 217, 0}, 3, 3), "");
    }
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextCacheTest, TargetsItCannotCopyOntoGetTheTextRenderedAnew)
{
    const PixelLayout withAlpha{"32-bit RGBA", 32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
    TextCache cache;
    EXPECT_EQ(compare(cache, withAlpha, "Quit to desktop", {217, 217, 217, 0}, 5, 5), "");
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextCacheTest, EmptyTextDrawsNothingAndKeepsNothing)
{
    TextCache cache;
    EXPECT_EQ(compare(cache, displayLayouts[0], "", {255, 255, 255, 0}, 5, 5), "");
    Owned target = own(makeSurface(displayLayouts[0], 50, 20));
    Owned untouched = own(makeSurface(displayLayouts[0], 50, 20));
    cache.draw(target.get(), 0, 0, handle, "", {255, 255, 255, 0});
    cache.draw(target.get(), 0, 0, nullptr, "no font", {255, 255, 255, 0});
    EXPECT_EQ(firstDifference(target.get(), untouched.get()), "");
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextCacheTest, TheLeastRecentlyDrawnTextGoesWhenFull)
{
    TextCache cache(3);
    for (const char* text : {"one", "two", "three", "four", "five"})
        EXPECT_EQ(compare(cache, displayLayouts[0], text, {217, 217, 217, 0}, 2, 2), "");
    EXPECT_EQ(cache.size(), 3u);
    // "one" was dropped: it is rendered again, right, and the cache stays at its size.
    EXPECT_EQ(compare(cache, displayLayouts[0], "one", {217, 217, 217, 0}, 2, 2), "");
    EXPECT_EQ(cache.size(), 3u);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextCacheTest, WidthIsTheMeasuredWidth)
{
    TextCache cache;
    for (const char* text : {"Select office to upkeep new elf...", "i", "WWW"}) {
        int w = 0, h = 0;
        TTF_SizeText(handle, text, &w, &h);
        EXPECT_EQ(cache.width(handle, text), w) << text;
        EXPECT_EQ(cache.width(handle, text), w) << text;  // from the cache
    }
    EXPECT_EQ(cache.width(nullptr, "x"), 0);
}

// A font opened anew at another size must not draw or measure with what the old one rendered.
TEST_F(TextCacheTest, FontForgetsItsTextsWhenOpenedAgain)
{
    const PixelLayout& layout = displayLayouts[0];
    Font font;
    for (int size : {16, 28}) {
        font.open(testFont, size);
        Owned anew = own(makeSurface(layout, 200, 40));
        Owned drawn = own(makeSurface(layout, 200, 40));
        paintPattern(anew.get(), 5);
        paintPattern(drawn.get(), 5);
        drawText(anew.get(), 4, 2, font.ttfFont(), "Build mine [4000]", {217, 217, 217, 0});
        font.draw(drawn.get(), 4, 2, "Build mine [4000]", 217, 217, 217);
        EXPECT_EQ(firstDifference(anew.get(), drawn.get()), "") << size;
        int w = 0, h = 0;
        TTF_SizeText(font.ttfFont(), "Build mine [4000]", &w, &h);
        EXPECT_EQ(font.textWidth("Build mine [4000]"), w) << size;
    }
    font.close();
    EXPECT_EQ(font.textWidth("x"), 0);
}

}  // namespace
