// Helpers shared by the system control procedures.
#include "controls.h"

namespace win32 {

// Child windows ask their parent and top-level windows ask their owner. The target is looked up
// again before sending, so a handle to a window that no longer exists is never messaged.
HBRUSH controlBrush(HWND hwnd, HDC hdc, UINT colorMessage)
{
    Window* w = findWindow(hwnd);
    HWND target = nullptr;
    if (w) target = (w->style & WS_CHILD) ? w->parent : w->owner;
    HBRUSH brush = nullptr;
    if (target && findWindow(target)) brush = (HBRUSH)SendMessageA(target, colorMessage, (WPARAM)hdc, (LPARAM)hwnd);
    // If there is no target, or the target answers 0, the default window procedure supplies the
    // brush.
    if (!brush) brush = (HBRUSH)DefWindowProcA(hwnd, colorMessage, (WPARAM)hdc, (LPARAM)hwnd);
    return brush;
}

ControlDC::ControlDC(HWND hwnd) : hdc(createDC(DeviceContext::Kind::Client, hwnd))
{
}

ControlDC::~ControlDC()
{
    if (DeviceContext* dc = findDC(hdc)) destroyDC(*dc);
}

}  // namespace win32
