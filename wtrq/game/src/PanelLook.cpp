// Drawing the panels' shared frame, bands and text lines.
#include "game/PanelLook.h"

#include <SDL_gfxPrimitives.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "jwe/Font.h"
#include "jwe/Surfaces.h"

namespace wtrq {

void fillBox(SDL_Surface* target, int x1, int y1, int x2, int y2, Uint8 red, Uint8 green, Uint8 blue)
{
    // SDL_gfx takes 16-bit corners; a box one pixel thin it draws as a line, and on a target
    // with an alpha channel or a palette it maps the colour its own way: those are left to it.
    Sint16 left = static_cast<Sint16>(x1), right = static_cast<Sint16>(x2);
    Sint16 top = static_cast<Sint16>(y1), bottom = static_cast<Sint16>(y2);
    if (target == nullptr || target->format->BytesPerPixel < 2 || target->format->Amask != 0 || left == right ||
        top == bottom) {
        boxRGBA(target, left, top, right, bottom, red, green, blue, 255);
        return;
    }
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const SDL_Rect& clip = target->clip_rect;
    const int l = std::max<int>(left, clip.x);
    const int r = std::min<int>(right, clip.x + clip.w - 1);
    const int t = std::max<int>(top, clip.y);
    const int b = std::min<int>(bottom, clip.y + clip.h - 1);
    if (l > r || t > b) return;
    SDL_Rect firstRow{static_cast<Sint16>(l), static_cast<Sint16>(t), static_cast<Uint16>(r - l + 1), 1};
    SDL_FillRect(target, &firstRow, SDL_MapRGB(target->format, red, green, blue));
    // The other rows are copies of the first: SDL fills three-byte pixels one by one.
    if (!lockSurface(target)) return;
    const int bytesPerPixel = target->format->BytesPerPixel;
    Uint8* const pixels = static_cast<Uint8*>(target->pixels);
    const Uint8* const filled = pixels + t * target->pitch + l * bytesPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>(r - l + 1) * bytesPerPixel;
    for (int row = t + 1; row <= b; ++row)
        std::memcpy(pixels + row * target->pitch + l * bytesPerPixel, filled, rowBytes);
    unlockSurface(target);
}

void drawPanelFrame(SDL_Surface* target, int x, int y, int w, int h)
{
    for (int inset = 0; inset < 3; ++inset) {
        rectangleRGBA(target, x + inset, y + inset, x + w - inset, y + h - inset, 200, 0, 0, 255);
    }
    fillBox(target, x + 3, y + 3, x + w - 3, y + h - 3, 128, 0, 0);
}

void highlightBand(SDL_Surface* target, int x, int y, int w, int top, int bottom)
{
    fillBox(target, x + 3, y + top, x + w - 3, y + bottom, 180, 0, 0);
}

bool bandHolds(int x, int y, int top, int bottom, int mx, int my)
{
    return x + 3 < mx && mx < x + panelWidth - 3 && y + top < my && my < y + bottom;
}

void drawPanelLines(SDL_Surface* target, int x, int y, const std::vector<std::string>& lines)
{
    int lineY = y + lineInset;
    for (const std::string& line : lines) {
        drawGameText(target, x + lineInset, lineY, line, textColour);
        lineY += lineSpacing;
    }
}

void drawGameText(SDL_Surface* target, int x, int y, const std::string& text, SDL_Color colour)
{
    // The font keeps what it rendered: the same line in the next frame is a plain blit.
    font.draw(target, x, y, text, colour);
}

}  // namespace wtrq
