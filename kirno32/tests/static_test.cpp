// Static controls: text on the face, and the sunken, etched and raised frames of the rectangle kinds.
#include "kirno_fixture.h"

namespace {

// Every test gets a visible 300 x 200 dialog that is already subclassed for all types, and
// Static() then adds one control to it.
class Statics : public KirnoTest {
protected:
    void SetUp() override
    {
        KirnoTest::SetUp();
        // Register comes before the dialog is subclassed, because RefusedWhileDisabled shows that
        // Ctl3dSubclassDlgEx returns FALSE while the library is unregistered.
        Register();
        dialog = MakeDialog(WS_POPUP | WS_VISIBLE, 300, 200);
        Ctl3dSubclassDlgEx(dialog, KIRNO_TYPE_ALL);
    }
    // Every control is made at (10, 10) with id 100, so the loops destroy each one before making
    // the next. Acceptance by Ctl3dSubclassCtl is checked here for every kind.
    HWND Static(DWORD style, LPCSTR text, int width = 60, int height = 20)
    {
        HWND control = MakeChild(dialog, "Static", WS_VISIBLE | style, 10, 10, width, height, 100, text);
        EXPECT_TRUE(Ctl3dSubclassCtl(control));
        // Filling first means any pixel the subclassed paint leaves alone keeps the fill, so the
        // rows read afterwards show only what WM_PAINT drew.
        Win32Test_FillWindow(control, WIN32TEST_UNPAINTED);
        // The message is sent rather than invalidated, so painting has finished before the caller
        // reads pixels.
        SendMessageA(control, WM_PAINT, 0, 0);
        return control;
    }
    HWND dialog = nullptr;
};

TEST_F(Statics, TextOnTheFace)
{
    struct Case {
        const char* name;
        DWORD style;
        const char* text;
        const char* row4;  // glyph row 4 (inside the glyph blocks), columns 0..17
        // Row 11 lies below the glyphs, and only a mnemonic underline puts ink there. In "&Hi",
        // columns 0..5 under the H turn black.
        const char* row11;
    };
    // Each letter is one pixel. Glyph cells are 6 pixels wide with ink in the middle 4, so "Hi"
    // inks columns 1..4 and 7..10. "g" is face, "k" is text and "d" is disabled text. With
    // SS_NOPREFIX the ampersand is drawn as a third cell.
    const Case cases[] = {
        {"left", SS_LEFT, "Hi", "gkkkkggkkkkggggggg", "gggggggggggggggggg"},
        {"mnemonic", SS_LEFT, "&Hi", "gkkkkggkkkkggggggg", "kkkkkkgggggggggggg"},
        {"no prefix", SS_LEFT | SS_NOPREFIX, "&Hi", "gkkkkggkkkkggkkkkg", "gggggggggggggggggg"},
        {"disabled", SS_LEFT | WS_DISABLED, "Hi", "gddddggddddggggggg", "gggggggggggggggggg"},
        {"empty", SS_LEFT, "", "gggggggggggggggggg", "gggggggggggggggggg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND control = Static(c.style, c.text);
        EXPECT_EQ(Row(control, 4, 0, 18), c.row4);
        EXPECT_EQ(Row(control, 11, 0, 18), c.row11);
        // Row 19 is the bottom row of the 20-pixel control, and all 60 columns being face shows
        // the fill reaches well past the text.
        EXPECT_EQ(Row(control, 19, 0, 60), std::string(60, 'g')) << "the whole client area is filled";
        DestroyWindow(control);
    }
}

// Left text wraps at words and expands tabs; left text without wrapping keeps one line and still
// expands tabs (every 8 cells, 48 pixels).
TEST_F(Statics, WrappingAndTabsByKind)
{
    struct Case {
        const char* name;
        DWORD style;
        const char* text;
        int width;
        int x0, x1;         // the columns compared
        const char* line1;  // glyph row 4 of the first line
        const char* line2;  // glyph row 4 of the second line (y = 17)
    };
    const Case cases[] = {
        {"left wraps the second word", SS_LEFT, "Hi there", 30, 0, 30, "gkkkkggkkkkggggggggggggggggggg",
         "gkkkkggkkkkggkkkkggkkkkggkkkkg"},
        {"no wrapping keeps one line", SS_LEFTNOWORDWRAP, "Hi there", 30, 0, 30, "gkkkkggkkkkggggggggkkkkggkkkkg",
         "gggggggggggggggggggggggggggggg"},
        {"left expands tabs", SS_LEFT, "a\tb", 60, 42, 60, "gggggggkkkkggggggg", "gggggggggggggggggg"},
        {"no wrapping expands tabs", SS_LEFTNOWORDWRAP, "a\tb", 60, 42, 60, "gggggggkkkkggggggg", "gggggggggggggggggg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND control = Static(c.style, c.text, c.width, 30);
        EXPECT_EQ(Row(control, 4, c.x0, c.x1), c.line1);
        EXPECT_EQ(Row(control, 17, c.x0, c.x1), c.line2);
        DestroyWindow(control);
    }
}

TEST_F(Statics, AlignedText)
{
    // Worked numbers: (60 - 12) / 2 = 24, so H occupies 24..29 with ink at 25..28. Right alignment
    // starts at 60 - 12 = 48.
    HWND centred = Static(SS_CENTER, "Hi");
    EXPECT_EQ(Row(centred, 4, 23, 37), "ggkkkkggkkkkgg") << "12 pixels centred in 60";
    HWND right = Static(SS_RIGHT, "Hi");
    EXPECT_EQ(Row(right, 4, 47, 60), "ggkkkkggkkkkg");
}

TEST_F(Statics, EnablingRepaintsWithTheRightTextColour)
{
    HWND control = Static(SS_LEFT, "Hi");
    // Refilling after the first paint means the letters read below can only come from a repaint
    // that EnableWindow brings about, since no WM_PAINT is sent here.
    Win32Test_FillWindow(control, WIN32TEST_UNPAINTED);
    EnableWindow(control, FALSE);
    EXPECT_EQ(Row(control, 4, 0, 6), "gddddg");
    EnableWindow(control, TRUE);
    EXPECT_EQ(Row(control, 4, 0, 6), "gkkkkg");
}

TEST_F(Statics, Frames)
{
    struct Case {
        const char* name;
        DWORD style;
        const char* rows[4];  // rows 0, 1, 8 and 9 of a 20 x 10 control
    };
    // Sunken puts dark on the top and left and white on the bottom and right, and raised swaps
    // them. Etched draws a dark line with a white line one pixel inside it: dark at rows 0 and 8,
    // white at rows 1 and 9. Each rectangle style expects the same rows as its frame style.
    const Case cases[] = {
        {"black frame: sunken",
         SS_BLACKFRAME,
         {"dddddddddddddddddddw", "d..................w", "d..................w", "wwwwwwwwwwwwwwwwwwww"}},
        {"black rectangle: sunken, not filled",
         SS_BLACKRECT,
         {"dddddddddddddddddddw", "d..................w", "d..................w", "wwwwwwwwwwwwwwwwwwww"}},
        {"grey frame: etched",
         SS_GRAYFRAME,
         {"ddddddddddddddddddd.", "dwwwwwwwwwwwwwwwwwdw", "dddddddddddddddddddw", ".wwwwwwwwwwwwwwwwwww"}},
        {"grey rectangle: etched",
         SS_GRAYRECT,
         {"ddddddddddddddddddd.", "dwwwwwwwwwwwwwwwwwdw", "dddddddddddddddddddw", ".wwwwwwwwwwwwwwwwwww"}},
        {"white frame: raised",
         SS_WHITEFRAME,
         {"wwwwwwwwwwwwwwwwwwwd", "w..................d", "w..................d", "dddddddddddddddddddd"}},
        {"white rectangle: raised",
         SS_WHITERECT,
         {"wwwwwwwwwwwwwwwwwwwd", "w..................d", "w..................d", "dddddddddddddddddddd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND control = Static(c.style, "", 20, 10);
        EXPECT_EQ(Row(control, 0, 0, 20), c.rows[0]);
        EXPECT_EQ(Row(control, 1, 0, 20), c.rows[1]);
        EXPECT_EQ(Row(control, 8, 0, 20), c.rows[2]);
        EXPECT_EQ(Row(control, 9, 0, 20), c.rows[3]);
        DestroyWindow(control);
    }
}

}  // namespace
