// Creating and destroying windows, with the messages and creation hooks in the platform's order.
#include "window.h"

#include <algorithm>

namespace win32 {

namespace {

void unlink(Window& w)
{
    // A window whose parent is already gone has no sibling list to leave.
    if (Window* p = findWindow(w.parent)) {
        auto& sib = p->children;
        sib.erase(std::remove(sib.begin(), sib.end(), w.handle), sib.end());
    }
}

// Drops a window that never finished creation or has had its last message.
void discard(const std::shared_ptr<Window>& w)
{
    // The window is taken out of its parent's list and out of caret, focus and activation state,
    // and marked dead, before the handle is removed. Holders of its shared pointer can then tell
    // by the dead flag that it is gone.
    unlink(*w);
    caretWindowDestroyed(w->handle);
    if (wm().focus == w->handle) wm().focus = nullptr;
    if (wm().active == w->handle) wm().active = nullptr;
    w->properties.clear();
    w->dead = true;
    wm().windows.remove(w->handle);
}

// Sends WM_DESTROY top-down: the window hears it before its children. destroying is set first, so
// a DestroyWindow call made from a handler returns FALSE. Children are copied because handlers may
// change the list.
void sendDestroy(HWND hwnd)
{
    auto w = shareWindow(hwnd);
    if (!w) return;
    w->destroying = true;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children = w->children;
    for (HWND c : children) sendDestroy(c);
}

// Sends WM_NCDESTROY bottom-up: the children are discarded before the window itself hears the
// message.
void sendNcDestroy(HWND hwnd)
{
    auto w = shareWindow(hwnd);
    if (!w) return;
    std::vector<HWND> children = w->children;
    for (HWND c : children) sendNcDestroy(c);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    discard(w);
}

// Walks up the parent chain from hwnd, hwnd included, until a window is missing.
bool isDescendantOrSelf(HWND hwnd, HWND ancestor)
{
    for (Window* w = findWindow(hwnd); w; w = findWindow(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

}  // namespace

// Every existing window is marked dead before the table is cleared, so shared pointers that
// outlive the reset see it as destroyed. Classes and class atoms start again from their first
// value. The desktop is built directly, covering the screen with client equal to rect, and is sent
// no creation messages.
void resetWindowManager()
{
    WindowManager& m = wm();
    for (auto& [h, w] : m.windows.all()) w->dead = true;
    m.windows.clear();
    m.classes.clear();
    m.focus = m.active = nullptr;
    m.nextClassAtom = 0xC000;
    registerSystemClasses();
    auto desktop = std::make_shared<Window>();
    desktop->cls = findClass("#32769", nullptr);
    desktop->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_POPUP;
    desktop->proc = desktop->cls->proc;
    desktop->rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    desktop->client = desktop->rect;
    desktop->handle = (HWND)m.windows.add(desktop);
    m.desktop = desktop->handle;
}

}  // namespace win32

using namespace win32;

extern "C" {

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    std::shared_ptr<WindowClass> cls = findClass(className, instance);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // A child window needs a parent. A parent handle that is given must also name a live window.
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    Window* parentWindow = parent ? findWindow(parent) : nullptr;
    if (parent && !parentWindow) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }

    auto w = std::make_shared<Window>();
    w->cls = cls;
    w->style = style;
    w->exStyle = exStyle;
    // Windows that are neither child nor popup are overlapped windows and always get a caption and
    // clip their siblings.
    if (!child && !(style & WS_POPUP)) w->style |= WS_CLIPSIBLINGS | WS_CAPTION;  // overlapped windows
    if (exStyle & WS_EX_DLGMODALFRAME) w->exStyle |= WS_EX_WINDOWEDGE;
    w->instance = instance;
    w->proc = cls->proc;
    w->extra.assign((size_t)cls->wndExtra, 0);
    // Dialog slots are enabled only when the class uses DefDlgProcA and reserves enough extra
    // bytes to hold them.
    w->dialogSlots = cls->proc == DefDlgProcA && cls->wndExtra >= DLGWINDOWEXTRA;
    w->thread = GetCurrentThreadId();
    if (child) {
        w->parent = parent;
        w->id = (LONG_PTR)menu;
    } else {
        w->parent = wm().desktop;
        // The owner of a top-level window is the top-level window of the given parent.
        Window* o = parentWindow;
        while (o && (o->style & WS_CHILD)) o = findWindow(o->parent);
        w->owner = o ? o->handle : nullptr;
        w->id = (LONG_PTR)menu;
    }
    // CW_USEDEFAULT in x also resets y, and in width also resets height, so the default position
    // is (0,0) and the default size is 0x0.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    // The handle is registered and linked into the tree before the hooks run, so hooks and
    // creation messages can already find the window.
    HWND hwnd = (HWND)wm().windows.add(w);
    w->handle = hwnd;
    // Children go to the bottom of the z-order, so GW_CHILD/GW_HWNDNEXT follow creation order;
    // a new top-level window goes on top.
    Window* linkParent = findWindow(w->parent);
    if (child)
        linkParent->children.push_back(hwnd);
    else
        linkParent->children.insert(linkParent->children.begin(), hwnd);

    // The size and position fields run cy, cx, y, x in this struct, which is why they appear
    // reversed.
    CREATESTRUCTA cs{param, instance, menu, parent, height, width, y, x, (LONG)style, windowName, className, exStyle};
    CBT_CREATEWNDA cbt{&cs, child ? HWND_BOTTOM : HWND_TOP};
    // A CBT hook that returns nonzero vetoes creation, and the window is dropped without hearing
    // any message.
    if (callCbtHooks(HCBT_CREATEWND, (WPARAM)hwnd, (LPARAM)&cbt)) {
        discard(w);
        return nullptr;
    }
    // A hook may also have destroyed the window itself.
    if (w->dead) return nullptr;

    // The window is shown, if asked, only after WM_CREATE; a hook may have moved or resized it.
    w->style &= ~(DWORD)WS_VISIBLE;
    // Geometry is read back from cs, which the hook could change through its pointer. Negative
    // sizes become 0.
    w->rect = RECT{cs.x, cs.y, cs.x + std::max(0, cs.cx), cs.y + std::max(0, cs.cy)};
    w->client = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};

