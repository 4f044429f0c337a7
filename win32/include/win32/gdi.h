/* Graphics calls (GDI32) of the stand-in <windows.h>. */
#ifndef WIN32_STANDIN_GDI_H
#define WIN32_STANDIN_GDI_H

#include "win32/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Contexts */
HDC WINAPI CreateCompatibleDC(HDC hdc);
/* Frees a DC made by CreateCompatibleDC. DCs from GetDC or GetWindowDC go back through ReleaseDC
   instead. */
BOOL WINAPI DeleteDC(HDC hdc);
/* Returns a level that RestoreDC takes back. By platform convention, a negative level in RestoreDC
   counts back from the latest save. */
int WINAPI SaveDC(HDC hdc);
BOOL WINAPI RestoreDC(HDC hdc, int saved);
int WINAPI GetDeviceCaps(HDC hdc, int index);
HWND WINAPI WindowFromDC(HDC hdc);

/* Objects */
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object);
/* Returns FALSE for an object still selected into a DC. Deleting a stock object or a
   GetSysColorBrush brush is ignored. */
BOOL WINAPI DeleteObject(HGDIOBJ object);
HGDIOBJ WINAPI GetStockObject(int index);
HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type);
DWORD WINAPI GetObjectType(HGDIOBJ object);
/* Copies at most size bytes of the object's description (for example, a BITMAP for a bitmap
   handle) into buffer. */
int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font);
/* As with RECT, right and bottom lie just outside the region. */
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);

/* Colours and modes */
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC hdc);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC hdc);
/* Returns the previous mode. In OPAQUE mode, text output first fills each character cell with the
   background colour. */
int WINAPI SetBkMode(HDC hdc, int mode);
int WINAPI GetBkMode(HDC hdc);

/* Clipping */
int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
/* Returns the kind of the resulting clip region, not a BOOL. */
int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int WINAPI SelectClipRgn(HDC hdc, HRGN region);
int WINAPI GetClipBox(HDC hdc, LPRECT rect);

/* Drawing */
BOOL WINAPI PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
/* The rop code selects how source and destination pixels combine, for example a plain copy. */
BOOL WINAPI BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
/* Returns CLR_INVALID for a pixel outside the clip area. */
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);
/* count is in bytes, and text need not be NUL-terminated. dx, when not NULL, gives each
   character's advance. */
BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx);
BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int count);
/* With a stock font, n bytes extend n*6 by 13. For example, "abc" gives 18 x 13, and an empty
   string gives 0 x 0. */
BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size);
BOOL WINAPI GetTextExtentPointA(HDC hdc, LPCSTR text, int count, LPSIZE size);
BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA metrics);

/* Bitmaps */
HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT usage);
/* A bitmap made against a memory DC takes the format of the bitmap selected there. The default 1 x
   1 bitmap makes it monochrome. */
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height);

#ifdef __cplusplus
}
#endif

#endif
