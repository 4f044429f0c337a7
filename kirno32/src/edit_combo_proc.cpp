// EditWndProc3d and ComboWndProc3d: the control paints itself, then the library adds its sunken border.
#include "kirno_state.h"

namespace {

// The previous procedure handles the message first, so the border is painted after the control has
// painted itself. Its result is passed back unchanged.
LRESULT BorderedProc(int entry, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CallWindowProcA(KirnoPreviousProc(window, entry), window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        // A simple combo box's children carry the borders.
        if (!(entry == entryComboBox && (GetWindowLongA(window, GWL_STYLE) & 3) == CBS_SIMPLE))
            DrawControlBorder(window, TRUE, entry);
        break;
    case WM_SHOWWINDOW:
        // Before version 0x030A the border area is invalidated only when the control is hidden.
        // From 0x030A on it is invalidated at every position change, with the WINDOWPOS, so that
        // shrinking in place repaints only the strip.
        if (g_kirno.windowsVersion < 0x030A && wParam == 0) InvalidateBorder(window, nullptr);
        break;
    case WM_WINDOWPOSCHANGING:
        if (g_kirno.windowsVersion >= 0x030A) InvalidateBorder(window, reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    // The property is removed only after the previous procedure has handled the window's last
    // message.
    case WM_NCDESTROY: RemovePropA(window, KirnoPropertyName()); break;
    }
    return result;
}

}  // namespace

extern "C" LRESULT CALLBACK EditWndProc3d(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return BorderedProc(entryEdit, window, message, wParam, lParam);
}

extern "C" LRESULT CALLBACK ComboWndProc3d(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return BorderedProc(entryComboBox, window, message, wParam, lParam);
}
