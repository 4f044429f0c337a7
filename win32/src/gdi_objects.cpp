// GDI objects: stock objects, brushes, fonts, regions, selection into DCs and deletion.
#include "failures.h"
#include "gdi_state.h"
#include "reset.h"
#include "settings.h"

#include <cstring>

namespace win32 {

namespace {

// All GDI objects and DCs; reached through gdi() so that startup runs first.
GdiState g_gdi;

// Stock objects go straight into the table, bypassing addObject, so they are not counted in the
// created and live statistics.
HGDIOBJ makeStock(DWORD type, COLORREF color, bool nullBrush = false)
{
    auto o = std::make_shared<GdiObject>();
    o->type = type;
    o->stock = true;
    o->color = color;
    o->nullBrush = nullBrush;
    if (type == OBJ_FONT) std::strcpy(o->font.lfFaceName, "System");
    return (HGDIOBJ)g_gdi.objects.add(o);
}

}  // namespace

GdiState& gdi()
{
    ensureStarted();
    return g_gdi;
}

// Stock objects are rebuilt after the table is cleared; because handle values keep counting, each
// reset gives them new handle values.
void resetGdi()
{
    g_gdi.objects.clear();
    g_gdi.dcs.clear();
    g_gdi.created = g_gdi.live = 0;
    for (HGDIOBJ& h : g_gdi.stock) h = nullptr;
    for (HGDIOBJ& h : g_gdi.sysColorBrushes) h = nullptr;
    g_gdi.stock[WHITE_BRUSH] = makeStock(OBJ_BRUSH, 0xFFFFFF);
    g_gdi.stock[LTGRAY_BRUSH] = makeStock(OBJ_BRUSH, 0xC0C0C0);
    g_gdi.stock[GRAY_BRUSH] = makeStock(OBJ_BRUSH, 0x808080);
    g_gdi.stock[DKGRAY_BRUSH] = makeStock(OBJ_BRUSH, 0x404040);
    g_gdi.stock[BLACK_BRUSH] = makeStock(OBJ_BRUSH, 0x000000);
    g_gdi.stock[NULL_BRUSH] = makeStock(OBJ_BRUSH, 0, true);
    g_gdi.stock[WHITE_PEN] = makeStock(OBJ_PEN, 0xFFFFFF);
    g_gdi.stock[BLACK_PEN] = makeStock(OBJ_PEN, 0x000000);
    g_gdi.stock[NULL_PEN] = makeStock(OBJ_PEN, 0);
    for (int f : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT,
                  DEFAULT_GUI_FONT})
        g_gdi.stock[f] = makeStock(OBJ_FONT, 0);
    g_gdi.stock[DEFAULT_PALETTE] = makeStock(5 /* OBJ_PAL */, 0);
    // A 1x1 monochrome bitmap stored as a stock object, so DeleteObject never removes it.
    auto bitmap = std::make_shared<GdiObject>();
    bitmap->type = OBJ_BITMAP;
    bitmap->stock = true;
    bitmap->width = bitmap->height = 1;
    bitmap->bitsPerPixel = 1;
    bitmap->pixels.assign(1, 0);
    g_gdi.defaultBitmap = (HGDIOBJ)g_gdi.objects.add(bitmap);
}

GdiObject* findObject(HGDIOBJ handle)
{
    return gdi().objects.find(handle);
}

// Only objects made by a Create call come through here; live falls again in DeleteObject, created
// never does.
HGDIOBJ addObject(std::shared_ptr<GdiObject> object)
{
    object->counted = true;
    ++g_gdi.created;
    ++g_gdi.live;
    return (HGDIOBJ)g_gdi.objects.add(std::move(object));
}

bool brushColor(HGDIOBJ brush, COLORREF* color)
{
    GdiObject* o = findObject(brush);
    if (!o || o->type != OBJ_BRUSH || o->nullBrush) return false;
    *color = o->sysColorIndex >= 0 ? GetSysColor(o->sysColorIndex) : o->color;
    return true;
}

}  // namespace win32

using namespace win32;

namespace {

// Regions, palettes and unknown types have no slot in a DC's state and give nullptr.
HGDIOBJ* slotFor(DCState& s, DWORD type)
{
    switch (type) {
    case OBJ_BRUSH: return &s.brush;
    case OBJ_PEN: return &s.pen;
    case OBJ_FONT: return &s.font;
    case OBJ_BITMAP: return &s.bitmap;
    default: return nullptr;
    }
}

}  // namespace

