// DrawControlBorder and InvalidateBorder: the sunken border painted in the parent around edit, list and combo controls.
#include "kirno_state.h"

namespace {

const int comboListId = 1000;  // the list of a simple combo box; its edit field is 1001

BOOL ParentIsComboBox(HWND parent)
{
    char className[11] = {};
    GetClassNameA(parent, className, sizeof className);
    return lstrcmpA(className, "ComboBox") == 0;
}

int Width(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return r.right - r.left;
}

void DrawScrollBarEdges(HDC dc, const RECT& rc, LONG style)
{
    if (style & WS_VSCROLL) {
        RECT outside = rc;
        outside.right += 1;
        DrawEdges(dc, &outside, colorHighlight, colorHighlight, edgeRight);
        RECT corner = rc;
        corner.left = rc.right - GetSystemMetrics(SM_CXVSCROLL);
        DrawEdges(dc, &corner, colorWindowFrame, colorWindowFrame, edgeBottom);
    }
    if (style & WS_HSCROLL) {
        RECT below = rc;
        below.bottom += 1;
        DrawEdges(dc, &below, colorHighlight, colorHighlight, edgeBottom);
        RECT corner = rc;
        corner.top = rc.bottom - GetSystemMetrics(SM_CXHSCROLL);
        DrawEdges(dc, &corner, colorWindowFrame, colorWindowFrame, edgeRight);
    }
}

}  // namespace

// The border lies outside the control, so it is drawn through the parent's DC with the window
// rectangle mapped from screen to parent coordinates. caret TRUE hides the caret while painting
// and picks the combo child to match: id 1001, the edit field, rather than 1000, the list.
void DrawControlBorder(HWND window, BOOL caret, int entry)
{
    LONG style = GetWindowLongA(window, GWL_STYLE);
    if (!(style & WS_VISIBLE)) return;
    if (caret) HideCaret(window);

    HWND owner = GetParent(window);
    RECT rc;
    GetWindowRect(window, &rc);
    MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&rc), 2);
    HDC dc = GetDC(owner);

    // A horizontal scroll bar drops the bottom edge and a vertical one the right edge;
    // DrawScrollBarEdges paints those sides instead.
    UINT edges = edgeAll;
    if (style & WS_HSCROLL) edges = edgeLeft | edgeTop | edgeRight;
    if (style & WS_VSCROLL) edges &= ~edgeRight;

    // The list and edit field of a simple combo box: their border goes into the combo box's parent.
    LONG_PTR id = GetWindowLongPtrA(window, GWLP_ID);
    if (id == comboListId + (caret ? 1 : 0) && ParentIsComboBox(owner)) {
        HWND combo = owner;
        owner = GetParent(combo);
        MapWindowPoints(combo, owner, reinterpret_cast<POINT*>(&rc), 2);
        // dc came from GetDC on the combo box while it was still owner, so it is released against
        // the combo box.
        ReleaseDC(combo, dc);
        dc = GetDC(owner);
        // The edit field of a simple combo box gets no full bottom edge. Its bottom line is drawn
        // with edgeShortBottom, shortened by the width of the combo box's first child.
        if (caret && (GetWindowLongA(combo, GWL_STYLE) & 3) == CBS_SIMPLE) {
            edges &= ~edgeBottom;
            RECT bottom = rc;
            HWND first = GetWindow(combo, GW_CHILD);
            if (first) bottom.right -= Width(first);
            DrawSunkenBorder(dc, &bottom, edgeBottom | edgeShortBottom);
        } else if (!caret) {
            // The list of a simple combo box starts one pixel lower and is drawn without a top
            // edge.
            rc.top += 1;
            edges &= ~edgeTop;
        }
    }

    DrawSunkenBorder(dc, &rc, edges);
    // A drop-down list's button strip, SM_CXVSCROLL wide at the right, gets window-frame right and
    // bottom lines instead of scroll-bar edges.
    if (entry == entryComboBox && (style & 3) == CBS_DROPDOWNLIST) {
        RECT button = rc;
        button.left = rc.right - GetSystemMetrics(SM_CXVSCROLL);
        DrawEdges(dc, &button, colorWindowFrame, colorWindowFrame, edgeRight | edgeBottom);
    } else {
        DrawScrollBarEdges(dc, rc, style);
    }

    ReleaseDC(owner, dc);
    if (caret) ShowCaret(window);
}

// Example: a control 100 pixels tall, resized in place to cy 60 with an unchanged width, gets
// rc.top raised by 61. Only the strip below the new bottom, inflated by one for the outer ring, is
// invalidated without erasing.
void InvalidateBorder(HWND window, const WINDOWPOS* position)
{
    RECT rc;
    GetWindowRect(window, &rc);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    if (!(style & WS_VISIBLE)) return;

    // Shrinking in place: only the strip below the new bottom needs the parent's paint.
    if (position && (position->flags & SWP_NOMOVE) && !(position->flags & SWP_NOSIZE) &&
        rc.right - position->cx == rc.left && position->cy <= rc.bottom - rc.top)
        rc.top += position->cy + 1;

    InflateRect(&rc, 1, 1);
    HWND parent = GetParent(window);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    if (style & WS_VSCROLL) rc.right += 1;
    InvalidateRect(parent, &rc, FALSE);
}
