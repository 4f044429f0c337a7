// The colour set: grey-text and highlight rules, rebuilding on colour changes, and the recoloured check bitmap.
#include "kirno_fixture.h"

namespace {

using ColorSet = KirnoTest;

// Each case sets only the face and grey-text colours, and the expected grey depends on the face
// alone whenever the given grey is unusable: a 0x808080 face gets 0xC0C0C0 and a 0xC0C0C0 face
// gets 0x808080, whether the grey text matched the face or was black.
TEST_F(ColorSet, GreyTextStaysReadableOnTheFace)
{
    struct Case {
        COLORREF face, grayText, expected;
    };
    const Case cases[] = {
        {0x808080, 0x808080, 0xC0C0C0},  // equal to a dark face: light grey
        {0xC0C0C0, 0x000000, 0x808080},  // none at all: dark grey
        {0xC0C0C0, 0xC0C0C0, 0x808080}, {0x808080, 0x000000, 0xC0C0C0},
        {0xC0C0C0, 0x404040, 0x404040},  // a usable grey is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.face << "/" << c.grayText);
        // Tearing the fixture down and setting it up again gives every case its own registration,
        // so the grey chosen in one case cannot carry into the next.
        TearDown();
        SetUp();
        Win32Test_SetSysColor(COLOR_BTNFACE, c.face);
        Win32Test_SetSysColor(COLOR_GRAYTEXT, c.grayText);
        Register();
        EXPECT_EQ(g_kirno.colors[colorGrayText], c.expected);
    }
}

TEST_F(ColorSet, ReadsEachRoleFromItsSystemColour)
{
    // The indices are listed in role order, so colors[i] must come from indices[i]; the distinct
    // RGB(10 + i, 20 + i, 30 + i) values catch any two roles read from swapped system colours, for
    // example role 3 expecting RGB(13, 23, 33) from COLOR_BTNTEXT.
    const int indices[colorCount] = {COLOR_BTNHIGHLIGHT, COLOR_BTNFACE,    COLOR_BTNSHADOW, COLOR_BTNTEXT,
                                     COLOR_WINDOW,       COLOR_WINDOWTEXT, COLOR_GRAYTEXT,  COLOR_WINDOWFRAME};
    for (int i = 0; i < colorCount; ++i) Win32Test_SetSysColor(indices[i], RGB(10 + i, 20 + i, 30 + i));
    Register();
    for (int i = 0; i < colorCount; ++i) EXPECT_EQ(g_kirno.colors[i], RGB(10 + i, 20 + i, 30 + i)) << i;
}

TEST_F(ColorSet, UnchangedColoursMakeNoObjects)
{
    Register();
    // A colour change with every system colour as it was still reports success, but it must create
    // no GDI object and must leave the existing face brush handle in place.
    int created = Win32Test_CreatedGdiObjects();
    HBRUSH face = g_kirno.brushes[brushFace];
    EXPECT_TRUE(Ctl3dColorChange());
    EXPECT_EQ(Win32Test_CreatedGdiObjects(), created);
    EXPECT_EQ(g_kirno.brushes[brushFace], face);
}

TEST_F(ColorSet, ChangedColoursReplaceBrushesAndBitmap)
{
    Register();
    // The old bitmap handle is kept only so the test can show that a real change builds a new
    // bitmap rather than reusing this one.
    HBITMAP oldBitmap = g_kirno.checkBitmap;
    Win32Test_SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
    EXPECT_TRUE(Ctl3dColorChange());
    EXPECT_EQ(g_kirno.colors[colorFace], RGB(1, 2, 3));
    EXPECT_NE(g_kirno.checkBitmap, oldBitmap);
    EXPECT_EQ(Win32Test_LiveGdiObjects(), 4);  // the old set is deleted
}

TEST_F(ColorSet, FailedRebuildKeepsTheSetInForce)
{
    Register();
    COLORREF face = g_kirno.colors[colorFace];
    HBRUSH faceBrush = g_kirno.brushes[brushFace];
    Win32Test_SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
    // A GDI object creation fails partway through the rebuild, so the change reports failure; the
    // old colours and brushes stay in force, and the live count back at 4 shows that whatever the
    // partial rebuild created was deleted.
    Win32Test_FailAfter(WIN32TEST_FAIL_GDI_OBJECT, 1);
    EXPECT_FALSE(Ctl3dColorChange());
    EXPECT_EQ(g_kirno.colors[colorFace], face);
    EXPECT_EQ(g_kirno.brushes[brushFace], faceBrush);
    EXPECT_EQ(Win32Test_LiveGdiObjects(), 4);
}

TEST_F(ColorSet, ColourChangeWhileDisabledDoesNothing)
{
    // Nothing has been registered here, so the colour change refuses and creates no object at all.
    EXPECT_FALSE(Ctl3dColorChange());
    EXPECT_EQ(Win32Test_CreatedGdiObjects(), 0);
}

// The bitmap's colour-table entries follow the user's scheme: each part of a cell shows the
// system colour it stands for.
TEST_F(ColorSet, CheckBitmapTakesTheSystemColours)
{
    // Each role gets its own grey, so every sampled pixel shows which system colour its table
    // entry was patched to.
    Win32Test_SetSysColor(COLOR_WINDOW, RGB(1, 1, 1));
    Win32Test_SetSysColor(COLOR_WINDOWTEXT, RGB(2, 2, 2));
    Win32Test_SetSysColor(COLOR_BTNSHADOW, RGB(3, 3, 3));
    Win32Test_SetSysColor(COLOR_BTNFACE, RGB(4, 4, 4));
    Win32Test_SetSysColor(COLOR_WINDOWFRAME, RGB(5, 5, 5));
    Win32Test_SetSysColor(COLOR_BTNHIGHLIGHT, RGB(6, 6, 6));
    Register();
    HBITMAP bitmap = g_kirno.checkBitmap;
    // Column 0, row 0: an empty box; column 1 row 0 is marked.
    EXPECT_EQ(Win32Test_GetBitmapPixel(bitmap, 0, 0), RGB(3, 3, 3));           // outer top-left: shadow
    EXPECT_EQ(Win32Test_GetBitmapPixel(bitmap, 1, 1), RGB(5, 5, 5));           // inner top-left: frame
    EXPECT_EQ(Win32Test_GetBitmapPixel(bitmap, 11, 11), RGB(4, 4, 4));         // inner bottom-right: face
    EXPECT_EQ(Win32Test_GetBitmapPixel(bitmap, 12, 12), RGB(6, 6, 6));         // outer bottom-right: highlight
    EXPECT_EQ(Win32Test_GetBitmapPixel(bitmap, 6, 6), RGB(1, 1, 1));           // inside: window
    EXPECT_EQ(Win32Test_GetBitmapPixel(bitmap, 13, 6), RGB(4, 4, 4));          // beside the box: face
    // Cells are 14 pixels wide in the 70-pixel bitmap of five columns, so x = 14 + 3 lands in
    // column 1 and the mark sits 3 pixels into that cell, on row 3 + 3.
    EXPECT_EQ(Win32Test_GetBitmapPixel(bitmap, 14 + 3, 3 + 3), RGB(2, 2, 2));  // the mark: window text
    // (69, 38) is the last pixel of the 70 by 39 bitmap, beside the last cell's box, so it shows
    // the face colour.
    EXPECT_EQ(Win32Test_GetBitmapPixel(bitmap, 69, 38), RGB(4, 4, 4));
}

TEST_F(ColorSet, ColourMessagesAnswerWithTheFace)
{
    Register();
    HWND parent = MakeParent();
    HWND list = MakeChild(parent, "ListBox", WS_VISIBLE, 0, 0, 50, 50);
    HWND combo = MakeChild(parent, "ComboBox", WS_VISIBLE | CBS_DROPDOWN, 0, 60, 80, 20);
    HWND comboList = MakeChild(parent, "ComboBox", WS_VISIBLE | CBS_DROPDOWNLIST, 0, 90, 80, 20);
    HDC dc = GetDC(parent);
    struct Case {
        UINT message;
        HWND control;
        bool answered;
    };
    // A list-box colour message is answered only for the CBS_DROPDOWN combo box; a plain list box
    // and a drop-down-list combo box both get the default answer.
    const Case cases[] = {
        {WM_CTLCOLORMSGBOX, parent, false},
        {WM_CTLCOLOREDIT, parent, false},
        {WM_CTLCOLORLISTBOX, list, false},  // a list without children
        {WM_CTLCOLORLISTBOX, combo, true},
        {WM_CTLCOLORLISTBOX, comboList, false},
        {WM_CTLCOLORBTN, parent, true},
        {WM_CTLCOLORDLG, parent, true},
        {WM_CTLCOLORSCROLLBAR, parent, false},
        {WM_CTLCOLORSTATIC, parent, true},
        {0x0139, parent, true},
        {0x0131, parent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.message);
        // The DC colours are preset to values no answer uses, so an unanswered message can be seen
        // leaving them untouched, while an answered one sets the button-text and face colours.
        SetTextColor(dc, RGB(9, 9, 9));
        SetBkColor(dc, RGB(8, 8, 8));
        HBRUSH brush = Ctl3dCtlColorEx(c.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(c.control));
        EXPECT_EQ(brush, c.answered ? g_kirno.brushes[brushFace] : nullptr);
        EXPECT_EQ(GetTextColor(dc), c.answered ? g_kirno.colors[colorButtonText] : RGB(9, 9, 9));
        EXPECT_EQ(GetBkColor(dc), c.answered ? g_kirno.colors[colorFace] : RGB(8, 8, 8));
    }
    ReleaseDC(parent, dc);
    // Once unregistered, even a message that is otherwise answered gets a null brush, here with a
    // null DC and control.
    Ctl3dUnregister(caller);
    EXPECT_EQ(Ctl3dCtlColorEx(WM_CTLCOLORBTN, 0, 0), nullptr);
}

}  // namespace
