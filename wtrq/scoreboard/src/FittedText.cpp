// Choosing the size (and, as a last resort, the cut) of a line that must fit its room.
#include "scoreboard/FittedText.h"

#include <SDL_ttf.h>

#include <exception>

#include "jwe/Surfaces.h"

namespace wtrq {

namespace {

int widthIn(TTF_Font* face, const std::string& text)
{
    int width = 0;
    int height = 0;
    if (face == nullptr || TTF_SizeText(face, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

}  // namespace

FittedText::FittedText(const Font& font, const std::string& text, int width, int minimumSize)
    : own(font), shown(text), pointSize(font.size())
{
    if (font.ttfFont() == nullptr || widthIn(font.ttfFont(), text) <= width) {
        return;
    }
    for (int size = font.size() - 1; size >= minimumSize; --size) {
        try {
            smaller.open(font.fileName(), size);
        } catch (const std::exception&) {
            // No smaller copy of the font to be had: the line is cut at the size it has.
            smaller.close();
            pointSize = font.size();
            break;
        }
        pointSize = size;
        if (widthIn(smaller.ttfFont(), text) <= width) {
            return;
        }
    }
    // Even the smallest size is too wide: keep as much of the start as fits before "...".
    std::string kept = text;
    while (!kept.empty() && widthIn(drawingFont(), kept + "...") > width) {
        kept.pop_back();
    }
    shown = kept + "...";
}

void FittedText::draw(SDL_Surface* target, int x, int y, SDL_Color colour) const
{
    drawText(target, x, y, drawingFont(), shown, colour);
}

int FittedText::width() const
{
    return widthIn(drawingFont(), shown);
}

}  // namespace wtrq
