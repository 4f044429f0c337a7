// The non-client area: client rectangle from the window's styles, and the default frame painting.
#include "gdi_state.h"
#include "glyphs.h"
#include "window.h"

using namespace win32;

namespace {

// Frame thickness and kind come from the window's styles. Both the client-rectangle calculation
// and the frame painter use this, so the two agree.
struct Frame {
    int cx = 0, cy = 0;  // frame thickness
    int edge = 0;        // client edge thickness
    enum { None, Border, Dialog, Thick } kind = None;
};

Frame frameOf(const Window& w)
{
    Frame f;
    // The order sets precedence: a thick frame wins over a dialog frame, and a dialog frame wins
    // over a plain border. With none of these the thickness stays zero.
    if (w.style & WS_THICKFRAME) {
        f.kind = Frame::Thick;
        f.cx = GetSystemMetrics(SM_CXFRAME);
        f.cy = GetSystemMetrics(SM_CYFRAME);
    } else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
        f.kind = Frame::Dialog;
        f.cx = GetSystemMetrics(SM_CXDLGFRAME);
        f.cy = GetSystemMetrics(SM_CYDLGFRAME);
    } else if (w.style & WS_BORDER) {
        f.kind = Frame::Border;
        f.cx = GetSystemMetrics(SM_CXBORDER);
        f.cy = GetSystemMetrics(SM_CYBORDER);
    }
    // The client edge takes SM_CXEDGE for both axes.
    if (w.exStyle & WS_EX_CLIENTEDGE) f.edge = GetSystemMetrics(SM_CXEDGE);
    return f;
}

bool hasCaption(const Window& w)
{
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Both must be set, so a window
    // with only one of them has no caption.
    return (w.style & WS_CAPTION) == WS_CAPTION;
}

}  // namespace

