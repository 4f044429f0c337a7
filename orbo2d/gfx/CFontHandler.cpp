// Ownership of the engine's bitmap fonts.
#include "gfx/CFontHandler.h"

#include <algorithm>

// fontCount follows the size of fonts through every create and free.
CFontHandler::CFontHandler(CGFX* gfx) : fontCount(0), gfx(gfx)
{
}

CFontHandler::~CFontHandler()
{
    FreeAllFonts();
}

CFont* CFontHandler::CreateFont(STexture* texture)
{
    // The handler owns each font it creates. A font is deleted by FreeFont, by FreeAllFonts or by
    // the destructor.
    CFont* font = new CFont(gfx, texture);
    fonts.push_back(font);
    ++fontCount;
    return font;
}

void CFontHandler::FreeFont(CFont* font)
{
    auto entry = std::find(fonts.begin(), fonts.end(), font);
    // A pointer not in the list, such as one already freed or null, is ignored, so it is never
    // deleted twice.
    if (entry == fonts.end()) {
        return;
    }
    // The font is deleted through the iterator before erase, because erase invalidates that
    // iterator.
    delete *entry;
    fonts.erase(entry);
    --fontCount;
}

void CFontHandler::FreeAllFonts()
{
    for (CFont* font : fonts) {
        delete font;
    }
    fonts.clear();
    fontCount = 0;
}

int CFontHandler::GetFontCount()
{
    return fontCount;
}
