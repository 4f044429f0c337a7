// Modeless dialogs from in-memory templates: the window, its font, its controls in template order,
// then WM_INITDIALOG, as the platform's dialog manager does.
#include "glyphs.h"
#include "window.h"

#include <cstring>
#include <string>

using namespace win32;

namespace {

// Reads the template stream: WORD-aligned fields, UTF-16 strings, "name or ordinal" fields.
class TemplateReader {
public:
    explicit TemplateReader(const BYTE* p) : readAt(p) {}

    const BYTE* position() const { return readAt; }
    // Moves forward to the next multiple of bytes counted from base. For example, an offset of 18
    // with 4 bytes moves by 2 to 20, while an offset of 20 does not move.
    void alignTo(size_t bytes, const BYTE* base)
    {
        size_t offset = (size_t)(readAt - base);
        readAt += (bytes - offset % bytes) % bytes;
    }
    WORD word()
    {
        // Reads the value little-endian, low byte first, whatever the host.
        WORD w = (WORD)(readAt[0] | (readAt[1] << 8));
        readAt += 2;
        return w;
    }
    // Characters above 0x7F have no ANSI spelling here and become '?'.
    std::string text()
    {
        std::string s;
        // Reads up to and including the zero terminator.
        for (WORD c = word(); c; c = word()) s += c < 0x80 ? (char)c : '?';
        return s;
    }
    // 0: none; 0xFFFF, n: the ordinal n; otherwise a string.
    bool nameOrOrdinal(std::string* name, WORD* ordinal)
    {
        // Only peeks at the first word, because when the field is a string that word is its first
        // character and text() must read it.
        WORD first = (WORD)(readAt[0] | (readAt[1] << 8));
        *ordinal = 0;
        name->clear();
        if (first == 0) {
            readAt += 2;
            return false;
        }
        if (first == 0xFFFF) {
            readAt += 2;
            *ordinal = word();
            return true;
        }
        *name = text();
        return true;
    }

private:
    const BYTE* readAt;
};

const char* predefinedClass(WORD ordinal)
{
    switch (ordinal) {
    case 0x0080: return "Button";
    case 0x0081: return "Edit";
    case 0x0082: return "Static";
    case 0x0083: return "ListBox";
    case 0x0084: return "ScrollBar";
    case 0x0085: return "ComboBox";
    default: return nullptr;
    }
}

// Dialog units: a quarter of the average character width across, an eighth of its height down.
RECT toPixels(short x, short y, short cx, short cy)
{
    // The right and bottom edges are scaled from x + cx and y + cy rather than by adding a scaled
    // size. For example, with a character width of 8, x = 10 becomes 20 pixels.
    return RECT{MulDiv(x, charWidth, 4), MulDiv(y, charHeight, 8), MulDiv(x + cx, charWidth, 4),
                MulDiv(y + cy, charHeight, 8)};
}

HWND firstTabStop(HWND dialog)
{
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        LONG style = GetWindowLongA(c, GWL_STYLE);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return c;
    }
    // When no child qualifies, this falls back to the first child, or to null if there are none.
    return GetWindow(dialog, GW_CHILD);
}

}  // namespace

