// Ctl3dDlgFramePaint: the raised 3-D frame of a subclassed dialog, painted after the standard one.
#include "kirno_state.h"

namespace {

// PATCOPY fills with whatever brush is selected into dc, so PaintFrame selects the face brush
// before any call.
void FillWithBrush(HDC dc, int left, int top, int width, int height)
{
    PatBlt(dc, left, top, width, height, PATCOPY);
}

// Paints in window coordinates: two rings, then face-coloured bands frameX wide at the sides and
// frameY tall at the bottom. With a caption the top band is one pixel shorter; for example frameY
// 4 gives band 3. The caption bar below it gets shadow top-left and highlight bottom-right lines.
void PaintFrame(HWND window, BOOL caption)
{
    RECT bounds;
    GetWindowRect(window, &bounds);
    RECT r = {0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    int frameX = g_kirno.dialogFrameX;
    int frameY = g_kirno.dialogFrameY;
    int band = frameY - (caption ? 1 : 0);

    HDC dc = GetWindowDC(window);
    DrawEdges(dc, &r, colorShadow, colorWindowFrame, edgeAll);
    InflateRect(&r, -1, -1);
    DrawEdges(dc, &r, colorHighlight, colorShadow, edgeAll);
    InflateRect(&r, -1, -1);

    HGDIOBJ oldBrush = SelectObject(dc, g_kirno.brushes[brushFace]);
    int height = r.bottom - r.top;
    int innerWidth = r.right - r.left - 2 * frameX;
    FillWithBrush(dc, r.left, r.top, frameX, height);
    FillWithBrush(dc, r.right - frameX, r.top, frameX, height);
    FillWithBrush(dc, r.left + frameX, r.top, innerWidth, band);
    if (caption) {
        RECT bar = {r.left + frameX, r.top + band, r.right - frameX, r.top + band + g_kirno.captionHeight};
        DrawEdges(dc, &bar, colorShadow, colorHighlight, edgeAll);
    }
    FillWithBrush(dc, r.left + frameX, r.bottom - frameY, innerWidth, frameY);
    SelectObject(dc, oldBrush);
    ReleaseDC(window, dc);
}

}  // namespace

// The default processing runs first, so the frame is drawn over the standard one, and its result
// is returned in every case. The dialog can clear wanted in its KIRNO_MSG_FRAME handling to keep
// the standard frame.
extern "C" LRESULT WINAPI Ctl3dDlgFramePaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = DefWindowProcA(window, message, wParam, lParam);
    if (!g_kirno.enabled) return result;

    int wanted = 1;
    SendMessageA(window, KIRNO_MSG_FRAME, 0, reinterpret_cast<LPARAM>(&wanted));
    const LONG needed = WS_VISIBLE | WS_DLGFRAME | DS_MODALFRAME;
    LONG style = GetWindowLongA(window, GWL_STYLE);
    if (!wanted || (style & needed) != needed) return result;

    PaintFrame(window, (style & WS_CAPTION) == WS_CAPTION);
    return result;
}