extern "C" {

HGDIOBJ WINAPI GetStockObject(int index)
{
    // 18 is the size of the stock array; indexes not filled by resetGdi give nullptr.
    if (index < 0 || index >= 18) return nullptr;
    return gdi().stock[index];
}

HBRUSH WINAPI GetSysColorBrush(int index)
{
    if (index < 0 || index >= sysColorCount) return nullptr;
    HGDIOBJ& h = gdi().sysColorBrushes[index];
    // Each index gets its brush on first request and keeps it; marked stock, so deletion leaves it
    // and the statistics never count it.
    if (!h) {
        auto o = std::make_shared<GdiObject>();
        o->type = OBJ_BRUSH;
        o->stock = true;
        o->sysColorIndex = index;
        h = (HGDIOBJ)gdi().objects.add(o);
    }
    return (HBRUSH)h;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    // An armed WIN32TEST_FAIL_GDI_OBJECT countdown makes this creation return nullptr.
    if (shouldFail(WIN32TEST_FAIL_GDI_OBJECT)) return nullptr;
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_BRUSH;
    // Keeps only the low 24 bits, the RGB part.
    o->color = color & 0xFFFFFF;
    return (HBRUSH)addObject(o);
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush) return nullptr;
    // BS_NULL gives the shared stock null brush, not a new object; styles other than solid give
    // nullptr.
    if (brush->lbStyle == BS_NULL) return (HBRUSH)GetStockObject(NULL_BRUSH);
    if (brush->lbStyle != BS_SOLID) return nullptr;
    return CreateSolidBrush(brush->lbColor);
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font) return nullptr;
    if (shouldFail(WIN32TEST_FAIL_GDI_OBJECT)) return nullptr;
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_FONT;
    o->font = *font;
    return (HFONT)addObject(o);
}

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom)
{
    if (shouldFail(WIN32TEST_FAIL_GDI_OBJECT)) return nullptr;
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_REGION;
    // Swapped edges are put in order: (10, 0, 0, 5) becomes (0, 0, 10, 5).
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    o->region.addRect(RECT{left, top, right, bottom});
    return (HRGN)addObject(o);
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

DWORD WINAPI GetObjectType(HGDIOBJ object)
{
    if (GdiObject* o = findObject(object)) return o->type;
    // GDI objects and DCs come from tables with different bases, so a handle can match only one of
    // these lookups.
    if (DeviceContext* dc = findDC((HDC)object)) return dc->kind == DeviceContext::Kind::Memory ? OBJ_MEMDC : OBJ_DC;
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer)
{
    GdiObject* o = findObject(object);
    if (!o) return 0;
    switch (o->type) {
    case OBJ_BITMAP: {
        // A null buffer asks for the size needed; a buffer too small gives 0.
        if (!buffer) return sizeof(BITMAP);
        if (size < (int)sizeof(BITMAP)) return 0;
        BITMAP b{};
        b.bmWidth = o->width;
        b.bmHeight = o->height;
        b.bmPlanes = 1;
        b.bmBitsPixel = (WORD)o->bitsPerPixel;
        // Each row rounded up to whole 16-bit words: width 10 at 1 bit gives (10 + 15) / 16 * 2 =
        // 2 bytes; width 17 at 32 bits gives 68.
        b.bmWidthBytes = ((o->width * o->bitsPerPixel + 15) / 16) * 2;
        std::memcpy(buffer, &b, sizeof b);
        return sizeof(BITMAP);
    }
    case OBJ_BRUSH: {
        if (!buffer) return sizeof(LOGBRUSH);
        if (size < (int)sizeof(LOGBRUSH)) return 0;
        LOGBRUSH lb{o->nullBrush ? (UINT)BS_NULL : (UINT)BS_SOLID, 0, 0};
        brushColor(object, &lb.lbColor);
        std::memcpy(buffer, &lb, sizeof lb);
        return sizeof(LOGBRUSH);
    }
    case OBJ_FONT: {
        if (!buffer) return sizeof(LOGFONTA);
        // Fonts copy as much of the LOGFONTA as size allows and return that count.
        int n = size < (int)sizeof(LOGFONTA) ? size : (int)sizeof(LOGFONTA);
        std::memcpy(buffer, &o->font, (size_t)n);
        return n;
    }
    default: return 0;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type)
{
    DeviceContext* dc = findDC(hdc);
    if (!dc) return nullptr;
    HGDIOBJ* slot = slotFor(dc->state, type);
    return slot ? *slot : nullptr;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object)
{
    DeviceContext* dc = findDC(hdc);
    GdiObject* o = findObject(object);
    if (!dc || !o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Regions are not stored in a slot; the result of SelectClipRgn is returned cast to a handle.
    if (o->type == OBJ_REGION) return (HGDIOBJ)(LONG_PTR)SelectClipRgn(hdc, (HRGN)object);
    HGDIOBJ* slot = slotFor(dc->state, o->type);
    if (!slot) return nullptr;
    HGDIOBJ previous = *slot;
    if (o->type == OBJ_BITMAP) {
        // Only memory DCs take bitmaps, and a bitmap is selected into one DC at a time.
        if (dc->kind != DeviceContext::Kind::Memory) return nullptr;
        if (o->selectedInto && o->selectedInto != hdc) return nullptr;
        // The bitmap taken out is freed for selection into other DCs.
        if (GdiObject* p = findObject(previous)) p->selectedInto = nullptr;
        o->selectedInto = hdc;
    } else {
        // Selecting the object already in the slot lowers and raises the same count, leaving it
        // unchanged.
        if (GdiObject* p = findObject(previous)) --p->selections;
        ++o->selections;
    }
    *slot = object;
    return previous;
}

// Stock objects and system-colour brushes ignore deletion; an object selected into a DC is kept.
BOOL WINAPI DeleteObject(HGDIOBJ object)
{
    GdiObject* o = findObject(object);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Stock objects report success but stay in the table.
    if (o->stock) return TRUE;
    // A selected object is kept and reported as not deleted; it must be selected out first.
    if (o->selections > 0 || o->selectedInto) return FALSE;
    if (o->counted) --gdi().live;
    gdi().objects.remove(object);
    return TRUE;
}

// Both counts are kept since the last resetGdi; a test compares them to find GDI objects made and
// not deleted.
int Win32Test_CreatedGdiObjects(void)
{
    return gdi().created;
}
int Win32Test_LiveGdiObjects(void)
{
    return gdi().live;
}

}  // extern "C"