extern "C" {

LONG WINAPI GetDialogBaseUnits(void)
{
    // The average character width goes in the low word and the height in the high word.
    return MAKELONG(charWidth, charHeight);
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect)
{
    if (!findWindow(dialog) || !rect) return FALSE;
    *rect = RECT{MulDiv(rect->left, charWidth, 4), MulDiv(rect->top, charHeight, 8), MulDiv(rect->right, charWidth, 4),
                 MulDiv(rect->bottom, charHeight, 8)};
    return TRUE;
}

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner,
                                       DLGPROC dialogProc, LPARAM initParam)
{
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BYTE* base = (const BYTE*)dialogTemplate;
    const DLGTEMPLATE& t = *dialogTemplate;
    TemplateReader in(base + sizeof(DLGTEMPLATE));
    std::string menuName, className, fontName;
    WORD menuOrdinal, classOrdinal;
    // The menu field is read only to step past it; no menu is attached.
    in.nameOrOrdinal(&menuName, &menuOrdinal);
    // When the class field is empty, the built-in dialog class is used.
    bool hasClass = in.nameOrOrdinal(&className, &classOrdinal);
    std::string title = in.text();
    if (t.style & DS_SETFONT) {
        in.word();  // point size: every font has the one metric here
        fontName = in.text();
    }

    DWORD exStyle = t.dwExtendedStyle;
    if (t.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    RECT r = toPixels(t.x, t.y, t.cx, t.cy);
    AdjustWindowRectEx(&r, t.style, FALSE, exStyle);
    // Template coordinates are relative to the owner's client area unless DS_ABSALIGN or WS_CHILD
    // is set, so they are moved into screen coordinates here.
    if (owner && !(t.style & DS_ABSALIGN) && !(t.style & WS_CHILD)) {
        POINT o{0, 0};
        ClientToScreen(owner, &o);
        OffsetRect(&r, o.x, o.y);
    }
    LPCSTR cls = !hasClass ? WC_DIALOG : (classOrdinal ? MAKEINTATOM(classOrdinal) : className.c_str());
    // WS_VISIBLE is stripped so the dialog stays hidden while its controls are built and
    // WM_INITDIALOG runs. It is shown at the end only if the template asked for it.
    HWND dialog = CreateWindowExA(exStyle, cls, title.c_str(), t.style & ~(DWORD)WS_VISIBLE, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, owner, nullptr, instance, nullptr);
    if (!dialog) return nullptr;
    if (findWindow(dialog)->extra.size() >= DWLP_USER) {  // a dialog class keeps the DWLP_ slots
        findWindow(dialog)->dialogSlots = true;
        // The procedure is stored before any message is sent, so the WM_SETFONT below already
        // reaches dialogProc through DefDlgProcA.
        SetWindowLongPtrA(dialog, DWLP_DLGPROC, (LONG_PTR)dialogProc);
    }
    // DS_SETFONT always selects the stock GUI font, whatever face the template names.
    HFONT font = (t.style & DS_SETFONT) ? (HFONT)GetStockObject(DEFAULT_GUI_FONT) : nullptr;
    if (font) SendMessageA(dialog, WM_SETFONT, (WPARAM)font, 0);

    // The loop stops early if any message has destroyed the dialog.
    for (WORD i = 0; i < t.cdit && IsWindow(dialog); ++i) {
        // Each item template starts on a DWORD boundary, counted from the start of the template.
        in.alignTo(4, base);
        DLGITEMTEMPLATE item;
        // The fixed part is copied out because the stream gives no alignment guarantee for the
        // struct.
        std::memcpy(&item, in.position(), sizeof item);
        in = TemplateReader(in.position() + sizeof item);
        std::string itemClass, itemTitle;
        WORD itemClassOrdinal, itemTitleOrdinal;
        in.nameOrOrdinal(&itemClass, &itemClassOrdinal);
        in.nameOrOrdinal(&itemTitle, &itemTitleOrdinal);
        // This word counts the bytes of creation data. The data is passed as the control's
        // creation parameter, or null when the count is 0.
        WORD extra = in.word();
        const BYTE* data = extra ? in.position() : nullptr;
        in = TemplateReader(in.position() + extra);
        // Ordinals 0x80 to 0x85 map to the predefined class names; any other ordinal is passed on
        // as an atom.
        const char* predefined = itemClassOrdinal ? predefinedClass(itemClassOrdinal) : nullptr;
        LPCSTR controlClass =
            itemClassOrdinal ? (predefined ? predefined : MAKEINTATOM(itemClassOrdinal)) : itemClass.c_str();
        RECT ir = toPixels(item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowExA(item.dwExtendedStyle | WS_EX_NOPARENTNOTIFY, controlClass, itemTitle.c_str(),
                                       item.style | WS_CHILD, ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top,
                                       dialog, (HMENU)(INT_PTR)item.id, instance, (LPVOID)data);
        if (!control) {
            // With DS_NOFAILCREATE a control that fails is skipped. Otherwise the whole dialog is
            // destroyed and null is returned.
            if (t.style & DS_NOFAILCREATE) continue;
            DestroyWindow(dialog);
            return nullptr;
        }
        if (font) SendMessageA(control, WM_SETFONT, (WPARAM)font, 0);
    }
    if (!IsWindow(dialog)) return nullptr;
    HWND focus = firstTabStop(dialog);
    // Focus moves to the first tab stop only when WM_INITDIALOG returns nonzero and that control
    // still exists.
    if (SendMessageA(dialog, WM_INITDIALOG, (WPARAM)focus, initParam) && focus && IsWindow(focus)) SetFocus(focus);
    if (IsWindow(dialog) && (t.style & WS_VISIBLE)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    // Showing or updating the dialog may have destroyed it, so it is checked once more.
    return IsWindow(dialog) ? dialog : nullptr;
}

}  // extern "C"
