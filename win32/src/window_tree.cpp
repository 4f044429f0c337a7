// The window table and tree: lookups, parent/child/sibling relations, visibility and coordinates.
#include "reset.h"
#include "window.h"

#include <algorithm>

namespace win32 {

namespace {
// The single window manager for this file. wm() calls ensureStarted before handing it out, but
// shareWindow, desktopWindow, windowOrigin and isVisible read it directly and so rely on a start
// that has already happened.
WindowManager g_wm;
}

WindowManager& wm()
{
    ensureStarted();
    return g_wm;
}

// Entries flagged dead are still found in the table but are reported as null here. Every lookup in
// this file goes through this filter, so a destroyed window's handle counts as invalid everywhere.
Window* findWindow(HWND hwnd)
{
    Window* w = wm().windows.find(hwnd);
    return (w && !w->dead) ? w : nullptr;
}

std::shared_ptr<Window> shareWindow(HWND hwnd)
{
    // The same dead filter as findWindow, but the caller gets shared ownership of the entry. This
    // reads g_wm directly, so it does not start the manager.
    auto w = g_wm.windows.share(hwnd);
    return (w && !w->dead) ? w : nullptr;
}

Window* desktopWindow()
{
    return findWindow(g_wm.desktop);
}

// w.rect is taken relative to the parent's client area, and the parent's client origin is added
// recursively up the chain. The recursion stops at a desktop child or at a window whose parent
// lookup fails, where rect is already in screen terms. Example: rect.left 5 inside a parent with
// client origin (100, 40) gives x 105.
POINT windowOrigin(const Window& w)
{
    POINT p{w.rect.left, w.rect.top};
    const Window* parent = findWindow(w.parent);
    if (parent && parent->handle != g_wm.desktop) {
        POINT o = clientOrigin(*parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

POINT clientOrigin(const Window& w)
{
    // w.client is relative to the window's top-left corner. Example: window origin (105, 40) with
    // client.left 3 and client.top 21 gives (108, 61).
    POINT p = windowOrigin(w);
    p.x += w.client.left;
    p.y += w.client.top;
    return p;
}

bool isVisible(const Window& w)
{
    const Window* cur = &w;
    // One ancestor without WS_VISIBLE hides the window. The desktop's own style is never tested,
    // and a chain that breaks on a failed parent lookup counts as visible.
    while (cur && cur->handle != g_wm.desktop) {
        if (!(cur->style & WS_VISIBLE)) return false;
        cur = findWindow(cur->parent);
    }
    return true;
}

}  // namespace win32

using namespace win32;

extern "C" {

BOOL WINAPI IsWindow(HWND hwnd)
{
    return findWindow(hwnd) != nullptr;
}

BOOL WINAPI IsWindowVisible(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    return w && isVisible(*w);
}

BOOL WINAPI IsWindowEnabled(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    // Only the window's own WS_DISABLED bit is consulted; disabled ancestors are not.
    return w && !(w->style & WS_DISABLED);
}

HWND WINAPI GetDesktopWindow(void)
{
    // Going through wm() means this call also starts the manager.
    return wm().desktop;
}

// A child's parent; a pop-up's owner; nothing for an overlapped window.
HWND WINAPI GetParent(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // WS_CHILD is tested first, so a style carrying both bits reports the parent, not the owner.
    if (w->style & WS_CHILD) return w->parent;
    if (w->style & WS_POPUP) return w->owner;
    return nullptr;
}

HWND WINAPI GetWindow(HWND hwnd, UINT relation)
{
    Window* w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // The children vector is the sibling order used throughout: its front is the first child, and
    // SetParent inserts there.
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER) return (w->style & WS_CHILD) ? nullptr : w->owner;
    // For the sibling relations, the window must have a live parent that lists it. Otherwise the
    // result is null with no error code set.
    Window* parent = findWindow(w->parent);
    if (!parent) return nullptr;
    const std::vector<HWND>& sib = parent->children;
    auto it = std::find(sib.begin(), sib.end(), hwnd);
    if (it == sib.end()) return nullptr;
    switch (relation) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    // With siblings {A, B, C}, NEXT of A is B, NEXT of C is null and PREV of A is null.
    case GW_HWNDNEXT: return (it + 1 == sib.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sib.begin()) ? nullptr : *(it - 1);
    // An unknown relation code only reaches this line when the sibling lookup above succeeded.
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

// True when parent is on the chain of parents that leads from hwnd up to its top-level window.
BOOL WINAPI IsChild(HWND parent, HWND hwnd)
{
    // The walk stops at the first window lacking WS_CHILD, so the top-level window's own parent
    // link is never compared. A non-child hwnd or an invalid one gives FALSE at once.
    Window* w = findWindow(hwnd);
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == parent) return TRUE;
        w = findWindow(w->parent);
    }
    return FALSE;
}

HWND WINAPI SetParent(HWND child, HWND newParent)
{
    Window* w = findWindow(child);
    // A null newParent means the desktop; a non-null handle that fails lookup is refused before
    // anything is unlinked.
    Window* np = newParent ? findWindow(newParent) : desktopWindow();
    if (!w || !np) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND old = w->parent;
    if (Window* op = findWindow(old)) {
        auto& sib = op->children;
        // remove drops every occurrence of child, so no stale duplicate stays in the old parent's
        // list. If the old parent is gone, there is nothing to unlink.
        sib.erase(std::remove(sib.begin(), sib.end(), child), sib.end());
    }
    w->parent = np->handle;
    // Inserting at the front makes the moved window its new parent's GW_CHILD and GW_HWNDFIRST.
    // Style bits such as WS_CHILD are not touched.
    np->children.insert(np->children.begin(), child);
    // Null stands for the desktop, matching how GetParent never reports it.
    return old == wm().desktop ? nullptr : old;
}

HWND WINAPI GetDlgItem(HWND dialog, int id)
{
    Window* d = findWindow(dialog);
    if (!d) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Only direct children are searched, in sibling order, and the first id that matches wins. A
    // miss returns null without setting an error.
    for (HWND c : d->children) {
        Window* w = findWindow(c);
        if (w && (LONG)w->id == id) return c;
    }
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd)
{
    Window* w = findWindow(hwnd);
    // Non-child windows and invalid handles both give 0, the same value as a control whose id is
    // 0.
    return (w && (w->style & WS_CHILD)) ? (int)w->id : 0;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = findWindow(hwnd);
    if (!w || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The size comes from rect; only the origin is moved to screen coordinates. Example: origin
    // (105, 40) and rect 5..55 by 0..20 give {105, 40, 155, 60}.
    POINT o = windowOrigin(*w);
    *rect = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = findWindow(hwnd);
    if (!w || !rect) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = RECT{0, 0, std::max<LONG>(0, w->client.right - w->client.left),
                 std::max<LONG>(0, w->client.bottom - w->client.top)};
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point)
{
    Window* w = findWindow(hwnd);
    // Unlike the calls above, a bad handle or a null point fails here without setting an error
    // code.
    if (!w || !point) return FALSE;
    POINT o = clientOrigin(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point)
{
    Window* w = findWindow(hwnd);
    if (!w || !point) return FALSE;
    POINT o = clientOrigin(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

// Returns the offset as MAKELONG(dx, dy); a NULL window stands for the screen.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    // A null side keeps origin (0, 0), which is the screen. The offset is the source's client
    // origin minus the target's, e.g. from (108, 61) to (100, 40) gives dx 8 and dy 21.
    POINT a{0, 0}, b{0, 0};
    if (from) {
        Window* w = findWindow(from);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        a = clientOrigin(*w);
    }
    if (to) {
        Window* w = findWindow(to);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        b = clientOrigin(*w);
    }
    int dx = a.x - b.x, dy = a.y - b.y;
    // A null array skips the loop, but the offset is still computed and returned.
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Failure also returns 0, so the error code is cleared to let a caller tell a real zero offset
    // apart.
    SetLastError(0);
    return MAKELONG(dx, dy);
}

}  // extern "C"
