// The library's process-wide state and the routines shared between its source files.
#pragma once

#include "kirno32.h"

// Indices into KirnoState::colors, in the order the painters use them.
enum KirnoColor {
    colorHighlight = 0,
    colorFace = 1,
    colorShadow = 2,
    colorButtonText = 3,
    colorWindow = 4,
    colorWindowText = 5,
    colorGrayText = 6,
    colorWindowFrame = 7,
    colorCount = 8
};

// Indices into KirnoState::brushes.
enum KirnoBrush { brushHighlight = 0, brushFace = 1, brushShadow = 2, brushCount = 3 };

// Entries of the class table, in lookup order.
enum KirnoClassEntry {
    entryButton = 0,
    entryListBox = 1,
    entryEdit = 2,
    entryComboBox = 3,
    entryStatic = 4,
    entryComboLBox = 5,
    entryCount = 6,
    entryDialog = -1  // the dialog procedure has no class record of its own
};

struct KirnoClassRecord {
    WNDPROC proc3d;     // our procedure for the class; null while unregistered
    WNDPROC classProc;  // the class's standard procedure, for windows created with proc3d directly
};

struct KirnoHookRecord {
    HINSTANCE instance;
    DWORD threadId;
    HHOOK hook;
};

enum { maxHookRecords = 32 };

struct KirnoState {
    HINSTANCE moduleInstance;
    BOOL enabled;
    int registrationCount;
    ATOM propertyAtom;
    WORD windowsVersion;
    BYTE dbcsEnabled;
    BYTE menuPrefixChar;
    COLORREF colors[colorCount];
    HBRUSH brushes[brushCount];
    HBITMAP checkBitmap;
    KirnoClassRecord classRecords[entryCount];
    int dialogFrameX;
    int dialogFrameY;
    int captionHeight;
    KirnoHookRecord hookRecords[maxHookRecords];
    int hookCount;
    DWORD cachedThread;
    int cachedIndex;  // -1 when nothing is cached
    HWND pendingDialog;
};

extern KirnoState g_kirno;

// Forgets everything, as a freshly loaded library; the module handle is kept.
void KirnoResetState();

// Colour set and check bitmap (colors.cpp).
BOOL KirnoRebuildColors(BOOL force);
void KirnoReleaseColors();

// Subclassing (subclass.cpp).
void KirnoSubclassWindow(HWND window, WNDPROC proc);
WNDPROC KirnoPreviousProc(HWND window, int entry);
BOOL KirnoSubclassControl(HWND window, WORD types);
LRESULT KirnoDestroyWindow(HWND window, int entry, UINT message, WPARAM wParam, LPARAM lParam);
LPCSTR KirnoPropertyName();

// Automatic subclassing (auto_subclass.cpp).
void KirnoRemoveHookFor(HINSTANCE instance);

// Drawing primitives (edges.cpp).
void DrawEdges(HDC dc, const RECT* rect, int colorA, int colorB, UINT edges);
void DrawSunkenBorder(HDC dc, const RECT* rect, UINT edges);

// Edge bits for DrawEdges.
constexpr UINT edgeLeft = 0x01;
constexpr UINT edgeTop = 0x02;
constexpr UINT edgeRight = 0x04;
constexpr UINT edgeBottom = 0x08;
constexpr UINT edgeAll = 0x0F;
constexpr UINT edgeShortBottom = 0x1000;  // the bottom edge stops 2 pixels short of the right

// Control painting: buttons, borders of edit/list/combo controls, static controls.
void PaintButton(HWND window, HDC dc, UINT parts);
void PaintPushButton(HWND window, HDC dc, UINT kind, UINT state, BOOL enabled, const char* text);
void MeasureLabel(HDC dc, const char* text, int* width, int* height);
void DrawControlBorder(HWND window, BOOL caret, int entry);
void InvalidateBorder(HWND window, const WINDOWPOS* position);
void PaintStatic(HWND window, HDC dc);

// Parts mask for PaintButton.
constexpr UINT partLabel = 0x02;
constexpr UINT partImage = 0x04;         // push buttons are painted whole whatever the parts
constexpr UINT partFocus = 0x08;         // inverts: painting it twice removes it
constexpr UINT partErase = 0x10;         // erase with the parent's brush first (not group boxes)
constexpr UINT partCaptionStrip = 0x20;  // group boxes: let the parent repaint the caption strip

// Memory for the file walker and the bitmap copy: zero-filled, null on failure.
void* KirnoAlloc(SIZE_T size);
void KirnoFree(void* block);
