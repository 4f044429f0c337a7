// The "ListBox" and "ComboLBox" classes: a list of strings with a selection, painted one line per item.
#include "controls.h"

#include <algorithm>
#include <cstring>

using namespace win32;

namespace {

// Fixed height of each line; item i occupies client rows i * 13 up to (i + 1) * 13, for example
// item 2 covers 26 to 39.
constexpr int itemHeight = 13;

void paint(HWND hwnd, HDC hdc)
{
    Window* w = findWindow(hwnd);
    if (!w) return;
    RECT r;
    GetClientRect(hwnd, &r);
    // The control's font is selected only for this paint and restored at the end, so the DC comes
    // back as it was.
    HGDIOBJ oldFont = w->control.font ? SelectObject(hdc, w->control.font) : nullptr;
    HBRUSH brush = controlBrush(hwnd, hdc, WM_CTLCOLORLISTBOX);
    FillRect(hdc, &r, brush);
    const auto& items = w->control.items;
    for (size_t i = 0; i < items.size(); ++i) {
        RECT line{r.left, r.top + (int)i * itemHeight, r.right, r.top + (int)(i + 1) * itemHeight};
        // There is no scrolling: items below the client area are not drawn.
        if (line.top >= r.bottom) break;
        // The current item is painted on the highlight colour with transparent text, then the DC's
        // text colour and mode are put back.
        if ((int)i == w->control.current) {
            FillRect(hdc, &line, GetSysColorBrush(COLOR_HIGHLIGHT));
            COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            int oldMode = SetBkMode(hdc, TRANSPARENT);
            DrawTextA(hdc, items[i].c_str(), -1, &line, DT_SINGLELINE | DT_NOPREFIX);
            SetBkMode(hdc, oldMode);
            SetTextColor(hdc, oldText);
        } else {
            DrawTextA(hdc, items[i].c_str(), -1, &line, DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    if (oldFont) SelectObject(hdc, oldFont);
}

// Returns the index the string ended up at; a null text is stored as an empty string.
LRESULT insert(Window& w, int at, const char* text, bool sorted)
{
    auto& items = w.control.items;
    std::string s = text ? text : "";
    size_t pos;
    // Sorted insertion goes before the first item that compares greater without regard to case, so
    // an equal string lands after its existing copies.
    if (sorted)
        pos = (size_t)(std::find_if(items.begin(), items.end(),
                                    [&](const std::string& e) { return lstrcmpiA(e.c_str(), s.c_str()) > 0; }) -
                       items.begin());
    else if (at < 0 || (size_t)at >= items.size())
        pos = items.size();
    else
        pos = (size_t)at;
    items.insert(items.begin() + (long)pos, s);
    // Keeps the selection on the same string: with current 2, inserting at 1 makes it 3; -1 (no
    // selection) is never moved.
    if (w.control.current >= (int)pos) ++w.control.current;
    invalidateInternal(w, nullptr, true);
    return (LRESULT)pos;
}

}  // namespace

namespace win32 {

LRESULT CALLBACK listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = findWindow(hwnd);
    if (!w) return 0;
    ControlState& c = w->control;
    switch (msg) {
    case LB_ADDSTRING: return insert(*w, -1, (const char*)lParam, (w->style & LBS_SORT) != 0);
    case LB_INSERTSTRING: return insert(*w, (int)wParam, (const char*)lParam, false);
    case LB_DELETESTRING:
        // wParam is unsigned, so a negative index converts to a large value and fails here too.
        if (wParam >= c.items.size()) return LB_ERR;
        c.items.erase(c.items.begin() + (long)wParam);
        // Deleting the selected item clears the selection; deleting one above it moves the
        // selection up one.
        if (c.current == (int)wParam)
            c.current = -1;
        else if (c.current > (int)wParam)
            --c.current;
        invalidateInternal(*w, nullptr, true);
        return (LRESULT)c.items.size();
    case LB_RESETCONTENT:
        c.items.clear();
        c.current = -1;
        invalidateInternal(*w, nullptr, true);
        return 0;
    case LB_GETCOUNT: return (LRESULT)c.items.size();
    case LB_GETTEXT:
        if (wParam >= c.items.size() || !lParam) return LB_ERR;
        // No length check: the caller's buffer must hold LB_GETTEXTLEN plus one byte for the
        // terminator.
        std::strcpy((char*)lParam, c.items[wParam].c_str());
        return (LRESULT)c.items[wParam].size();
    case LB_GETTEXTLEN: return wParam < c.items.size() ? (LRESULT)c.items[wParam].size() : LB_ERR;
    case LB_SETCURSEL:
        // An index of -1 converts to -1, sets current to -1 and returns that value, which callers
        // read as no selection.
        if ((int)wParam >= (int)c.items.size()) {
            c.current = -1;
            return LB_ERR;
        }
        c.current = (int)wParam;
        invalidateInternal(*w, nullptr, true);
        return c.current;
    case LB_GETCURSEL: return c.current;
    case WM_PAINT: return handlePaint(hwnd, wParam, [&](HDC hdc) { paint(hwnd, hdc); });
    // Background erasing is skipped because paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
        c.font = (HFONT)wParam;
        // A nonzero lParam asks for a redraw with the new font.
        if (lParam) invalidateInternal(*w, nullptr, true);
        return 0;
    case WM_GETFONT: return (LRESULT)c.font;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32
