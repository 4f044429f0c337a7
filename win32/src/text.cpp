// Text output with the fixed metric: glyph cells, ExtTextOut, TextOut, extents and metrics.
#include "glyphs.h"

#include <algorithm>
#include <cstring>

namespace win32 {

// A created font is |lfHeight| pixels high (13 when 0), lfWidth wide or else 6/13 of its height,
// with its ascent at 10/13 of the height.
CellMetric fontMetric(HGDIOBJ font)
{
    CellMetric m;
    GdiObject* o = findObject(font);
    // Stock fonts and non-font objects keep the default cell metric.
    if (!o || o->stock || o->type != OBJ_FONT) return m;
    const LONG h = o->font.lfHeight < 0 ? -o->font.lfHeight : o->font.lfHeight;
    if (h > 0) m.height = (int)h;
    // Example: lfHeight -26 gives a height of 26, a width of 12 and an ascent of 20. The clamps
    // keep tiny fonts usable: at height 2 the ascent is raised to 3, then cut back to 1 so that it
    // stays below the height.
    m.width = o->font.lfWidth > 0 ? (int)o->font.lfWidth : std::max(2, m.height * charWidth / charHeight);
    m.ascent = std::max(3, m.height * charAscent / charHeight);
    if (m.ascent >= m.height) m.ascent = m.height - 1;
    return m;
}

void drawCells(Surface& s, const DCState& state, int x, int y, const std::string& text,
               const std::vector<int>& advances, const std::vector<size_t>& underlined)
{
    const CellMetric m = cellMetric(state);
    int cx = x;
    for (size_t i = 0; i < text.size(); ++i) {
        // A per-character advance from dx wins; characters beyond its end use the cell width.
        const int advance = i < advances.size() ? advances[i] : m.width;
        if (state.bkMode == OPAQUE) fillSurface(s, RECT{cx, y, cx + advance, y + m.height}, state.bkColor);
        // Spaces and control bytes get no glyph block, only the opaque background. Other
        // characters get a solid bar inset by one pixel on each side.
        if ((unsigned char)text[i] > ' ')
            fillSurface(s, RECT{cx + 1, y + 2, cx + m.width - 1, y + m.ascent}, state.textColor);
        cx += advance;
    }
    // Underlines come in a second pass, so a later cell's opaque background cannot cover an
    // underline that is wider than its advance.
    cx = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const int advance = i < advances.size() ? advances[i] : m.width;
        for (size_t u : underlined)
            if (u == i) fillSurface(s, RECT{cx, y + m.ascent + 1, cx + m.width, y + m.ascent + 2}, state.textColor);
        cx += advance;
    }
}

}  // namespace win32

using namespace win32;

extern "C" {

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx)
{
    DeviceContext* dc = findDC(hdc);
    if (!dc || (count && !text)) return FALSE;
    Surface s = surfaceOf(*dc);
    // A DC without a drawable surface counts as success and draws nothing.
    if (!s.valid()) return TRUE;
    // The opaque fill uses the background colour whatever the background mode.
    if ((options & ETO_OPAQUE) && rect) fillSurface(s, *rect, dc->state.bkColor);
    if (count == 0) return TRUE;
    if ((options & ETO_CLIPPED) && rect) {
        Region clip(*rect);
        // The clip rectangle is in DC coordinates and is shifted by the surface origin before it
        // narrows the visible region.
        clip.offset(s.origin.x, s.origin.y);
        s.visible.intersectRegion(clip);
    }
    std::vector<int> advances;
    if (dx) advances.assign(dx, dx + count);
    // Exactly count bytes are drawn, embedded NULs included.
    drawCells(s, dc->state, x, y, std::string(text, count), advances, {});
    return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int count)
{
    if (count < 0) return FALSE;
    return ExtTextOutA(hdc, x, y, 0, nullptr, text, (UINT)count, nullptr);
}

// An empty string measures 0 x 0.
BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size)
{
    DeviceContext* dc = findDC(hdc);
    if (!dc || !size || count < 0 || (count && !text)) return FALSE;
    const CellMetric m = cellMetric(dc->state);
    // The extent ignores the text itself: 5 characters in a 6-pixel cell measure 30 wide.
    size->cx = count * m.width;
    size->cy = count ? m.height : 0;
    return TRUE;
}

BOOL WINAPI GetTextExtentPointA(HDC hdc, LPCSTR text, int count, LPSIZE size)
{
    return GetTextExtentPoint32A(hdc, text, count, size);
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm)
{
    DeviceContext* dc = findDC(hdc);
    if (!dc || !tm) return FALSE;
    const CellMetric m = cellMetric(dc->state);
    // Fields not set below read as zero.
    std::memset(tm, 0, sizeof *tm);
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.height - m.ascent;
    tm->tmAveCharWidth = m.width;
    tm->tmMaxCharWidth = m.width;
    tm->tmWeight = FW_NORMAL;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    return TRUE;
}

}  // extern "C"
