/* Window-manager calls (USER32) of the stand-in <windows.h>. */
#ifndef WIN32_STANDIN_USER_H
#define WIN32_STANDIN_USER_H

#include "win32/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Classes */
ATOM WINAPI RegisterClassA(const WNDCLASSA* wc);
/* A class cannot be unregistered while windows of it remain. */
BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wc);
int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int maxCount);
/* The 32-bit form cuts a pointer-sized value to its low 32 bits. */
ULONG_PTR WINAPI GetClassLongPtrA(HWND hwnd, int index);
DWORD WINAPI GetClassLongA(HWND hwnd, int index);

/* Windows */
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
/* A macro, not a function, so it cannot be taken as a function pointer. */
#define CreateWindowA(c, n, s, x, y, w, h, p, m, i, a) CreateWindowExA(0L, c, n, s, x, y, w, h, p, m, i, a)
/* Destroying the focus window leaves no window with the focus. */
BOOL WINAPI DestroyWindow(HWND hwnd);
BOOL WINAPI IsWindow(HWND hwnd);
BOOL WINAPI IsWindowVisible(HWND hwnd);
BOOL WINAPI IsWindowEnabled(HWND hwnd);
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable);
/* Returns whether the window was visible before the call, not whether the call succeeded. */
BOOL WINAPI ShowWindow(HWND hwnd, int command);
BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
HWND WINAPI GetParent(HWND hwnd);
/* Returns the previous parent. */
HWND WINAPI SetParent(HWND child, HWND newParent);
HWND WINAPI GetWindow(HWND hwnd, UINT relation);
HWND WINAPI GetDesktopWindow(void);
BOOL WINAPI IsChild(HWND parent, HWND hwnd);
/* Searches only the dialog's direct children for the given control id. */
HWND WINAPI GetDlgItem(HWND dialog, int id);
int WINAPI GetDlgCtrlID(HWND hwnd);
/* Equivalent to SendMessageA to GetDlgItem(dialog, id). */
LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
/* maxCount includes the NUL. Returns the number of characters copied without it. */
int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int maxCount);
int WINAPI GetWindowTextLengthA(HWND hwnd);
BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text);
BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int maxCount);

/* Modeless dialogs from an in-memory template (DLGTEMPLATE with UTF-16 strings, as in resources). */
HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner,
                                       DLGPROC dialogProc, LPARAM initParam);
/* The low word is the horizontal base unit and the high word the vertical one, derived from the
   stock 6 x 13 metric. */
LONG WINAPI GetDialogBaseUnits(void);
/* Converts dialog units to pixels in place: x values by baseX/4 and y values by baseY/8. */
BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);
/* Grows a client rectangle by the frame, caption and menu that the styles imply, giving the window
   rectangle. */
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

/* Window longs: the pointer-sized forms are the real ones; the 32-bit forms truncate like Win64's. */
LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index);
/* Returns the previous value. For DWLP_DLGPROC, either a procedure or the handle read back from
   that slot is accepted. */
LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
LONG WINAPI GetWindowLongA(HWND hwnd, int index);
/* Truncates to 32 bits, so a pointer stored through it may not survive on 64-bit. */
LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value);
WORD WINAPI GetWindowWord(HWND hwnd, int index);

/* Messages and procedures */
LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
/* The only route by which a DWLP_DLGPROC handle reaches the real procedure. Calling the handle
   directly reaches a trap, returns 0 and is counted. */
LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI DefDlgProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
/* Returns FALSE when nothing matches. remove takes PM_REMOVE to take the message out or
   PM_NOREMOVE to leave it. */
BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove);
LRESULT WINAPI DispatchMessageA(const MSG* msg);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

/* Properties and atoms */
BOOL WINAPI SetPropA(HWND hwnd, LPCSTR name, HANDLE data);
HANDLE WINAPI GetPropA(HWND hwnd, LPCSTR name);
/* Returns the stored data and leaves any freeing of it to the caller. */
HANDLE WINAPI RemovePropA(HWND hwnd, LPCSTR name);
/* Atoms are reference counted: each add must be paired with a GlobalDeleteAtom.
   Win32Test_FailAfter can make the add fail. */
ATOM WINAPI GlobalAddAtomA(LPCSTR name);
ATOM WINAPI GlobalFindAtomA(LPCSTR name);
ATOM WINAPI GlobalDeleteAtom(ATOM atom);
UINT WINAPI GlobalGetAtomNameA(ATOM atom, LPSTR buffer, int size);

/* Hooks */
HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
/* Passes the event to the next hook in the chain and returns that hook's result. */
LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

/* Focus, caret */
HWND WINAPI SetFocus(HWND hwnd);
HWND WINAPI GetFocus(void);
HWND WINAPI GetActiveWindow(void);
/* HideCaret and ShowCaret nest as a level, so each hide needs a matching show before the caret
   appears again. */
BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL WINAPI DestroyCaret(void);
BOOL WINAPI HideCaret(HWND hwnd);
BOOL WINAPI ShowCaret(HWND hwnd);

/* Geometry */
BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect);
/* left and top are always 0, so right and bottom are the client width and height. */
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect);
BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point);
BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point);
/* Returns the offset applied, packed with dx in the low word and dy in the high word. */
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL WINAPI SetRectEmpty(LPRECT rect);
BOOL WINAPI CopyRect(LPRECT dst, const RECT* src);
/* Negative amounts shrink the rectangle on both sides. */
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy);
BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
/* When the rectangles do not overlap, dst is emptied and the result is FALSE. */
BOOL WINAPI IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL WINAPI UnionRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL WINAPI IsRectEmpty(const RECT* rect);
BOOL WINAPI EqualRect(const RECT* a, const RECT* b);
/* A point on the right or bottom edge is outside. */
BOOL WINAPI PtInRect(const RECT* rect, POINT point);

/* Painting */
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect);
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
/* Sends WM_PAINT to the window and then to its children, so parents paint before children. */
BOOL WINAPI UpdateWindow(HWND hwnd);
BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
int WINAPI ExcludeUpdateRgn(HDC hdc, HWND hwnd);
/* Each DC must go back through ReleaseDC; open DCs are counted by Win32Test_OpenDCs. */
HDC WINAPI GetDC(HWND hwnd);
HDC WINAPI GetWindowDC(HWND hwnd);
int WINAPI ReleaseDC(HWND hwnd, HDC hdc);
/* Must be paired with EndPaint in the same WM_PAINT handling. The call validates the update area. */
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
/* Leaves the right and bottom edges unfilled, matching the exclusive RECT convention. */
int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int WINAPI FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL WINAPI DrawFocusRect(HDC hdc, const RECT* rect);
/* A count of -1 means text is NUL-terminated. Returns the height of the drawn text. */
int WINAPI DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);

/* System settings */
DWORD WINAPI GetSysColor(int index);
/* These brushes are owned by the system; DeleteObject on one is ignored. */
HBRUSH WINAPI GetSysColorBrush(int index);
BOOL WINAPI SetSysColors(int count, const INT* indices, const COLORREF* colors);
int WINAPI GetSystemMetrics(int index);

/* Strings (USER32 keeps the character-set helpers) */
LPSTR WINAPI CharNextA(LPCSTR current);
LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR current);
/* Converts in place. By platform convention, an argument whose high word is zero is treated as a
   single character. */
LPSTR WINAPI CharUpperA(LPSTR text);
LPSTR WINAPI CharLowerA(LPSTR text);
/* Declared WINAPIV because it is variadic, so the caller removes the arguments. */
int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...);

#ifdef __cplusplus
}
#endif

#endif
