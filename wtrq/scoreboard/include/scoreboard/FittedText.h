// A line of text that must fit a given width: drawn smaller when it is too wide, and cut with
// "..." only when even the smallest legible size is too wide.
#pragma once

#include <SDL.h>

#include <string>

#include "jwe/Font.h"

namespace wtrq {

// The smallest size a line is shrunk to before it is cut.
inline constexpr int smallestLegibleSize = 9;

class FittedText {
public:
    // Measures with the font's own file: its own size when the text fits, else the largest
    // smaller size that fits whole, down to minimumSize; past that the text is cut at
    // minimumSize. A font that is not open leaves the text as it is.
    FittedText(const Font& font, const std::string& text, int width, int minimumSize = smallestLegibleSize);
    FittedText(const FittedText&) = delete;
    FittedText& operator=(const FittedText&) = delete;

    // (x, y) is the top-left corner, as for every text.
    void draw(SDL_Surface* target, int x, int y, SDL_Color colour) const;

    int size() const { return pointSize; }
    const std::string& shownText() const { return shown; }
    // Width in pixels of what draw shows.
    int width() const;

private:
    TTF_Font* drawingFont() const { return smaller.ttfFont() != nullptr ? smaller.ttfFont() : own.ttfFont(); }

    const Font& own;
    Font smaller;  // open only when the font's own size is too wide
    std::string shown;
    int pointSize;
};

}  // namespace wtrq
