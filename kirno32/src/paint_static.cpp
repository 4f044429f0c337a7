// PaintStatic: text on the face colour, and sunken, etched or raised frames for the rectangle kinds.
#include "kirno_state.h"

namespace {

// Maps the static kind to DrawText flags. For example, SS_CENTER with SS_NOPREFIX gives DT_NOCLIP,
// DT_EXPANDTABS, DT_WORDBREAK, DT_CENTER and DT_NOPREFIX.
UINT TextFormat(LONG style)
{
    LONG kind = style & 0xF;
    UINT format = DT_NOCLIP | DT_EXPANDTABS;
    if (kind == SS_LEFTNOWORDWRAP) {
        // one line per text line, left-aligned
    } else {
        format |= DT_WORDBREAK;
        if (kind == SS_CENTER) format |= DT_CENTER;
        if (kind == SS_RIGHT) format |= DT_RIGHT;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

void PaintText(HWND window, HDC dc, const RECT& r, LONG style)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, OPAQUE);
    HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(
        GetParent(window), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
    // The whole client area is filled before any text is drawn. If the parent returns no brush,
    // the DC's current brush is used.
    PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);

    // Text longer than 511 bytes is cut short. An empty text leaves only the fill.
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    if (text[0]) {
        // Disabled is read from the WS_DISABLED style bit passed in, not by a separate call.
        BOOL disabled = (style & WS_DISABLED) != 0;
        COLORREF oldText = disabled ? SetTextColor(dc, g_kirno.colors[colorGrayText]) : 0;
        RECT bounds = r;
        DrawTextA(dc, text, -1, &bounds, TextFormat(style));
        if (disabled) SetTextColor(dc, oldText);
    }

    if (oldBrush) SelectObject(dc, oldBrush);
    if (oldFont) SelectObject(dc, oldFont);
}

}  // namespace

void PaintStatic(HWND window, HDC dc)
{
    LONG style = GetWindowLongA(window, GWL_STYLE);
    // Hidden statics draw nothing, including the direct repaint done on WM_ENABLE.
    if (!(style & WS_VISIBLE)) return;
    RECT r;
    GetClientRect(window, &r);

    switch (style & 0xF) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_LEFTNOWORDWRAP: PaintText(window, dc, r, style); break;
    case SS_BLACKRECT:
    // The black and white kinds pass the two colours in opposite order, which gives opposite
    // bevels.
    case SS_BLACKFRAME: DrawEdges(dc, &r, colorShadow, colorHighlight, edgeAll); break;
    case SS_GRAYRECT:
    case SS_GRAYFRAME: {
        // Etched look: the highlight frame is drawn one pixel down-right, then the shadow frame at
        // the original spot over it, so the highlight shows only beside the shadow lines.
        RECT etched = r;
        etched.left += 1;
        etched.top += 1;
        DrawEdges(dc, &etched, colorHighlight, colorHighlight, edgeAll);
        OffsetRect(&etched, -1, -1);
        DrawEdges(dc, &etched, colorShadow, colorShadow, edgeAll);
        break;
    }
    case SS_WHITERECT:
    case SS_WHITEFRAME: DrawEdges(dc, &r, colorHighlight, colorShadow, edgeAll); break;
    // Any other kind, such as icons, is not painted here.
    default: break;
    }
}
