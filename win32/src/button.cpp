// The "Button" class: check and push state, focus, text, font, and a plain painting of each kind.
#include "controls.h"

using namespace win32;

namespace {

// The low bits of the style under BS_TYPEMASK select which kind of button the window draws and how
// it behaves.
UINT kindOf(const Window& w)
{
    return w.style & BS_TYPEMASK;
}

// Gives the highest check value BM_SETCHECK may store for a kind. Push buttons, group boxes and
// other kinds are clamped to unchecked.
UINT maxCheck(UINT kind)
{
    switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return BST_CHECKED;
    case BS_3STATE:
    case BS_AUTO3STATE: return BST_INDETERMINATE;
    default: return BST_UNCHECKED;
    }
}

void paint(HWND hwnd, HDC hdc)
{
    Window* w = findWindow(hwnd);
    if (!w) return;
    RECT r;
    GetClientRect(hwnd, &r);
    const UINT kind = kindOf(*w);
    const UINT state = w->control.buttonState;
    // oldFont stays null when the button has no font, so the restore at the end is skipped.
    HGDIOBJ oldFont = w->control.font ? SelectObject(hdc, w->control.font) : nullptr;
    HBRUSH brush = controlBrush(hwnd, hdc, WM_CTLCOLORBTN);
    if (w->style & WS_DISABLED) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const char* text = w->text.c_str();
    HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
    switch (kind) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: {
        FillRect(hdc, &r, brush);
        FrameRect(hdc, &r, frame);
        // A default push button gets a second frame one pixel inside the first.
        if (kind == BS_DEFPUSHBUTTON) {
            RECT inner = r;
            InflateRect(&inner, -1, -1);
            FrameRect(hdc, &inner, frame);
        }
        RECT label = r;
        // While pressed, the label is drawn one pixel right and one pixel down.
        if (state & BST_PUSHED) OffsetRect(&label, 1, 1);
        SetBkMode(hdc, TRANSPARENT);
        DrawTextA(hdc, text, -1, &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        if (state & BST_FOCUS) {
            RECT f = r;
            InflateRect(&f, -3, -3);
            DrawFocusRect(hdc, &f);
        }
        break;
    }
    case BS_GROUPBOX: {
        // The frame starts 6 pixels down so the 13-pixel label band, indented 8 pixels, sits
        // across its top edge.
        RECT box{r.left, r.top + 6, r.right, r.bottom};
        FrameRect(hdc, &box, frame);
        RECT label{r.left + 8, r.top, r.right, r.top + 13};
        DrawTextA(hdc, text, -1, &label, DT_SINGLELINE | DT_LEFT);
        break;
    }
    case BS_OWNERDRAW:
    // Owner-draw and user buttons get nothing drawn here, not even the background.
    case BS_USERBUTTON: break;
    default: {
        FillRect(hdc, &r, brush);
        // Covers check boxes and radio buttons: a 13-pixel box centred vertically. A client height
        // of 25 gives top = (25-13)/2 = 6.
        const int top = r.top + (r.bottom - r.top - 13) / 2;
        RECT box{r.left, top, r.left + 13, top + 13};
        FrameRect(hdc, &box, frame);
        RECT inside = box;
        InflateRect(&inside, -1, -1);
        FillRect(hdc, &inside, GetSysColorBrush((state & BST_PUSHED) ? COLOR_BTNFACE : COLOR_WINDOW));
        // The low two bits hold the check state. Checked draws a 7x7 mark in window-text colour,
        // and indeterminate (2) draws it in shadow colour.
        if (state & 3) {
            RECT mark{box.left + 3, box.top + 3, box.left + 10, box.top + 10};
            FillRect(hdc, &mark,
                     GetSysColorBrush((state & 3) == BST_INDETERMINATE ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
        }
        RECT label{r.left + 16, r.top, r.right, r.bottom};
        SetBkMode(hdc, TRANSPARENT);
        DrawTextA(hdc, text, -1, &label, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
        if (state & BST_FOCUS) {
            RECT f = label;
            // DT_CALCRECT only measures the label into f. The focus rectangle then takes that
            // width, the 13-pixel band of the box, and one extra pixel on each side.
            DrawTextA(hdc, text, -1, &f, DT_SINGLELINE | DT_CALCRECT);
            f.top = label.top + (label.bottom - label.top - 13) / 2;
            f.bottom = f.top + 13;
            InflateRect(&f, 1, 1);
            DrawFocusRect(hdc, &f);
        }
        break;
    }
    }
    if (oldFont) SelectObject(hdc, oldFont);
}

// State changes repaint at once, but only a visible button.
void repaint(HWND hwnd)
{
    // Hidden buttons only change their stored state and draw when next painted.
    if (!IsWindowVisible(hwnd)) return;
    ControlDC dc(hwnd);
    paint(hwnd, dc.hdc);
}

void click(HWND hwnd, Window& w)
{
    const UINT kind = kindOf(w);
    UINT check = w.control.buttonState & 3;
    // Auto check boxes toggle and auto three-state boxes cycle 0→1→2→0. Auto radio buttons always
    // set checked, and this code sends nothing to sibling buttons.
    if (kind == BS_AUTOCHECKBOX) SendMessageA(hwnd, BM_SETCHECK, check ? BST_UNCHECKED : BST_CHECKED, 0);
    if (kind == BS_AUTO3STATE) SendMessageA(hwnd, BM_SETCHECK, (check + 1) % 3, 0);
    if (kind == BS_AUTORADIOBUTTON) SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    // The window is looked up again after the sent messages. Only child buttons notify, sending
    // WM_COMMAND to the parent with the id in the low word, BN_CLICKED in the high word and the
    // button as lParam.
    Window* current = findWindow(hwnd);
    if (current && (current->style & WS_CHILD))
        SendMessageA(current->parent, WM_COMMAND, MAKEWPARAM((WORD)current->id, BN_CLICKED), (LPARAM)hwnd);
}

}  // namespace

namespace win32 {

LRESULT CALLBACK buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = findWindow(hwnd);
    if (!w) return 0;
    ControlState& c = w->control;
    switch (msg) {
    case BM_GETCHECK: return c.buttonState & 3;
    case BM_SETCHECK: {
        UINT check = (UINT)wParam;
        // A too-high value is clamped, not rejected. For example, 2 on an auto check box stores 1,
        // and anything on a push button stores 0.
        if (check > maxCheck(kindOf(*w))) check = maxCheck(kindOf(*w));
        // Only a real change of the check bits repaints. The pushed and focus bits are kept.
        if ((c.buttonState & 3) != check) {
            c.buttonState = (c.buttonState & ~3u) | check;
            repaint(hwnd);
        }
        return 0;
    }
    case BM_GETSTATE: return c.buttonState;
    case BM_SETSTATE: {
        // Only BST_PUSHED changes. Any nonzero wParam means pressed.
        UINT next = wParam ? (c.buttonState | BST_PUSHED) : (c.buttonState & ~(UINT)BST_PUSHED);
        if (next != c.buttonState) {
            c.buttonState = next;
            repaint(hwnd);
        }
        return 0;
    }
    case BM_SETSTYLE:
        // Only the low 16 bits, which hold the button kind, are replaced; window style bits above
        // them stay. A nonzero lParam asks for a redraw.
        w->style = (w->style & 0xFFFF0000u) | (DWORD)LOWORD(wParam);
        if (lParam) invalidateInternal(*w, nullptr, true);
        return 0;
    case BM_CLICK:
        // The click goes through the same down/up path as the mouse, so the capture flag and
        // BN_CLICKED apply to it too.
        SendMessageA(hwnd, WM_LBUTTONDOWN, 0, 0);
        SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        // The capture flag links this press to the next button-up. An up without it, or after
        // focus was lost, does nothing.
        c.capture = true;
        SendMessageA(hwnd, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_LBUTTONUP:
        if (!c.capture) return 0;
        c.capture = false;
        SendMessageA(hwnd, BM_SETSTATE, FALSE, 0);
        // A fresh lookup is used because the BM_SETSTATE round trip may leave the earlier pointer
        // unusable.
        if (Window* again = findWindow(hwnd)) click(hwnd, *again);
        return 0;
    case WM_SETFOCUS:
        c.buttonState |= BST_FOCUS;
        repaint(hwnd);
        return 0;
    case WM_KILLFOCUS:
        c.buttonState &= ~(UINT)BST_FOCUS;
        // Losing focus mid-press cancels the press, so the later button-up produces no click.
        if (c.capture) {
            c.capture = false;
            c.buttonState &= ~(UINT)BST_PUSHED;
        }
        repaint(hwnd);
        return 0;
    case WM_ENABLE: repaint(hwnd); return 0;
    case WM_SETTEXT:
        // DefWindowProcA stores the text, and the button then redraws with it.
        DefWindowProcA(hwnd, msg, wParam, lParam);
        repaint(hwnd);
        return TRUE;
    case WM_SETFONT:
        // Only the handle is kept. A nonzero lParam requests a redraw.
        c.font = (HFONT)wParam;
        if (lParam) invalidateInternal(*w, nullptr, true);
        return 0;
    case WM_GETFONT: return (LRESULT)c.font;
    case WM_PAINT: return handlePaint(hwnd, wParam, [&](HDC hdc) { paint(hwnd, hdc); });
    // Reports the background as erased because paint fills it for the drawn kinds.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE:
        // Tells dialog navigation which kind this is, so it can tell default buttons, plain push
        // buttons, radio groups and group boxes apart.
        switch (kindOf(*w)) {
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32