    // WM_NCCREATE returning 0 fails creation. WM_NCDESTROY is sent only if the handler has not
    // already destroyed the window.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, (LPARAM)&cs)) {
        if (shareWindow(hwnd)) {
            SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
            discard(w);
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!shareWindow(hwnd)) return nullptr;
    RECT r = w->rect;
    SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, (LPARAM)&r);
    // The rect returned by WM_NCCALCSIZE is made relative to the window. Example: with rect
    // {10,20,110,80} and a returned {12,40,108,78}, the client becomes {2,20,98,58}.
    w->client = RECT{r.left - w->rect.left, r.top - w->rect.top, r.right - w->rect.left, r.bottom - w->rect.top};

    // WM_CREATE returning -1 goes through the full DestroyWindow teardown, with parent notice and
    // destroy messages.
    if (SendMessageA(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!shareWindow(hwnd)) return nullptr;
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    // WM_MOVE reports the client area's origin in parent coordinates: window left plus client
    // left, window top plus client top.
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
    if (child && !(exStyle & WS_EX_NOPARENTNOTIFY) && findWindow(parent))
        SendMessageA(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, (WORD)w->id), (LPARAM)hwnd);
    if (!shareWindow(hwnd)) return nullptr;
    // Visibility comes from the style argument, not w->style; the window was hidden above and a
    // handler may have changed its style since.
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return shareWindow(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd)
{
    auto w = shareWindow(hwnd);
    // The desktop can never be destroyed.
    if (!w || hwnd == wm().desktop) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A window already tearing down refuses a second destroy. So does one whose CBT hook objects.
    if (w->destroying) return FALSE;
    if (callCbtHooks(HCBT_DESTROYWND, (WPARAM)hwnd, 0)) return FALSE;
    // A hook that destroyed the window itself counts as success.
    if (!shareWindow(hwnd)) return TRUE;

    if ((w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && findWindow(w->parent))
        SendMessageA(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, (WORD)w->id), (LPARAM)hwnd);
    // Hiding the window first exposes what it covered, so the parent and its siblings get
    // repainted.
    if (w->style & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    // Owned top-level windows (such as a drop-down list) go first.
    std::vector<HWND> owned;
    for (auto& [h, other] : wm().windows.all())
        if (!other->dead && !(other->style & WS_CHILD) && other->owner == hwnd) owned.push_back(other->handle);
    // Each owned window is destroyed through the full path, which also destroys whatever it owns
    // in turn.
    for (HWND o : owned) DestroyWindow(o);
    if (wm().focus && isDescendantOrSelf(wm().focus, hwnd)) SetFocus(nullptr);

    // Teardown runs in two passes: WM_DESTROY top-down, then WM_NCDESTROY and removal bottom-up.
    sendDestroy(hwnd);
    sendNcDestroy(hwnd);
    return TRUE;
}

}  // extern "C"