namespace win32 {

// Shrinks the window rectangle by frame plus client edge on every side, then by the caption at the
// top and the scroll bars at the right and bottom. Example: a window of {0,0,100,100} with a thick
// frame of 4 and a caption of 20 gives {4,24,96,96}.
RECT defaultClientRect(const Window& w, const RECT& windowRect)
{
    // The desktop has no frame, so its client area is the whole window.
    if (w.handle == wm().desktop) return windowRect;
    Frame f = frameOf(w);
    RECT r = windowRect;
    InflateRect(&r, -(f.cx + f.edge), -(f.cy + f.edge));
    if (hasCaption(w)) r.top += GetSystemMetrics(SM_CYCAPTION);
    if (w.style & WS_VSCROLL) r.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (w.style & WS_HSCROLL) r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // The result is clamped to empty, so a window smaller than its frame gets a zero-size client
    // area instead of a reversed one.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// Outline in the window-frame colour, frame band, caption bar with its text, client edge, scroll bars.
void paintDefaultFrame(HWND hwnd)
{
    // Paints through a window DC whose visible region excludes the client area, so only the frame,
    // caption, edge and scroll bars change.
    Window* w = findWindow(hwnd);
    if (!w || !isVisible(*w) || w->handle == wm().desktop) return;
    HDC hdc = createDC(DeviceContext::Kind::Window, hwnd);
    DeviceContext* dc = findDC(hdc);
    Surface s = surfaceOf(*dc);
    // The client area is the window's own to paint.
    RECT clientOnScreen = w->client;
    // w->client is relative to the window, while the visible region is in surface coordinates,
    // hence the offset by the origin.
    OffsetRect(&clientOnScreen, s.origin.x, s.origin.y);
    s.visible.subtractRect(clientOnScreen);
    const int W = w->rect.right - w->rect.left, H = w->rect.bottom - w->rect.top;
    Frame f = frameOf(*w);
    // r starts as the whole window in window coordinates. It shrinks past the frame, the caption
    // and the edge, ending as the area the scroll bars are drawn in.
    RECT r{0, 0, W, H};
    // Every kind of frame gets a one-pixel outline on all four sides.
    if (f.kind != Frame::None) {
        COLORREF outline = GetSysColor(COLOR_WINDOWFRAME);
        fillSurface(s, RECT{0, 0, W, 1}, outline);
        fillSurface(s, RECT{0, H - 1, W, H}, outline);
        fillSurface(s, RECT{0, 0, 1, H}, outline);
        fillSurface(s, RECT{W - 1, 0, W, H}, outline);
        if (f.kind != Frame::Border) {
            // Only thick frames change colour with activation. Dialog frames always use the button
            // face.
            int band =
                f.kind == Frame::Thick ? (w->ncActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER) : COLOR_BTNFACE;
            // The band is the ring between the outline and the frame's inner edge. With W=100,
            // H=80 and cx=cy=4, it is {1,1,99,79} minus {4,4,96,76}.
            Region ring(RECT{1, 1, W - 1, H - 1});
            ring.subtractRect(RECT{f.cx, f.cy, W - f.cx, H - f.cy});
            for (const RECT& piece : ring.rects()) fillSurface(s, piece, GetSysColor(band));
        }
        InflateRect(&r, -f.cx, -f.cy);
    }
    if (hasCaption(*w)) {
        RECT bar{r.left, r.top, r.right, r.top + GetSystemMetrics(SM_CYCAPTION)};
        fillSurface(s, bar, GetSysColor(w->ncActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        DCState state;
        state.bkMode = TRANSPARENT;
        state.textColor = GetSysColor(w->ncActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
        // The caption text is clipped to the bar, so a long title cannot spill onto the frame.
        Surface clipped = s;
        RECT barOnScreen = bar;
        OffsetRect(&barOnScreen, s.origin.x, s.origin.y);
        clipped.visible.intersectRect(barOnScreen);
        // The text starts two pixels in from the bar's left and is centred vertically using
        // charHeight.
        drawCells(clipped, state, bar.left + 2, bar.top + (bar.bottom - bar.top - charHeight) / 2, w->text, {}, {});
        r.top = bar.bottom;
    }
    if (f.edge) {
        RECT e = r;
        // Each pass draws a one-pixel ring and steps inward. The first ring uses shadow and
        // highlight, any later rings use dark shadow and light. The dark colour goes on the top
        // and left sides, the light colour on the bottom and right.
        for (int ring = 0; ring < f.edge; ++ring) {
            COLORREF dark = GetSysColor(ring == 0 ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW);
            COLORREF light = GetSysColor(ring == 0 ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT);
            fillSurface(s, RECT{e.left, e.top, e.right, e.top + 1}, dark);
            fillSurface(s, RECT{e.left, e.top, e.left + 1, e.bottom}, dark);
            fillSurface(s, RECT{e.left, e.bottom - 1, e.right, e.bottom}, light);
            fillSurface(s, RECT{e.right - 1, e.top, e.right, e.bottom}, light);
            InflateRect(&e, -1, -1);
        }
        r = e;
    }
    // With both scroll bars, each bar stops short of the shared corner, and the corner is filled
    // with the button face.
    const int vs = GetSystemMetrics(SM_CXVSCROLL), hs = GetSystemMetrics(SM_CYHSCROLL);
    if (w->style & WS_VSCROLL)
        fillSurface(s, RECT{r.right - vs, r.top, r.right, r.bottom - ((w->style & WS_HSCROLL) ? hs : 0)},
                    GetSysColor(COLOR_SCROLLBAR));
    if (w->style & WS_HSCROLL)
        fillSurface(s, RECT{r.left, r.bottom - hs, r.right - ((w->style & WS_VSCROLL) ? vs : 0), r.bottom},
                    GetSysColor(COLOR_SCROLLBAR));
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL))
        fillSurface(s, RECT{r.right - vs, r.bottom - hs, r.right, r.bottom}, GetSysColor(COLOR_BTNFACE));
    // Releases the DC created at the start.
    destroyDC(*dc);
}

}  // namespace win32

extern "C" {

// Grows a client rectangle to the window rectangle with the frame and caption of the styles
// (scroll bars are not counted, as on the platform).
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    // Measures the frame by running defaultClientRect on a large probe window, then grows rect by
    // each side's difference.
    if (!rect) return FALSE;
    Window probe;
    // Scroll bars are removed, so they never count toward the window size.
    probe.style = style & ~(DWORD)(WS_VSCROLL | WS_HSCROLL);
    probe.exStyle = exStyle;
    // The probe is large enough that the client rectangle is never clamped.
    const RECT big{0, 0, 10000, 10000};
    RECT client = defaultClientRect(probe, big);
    rect->left -= client.left;
    // A menu bar adds its height above the client area.
    rect->top -= client.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->right += big.right - client.right;
    rect->bottom += big.bottom - client.bottom;
    return TRUE;
}

}  // extern "C"
