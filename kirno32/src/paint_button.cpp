// PaintButton: check boxes, radio buttons and group boxes; push buttons go to PaintPushButton.
#include "check_cell.h"
#include "kirno_state.h"

namespace {

// Shared by the label and the focus rectangle, so the dotted focus outline starts exactly where
// the label text starts.
const int labelIndent = 18;  // the image cell plus a gap

// Copies one cell of the shared check bitmap, chosen by cell.column and cell.row, left-aligned in
// r and centred vertically. Integer division puts any odd spare pixel below the cell.
void PaintImage(HDC dc, const RECT& r, CheckCell cell)
{
    HDC memory = CreateCompatibleDC(dc);
    // If the memory DC cannot be made, no image is drawn.
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, g_kirno.checkBitmap);
    // The previous bitmap is put back before DeleteDC, so the shared bitmap is never left selected
    // into a DC that is being deleted.
    if (old) {
        int top = r.top + (r.bottom - r.top - checkCellHeight) / 2;
        BitBlt(dc, r.left, top, checkCellWidth, checkCellHeight, memory, checkCellWidth * cell.column,
               checkCellHeight * cell.row, SRCCOPY);
        SelectObject(memory, old);
    }
    DeleteDC(memory);
}

void PaintCheckBox(HDC dc, const RECT& r, UINT parts, CheckCell cell, BOOL enabled, const char* text)
{
    if (parts & partImage) PaintImage(dc, r, cell);
    if (parts & partLabel) {
        RECT label = r;
        label.left = r.left + labelIndent;
        // oldText is only read when the control is disabled; 0 is a placeholder for the enabled
        // case.
        COLORREF oldText = enabled ? 0 : SetTextColor(dc, g_kirno.colors[colorGrayText]);
        DrawTextA(dc, text, -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!enabled) SetTextColor(dc, oldText);
    }
    if (parts & partFocus) {
        int width, height;
        // The focus outline is sized to the label as shown, with the & markers removed, not to the
        // whole label rectangle.
        MeasureLabel(dc, text, &width, &height);
        RECT focus;
        focus.left = r.left + labelIndent;
        focus.right = focus.left + width;
        // With a client rectangle, r.top is 0, so this centres the text. For example, a height of
        // 20 and text 13 high give a top of 3 and a bottom of 16, then 2 and 17 after inflating.
        focus.top = (r.bottom - height - r.top) / 2;
        focus.bottom = focus.top + height;
        InflateRect(&focus, 1, 1);
        // Keeps the inflated outline inside the client area on small buttons.
        IntersectRect(&focus, &focus, &r);
        DrawFocusRect(dc, &focus);
    }
}

void PaintGroupBox(HWND window, HDC dc, const RECT& r, UINT parts, BOOL enabled, const char* text)
{
    int width, height;
    MeasureLabel(dc, text, &width, &height);
    // An empty caption still leaves room for one: the frame's top stays where a caption would centre it.
    if (height == 0) {
        SIZE x;
        GetTextExtentPoint32A(dc, "X", 1, &x);
        height = x.cy;
    }
    // The caption box gets 4 pixels of margin before and after the text. For example, text 50 wide
    // gives a left of 4 and a right of 58.
    RECT caption = {r.left + 4, r.top, r.left + 4 + width + 4, r.top + height};

    // In this mode nothing is drawn. The caption's band is mapped into the parent's coordinates
    // and invalidated with erase, so the parent repaints behind the caption.
    if (parts & partCaptionStrip) {
        RECT strip = {caption.left, caption.top, r.right, caption.bottom};
        HWND parent = GetParent(window);
        MapWindowPoints(window, parent, reinterpret_cast<POINT*>(&strip), 2);
        InvalidateRect(parent, &strip, TRUE);
        return;
    }

    // The top edge sits at half the caption height, so the line runs through the caption's middle.
    // The right and bottom are pulled in by 1 so the offset highlight copy still fits.
    RECT frame = {r.left, r.top + height / 2, r.right - 1, r.bottom - 1};
    DrawEdges(dc, &frame, colorShadow, colorShadow, edgeAll);
    OffsetRect(&frame, 1, 1);
    DrawEdges(dc, &frame, colorHighlight, colorHighlight, edgeAll);
    COLORREF oldText = enabled ? 0 : SetTextColor(dc, g_kirno.colors[colorGrayText]);
    // The caption is drawn last in OPAQUE mode, set by PaintButton, so its text background covers
    // the frame line behind it.
    DrawTextA(dc, text, -1, &caption, DT_SINGLELINE | DT_LEFT | DT_TOP);
    if (!enabled) SetTextColor(dc, oldText);
}

}  // namespace

void PaintButton(HWND window, HDC dc, UINT parts)
{
    // The low five style bits hold the button kind, which is compared against the BS_ values
    // below.
    UINT kind = static_cast<UINT>(GetWindowLongA(window, GWL_STYLE)) & 0x1F;
    SetBkMode(dc, OPAQUE);
    RECT r;
    GetClientRect(window, &r);

    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    // The parent's WM_CTLCOLORBTN brush stays selected for the erase and for the push button's
    // corner pixels.
    HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(
        GetParent(window), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);

    // Group boxes are never filled here, so their interior is left as it is.
    if ((parts & partErase) && kind != BS_GROUPBOX)
        PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);

    BOOL enabled = IsWindowEnabled(window);
    UINT state = static_cast<UINT>(SendMessageA(window, BM_GETSTATE, 0, 0));
    CheckCell cell = CheckCellFor(kind, state, enabled);

    char text[256] = {};
    // Text is only fetched when it will be used: for a label or focus part, or for push buttons,
    // which always draw their label. Otherwise it stays empty.
    if ((parts & (partLabel | partFocus)) || kind <= BS_DEFPUSHBUTTON) GetWindowTextA(window, text, sizeof text);

    switch (kind) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: PaintPushButton(window, dc, kind, state, enabled, text); break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON: PaintCheckBox(dc, r, parts, cell, enabled, text); break;
    case BS_GROUPBOX:
        // A group box is drawn only when label or image parts are asked for. partCaptionStrip
        // alone reaches nothing.
        if (parts & (partLabel | partImage)) PaintGroupBox(window, dc, r, parts, enabled, text);
        break;
    default: break;  // user buttons paint themselves
    }

    // Restores the brush and font in the reverse order of selection.
    if (oldBrush) SelectObject(dc, oldBrush);
    if (oldFont) SelectObject(dc, oldFont);
}
