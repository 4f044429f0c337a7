// Update regions and painting: invalidation, validation, UpdateWindow, BeginPaint/EndPaint, ExcludeUpdateRgn.
#include "gdi_state.h"
#include "window.h"

using namespace win32;

namespace win32 {

// Adds the area to the update region in client coordinates, clipped to the client size; a null
// rect means the whole client area. The erase flag is only ever set here, never cleared. For
// example, with a 100x50 client, {90,40,120,70} becomes {90,40,100,50}. A rect that falls wholly
// outside the client area changes neither the region nor the flag.
void invalidateInternal(Window& w, const RECT* clientRect, bool erase)
{
    RECT all{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
    RECT r = clientRect ? Region::intersect(*clientRect, all) : all;
    if (Region::isEmptyRect(r)) return;
    w.update.addRect(r);
    if (erase) w.updateErase = true;
}

// clientRect is in the parent's client coordinates, the same space as each child's rect. Hidden
// children and children that share nothing with it are skipped. The area is passed down the tree
// in each child's own client coordinates.
void invalidateChildren(Window& w, const RECT& clientRect, bool erase, bool allChildren)
{
    for (HWND c : w.children) {
        Window* cw = findWindow(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        RECT share = Region::intersect(clientRect, cw->rect);
        if (Region::isEmptyRect(share)) continue;
        OffsetRect(&share, -cw->rect.left, -cw->rect.top);  // child window coordinates
        RECT inClient = Region::intersect(share, cw->client);
        // A share that reaches past the client area covers part of the frame, so the frame must be
        // repainted too. Example: a child with rect {10,10,110,60} and client {2,2,98,48}, and a
        // parent area of {0,0,20,20}. The share is {10,10,20,20}, which becomes {0,0,10,10} in
        // window coordinates; inClient is {2,2,10,10}, so the frame is dirty, and the client part
        // becomes {0,0,8,8}.
        if (!EqualRect(&inClient, &share)) cw->frameDirty = true;
        if (Region::isEmptyRect(inClient)) continue;
        OffsetRect(&inClient, -cw->client.left, -cw->client.top);
        invalidateInternal(*cw, &inClient, erase);
        // Grandchildren get their share unless this child clips its children, except in
        // allChildren mode, which descends regardless of clip styles.
        if (allChildren || !(cw->style & WS_CLIPCHILDREN)) invalidateChildren(*cw, inClient, erase, allChildren);
    }
}

}  // namespace win32

namespace {

// Invalidates the whole client area of the window and of every descendant, with no regard to
// visibility, clip styles or overlap. With frame set, each of them is also marked for WM_NCPAINT.
void invalidateTree(Window& w, bool erase, bool frame)
{
    invalidateInternal(w, nullptr, erase);
    if (frame) w.frameDirty = true;
    for (HWND c : w.children)
        if (Window* cw = findWindow(c)) invalidateTree(*cw, erase, frame);
}

// A client DC draws from the client origin and any other kind from the window origin. A DC whose
// window is gone is treated as drawn from (0,0).
POINT dcOrigin(const DeviceContext& dc)
{
    const Window* w = findWindow(dc.hwnd);
    if (!w) return POINT{0, 0};
    return dc.kind == DeviceContext::Kind::Client ? clientOrigin(*w) : windowOrigin(*w);
}

}  // namespace

extern "C" {

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) {
        // A null handle invalidates the whole client area of every live window; the rect is
        // ignored and nothing is passed down to children.
        for (auto& [h, w] : wm().windows.all())
            if (!w->dead) invalidateInternal(*w, nullptr, erase);
        return TRUE;
    }
    Window* w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    RECT all{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    // The request is logged as given, before clipping: the caller's rect, or the whole client area
    // when rect is null.
    w->invalidations.push_back(Win32TestInvalidation{rect ? *rect : all, erase ? TRUE : FALSE});
    invalidateInternal(*w, rect, erase != 0);
    // What the parent will paint over, its children that it does not clip must paint again.
    if (!(w->style & WS_CLIPCHILDREN))
        invalidateChildren(*w, rect ? Region::intersect(*rect, all) : all, erase != 0, false);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect)
{
    // An unknown window fails without setting the last error.
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    if (rect)
        w->update.subtractRect(*rect);
    else
        w->update.clear();
    // The pending erase is kept while any update area remains.
    if (w->update.empty()) w->updateErase = false;
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->update.bounds();
    // The erase is done only when asked for and pending, with the DC clipped to the update region.
    // The flag is cleared before WM_ERASEBKGND, so a nested call from the handler does not erase
    // again.
    if (erase && w->updateErase && !w->update.empty()) {
        HDC hdc = GetDC(hwnd);
        if (DeviceContext* dc = findDC(hdc)) {
            dc->hasSystemClip = true;
            dc->systemClip = w->update;
        }
        w->updateErase = false;
        SendMessageA(hwnd, WM_ERASEBKGND, (WPARAM)hdc, 0);
        ReleaseDC(hwnd, hdc);
    }
    // The window is looked up again because the erase handler may have destroyed it.
    w = findWindow(hwnd);
    return w && !w->update.empty();
}

// Paints the window's frame and client area if they need it, then its children's.
BOOL WINAPI UpdateWindow(HWND hwnd)
{
    // The shared pointer keeps the window object alive while its handlers run, even if they
    // destroy the window.
    auto w = shareWindow(hwnd);
    if (!w) return FALSE;
    if (isVisible(*w)) {
        // The frame is painted before the client area. The flag is cleared first, so an
        // UpdateWindow call from the handler does not send WM_NCPAINT again.
        if (w->frameDirty) {
            w->frameDirty = false;
            SendMessageA(hwnd, WM_NCPAINT, 1, 0);
        }
        if (!w->update.empty() && findWindow(hwnd)) SendMessageA(hwnd, WM_PAINT, 0, 0);
    }
    // A window destroyed by its own paint handlers has no children left to update.
    if (!findWindow(hwnd)) return TRUE;
    // Handlers may create or destroy children, so the list is copied before the loop.
    std::vector<HWND> children = w->children;
    for (HWND c : children) UpdateWindow(c);
    return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    // A null handle targets the desktop window.
    Window* w = hwnd ? findWindow(hwnd) : desktopWindow();
    if (!w) return FALSE;
    if (flags & RDW_INVALIDATE) {
        const bool erase = (flags & RDW_ERASE) != 0;
        RECT all{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
        std::vector<RECT> pieces;
        if (region) {
            // A region handle takes the place of rect; its rectangles are clipped by
            // invalidateInternal. An unknown region handle invalidates nothing.
            if (GdiObject* o = findObject(region)) pieces = o->region.rects();
        } else {
            pieces.push_back(rect ? Region::intersect(*rect, all) : all);
        }
        for (const RECT& r : pieces) invalidateInternal(*w, &r, erase);
        if (flags & RDW_FRAME) w->frameDirty = true;
        // RDW_ALLCHILDREN invalidates all of every descendant's client area, not just the part
        // under the given area.
        if (flags & RDW_ALLCHILDREN) {
            for (HWND c : w->children)
                if (Window* cw = findWindow(c)) invalidateTree(*cw, erase, flags & RDW_FRAME);
        } else if (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN)) {
            for (const RECT& r : pieces) invalidateChildren(*w, r, erase, false);
        }
    }
    // Validation uses rect only; a region given with RDW_VALIDATE is not subtracted.
    if (flags & RDW_VALIDATE) ValidateRect(w->handle, rect);
    // Both flags repaint the window and its whole subtree right away.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(w->handle);
    return TRUE;
}

int WINAPI ExcludeUpdateRgn(HDC hdc, HWND hwnd)
{
    DeviceContext* dc = findDC(hdc);
    Window* w = findWindow(hwnd);
    if (!dc || !w) return ERROR;
    // The update region is moved from client coordinates into the DC's coordinates. For a window
    // DC whose client starts at (4,24) relative to the window, the offset is (4,24).
    Region update = w->update;
    POINT from = clientOrigin(*w), to = dcOrigin(*dc);
    update.offset(from.x - to.x, from.y - to.y);
    // Without a clip region there is nothing to subtract from, so the clip starts as the whole
    // device area.
    if (!dc->state.hasClip) {
        dc->state.clip = deviceArea(*dc);
        dc->state.hasClip = true;
    }
    dc->state.clip.subtractRegion(update);
    // The result is the complexity of the surface's visible region, not of the new clip.
    return surfaceOf(*dc).visible.complexity();
}

// A null PAINTSTRUCT returns null before anything changes. Otherwise the frame is painted first,
// and the DC is clipped to the update region that was pending. That region and the erase flag are
// then cleared before WM_ERASEBKGND is sent. fErase is TRUE only when an erase was pending and the
// handler returned 0.
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    auto w = shareWindow(hwnd);
    if (!w || !paint) return nullptr;
    caretPaintHide(hwnd);
    if (w->frameDirty) {
        w->frameDirty = false;
        SendMessageA(hwnd, WM_NCPAINT, 1, 0);
    }
    HDC hdc = createDC(DeviceContext::Kind::Client, hwnd);
    DeviceContext* dc = findDC(hdc);
    dc->fromBeginPaint = true;
    dc->hasSystemClip = true;
    dc->systemClip = w->update;
    const bool erase = w->updateErase;
    w->update.clear();
    w->updateErase = false;
    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    paint->rcPaint = dc->systemClip.bounds();
    paint->fErase = erase ? !SendMessageA(hwnd, WM_ERASEBKGND, (WPARAM)hdc, 0) : FALSE;
    return hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint) return FALSE;
    // Only DCs made by BeginPaint are destroyed. The caret is shown again even when the DC is not
    // found.
    if (DeviceContext* dc = findDC(paint->hdc))
        if (dc->fromBeginPaint) destroyDC(*dc);
    caretPaintShow(hwnd);
    return TRUE;
}

}  // extern "C"
