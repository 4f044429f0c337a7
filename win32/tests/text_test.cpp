// The fixed text metric, glyph cells, and DrawText layout with its format flags.
#include "stand_in_test.h"

namespace {

// Tests check the fixed text cell of 6 by 13 pixels per byte and how TextOut paints glyph cells in
// opaque and transparent modes. They also check how DrawText places, clips, measures and strips
// prefixes under its format flags, and that a created font reports a metric of its own. Each test
// starts from a 100 by 40 window filled with a sentinel colour, so pixels nothing touched can be
// told from background paper and ink. Row turns a run of pixels into letters for compact
// comparisons, and the fixture holds one DC with ink and paper selected for the whole test.
constexpr COLORREF ink = 0x0000FF;
constexpr COLORREF paper = 0x00FF00;
// Distinct from ink and paper, so Row can mark untouched pixels with '.'.
constexpr COLORREF sentinel = 0x010203;

// A row of pixels as letters: 'i' ink, 'p' paper (background colour), '.' untouched.
std::string Row(HWND w, int y, int x0, int x1)
{
    std::string s;
    for (int x = x0; x < x1; ++x) {
        COLORREF c = Win32Test_GetPixel(w, x, y);
        // '?' marks any other colour, so a stray shade shows up as a visible mismatch.
        s += c == ink ? 'i' : (c == paper ? 'p' : (c == sentinel ? '.' : '?'));
    }
    return s;
}

}  // namespace

class TextTest : public StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        testWindow = TopLevel(100, 40);
        // The fill comes before any drawing, so every pixel a test never touched reads as
        // sentinel.
        Win32Test_FillWindow(testWindow, sentinel);
        hdc = GetDC(testWindow);
        SetTextColor(hdc, ink);
        SetBkColor(hdc, paper);
    }
    void TearDown() override
    {
        // The DC is released before the base TearDown resets the desktop that owns the window.
        ReleaseDC(testWindow, hdc);
        StandInTest::TearDown();
    }
    HWND testWindow = nullptr;
    HDC hdc = nullptr;
};

TEST_F(TextTest, ExtentIsSixByThirteenPerByte)
{
    SIZE s;
    EXPECT_TRUE(GetTextExtentPoint32A(hdc, "Next", 4, &s));
    // 4 bytes at 6 pixels each make 24.
    EXPECT_EQ(s.cx, 24);
    EXPECT_EQ(s.cy, 13);
    // An empty string has zero height as well as zero width.
    EXPECT_TRUE(GetTextExtentPoint32A(hdc, "", 0, &s));
    EXPECT_EQ(s.cx, 0);
    EXPECT_EQ(s.cy, 0);
    TEXTMETRICA tm;
    GetTextMetricsA(hdc, &tm);
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
}

TEST_F(TextTest, GlyphCellsInOpaqueAndTransparentModes)
{
    TextOutA(hdc, 0, 0, "A B", 3);
    // Opaque mode paints the whole 6-pixel cell with paper even where no ink falls, so row 0 of
    // all three cells is paper.
    EXPECT_EQ(Row(testWindow, 0, 0, 18), "pppppppppppppppppp");  // opaque: whole cells
    EXPECT_EQ(Row(testWindow, 2, 0, 18), "piiiippppppppiiiip");  // ink columns 1..4, none for the space
    // Row 9 is the last ink row; rows 10 to 12 are paper and row 13 lies below the 13-row cell.
    EXPECT_EQ(Row(testWindow, 9, 0, 6), "piiiip");
    EXPECT_EQ(Row(testWindow, 10, 0, 6), "pppppp");
    EXPECT_EQ(Row(testWindow, 12, 0, 6), "pppppp");
    EXPECT_EQ(Row(testWindow, 13, 0, 6), "......");
    SetBkMode(hdc, TRANSPARENT);
    TextOutA(hdc, 0, 20, "A", 1);
    // Transparent mode leaves the cell background alone, so only ink lands.
    EXPECT_EQ(Row(testWindow, 20, 0, 6), "......");
    EXPECT_EQ(Row(testWindow, 22, 0, 6), ".iiii.");
}

TEST_F(TextTest, DrawTextPlacesSingleLines)
{
    struct Case {
        UINT format;
        RECT rect;
        int x;  // left of the first cell
        int y;  // top of the cell
    } cases[] = {
        {DT_SINGLELINE | DT_LEFT, {10, 2, 50, 30}, 10, 2},
        {DT_SINGLELINE | DT_CENTER, {10, 2, 50, 30}, 10 + (40 - 12) / 2, 2},
        {DT_SINGLELINE | DT_RIGHT, {10, 2, 50, 30}, 50 - 12, 2},
        {DT_SINGLELINE | DT_VCENTER, {10, 2, 50, 30}, 10, 2 + (28 - 13) / 2},
        {DT_SINGLELINE | DT_BOTTOM, {10, 2, 50, 30}, 10, 30 - 13},
        {DT_VCENTER, {10, 2, 50, 30}, 10, 2},  // centring needs a single line
    };
    // "AB" is 12 wide and 13 high, so centring gives 10 + 28 / 2 = 24, right alignment 38,
    // vertical centring 2 + 15 / 2 = 9 and bottom alignment 17; without DT_SINGLELINE, DT_VCENTER
    // leaves the text at the top.
    for (const Case& c : cases) {
        Win32Test_FillWindow(testWindow, sentinel);
        RECT r = c.rect;
        DrawTextA(hdc, "AB", -1, &r, c.format);
        SCOPED_TRACE(testing::Message() << "format " << std::hex << c.format);
        // The first column of the cell is paper, ink starts one column right and two rows down,
        // and the columns just outside the 12-pixel text stay sentinel.
        EXPECT_EQ(Win32Test_GetPixel(testWindow, c.x, c.y), paper);
        EXPECT_EQ(Win32Test_GetPixel(testWindow, c.x + 1, c.y + 2), ink);
        EXPECT_EQ(Win32Test_GetPixel(testWindow, c.x - 1, c.y + 2), sentinel);
        EXPECT_EQ(Win32Test_GetPixel(testWindow, c.x + 12, c.y + 2), sentinel);
    }
}

TEST_F(TextTest, PrefixesAreRemovedAndUnderlined)
{
    RECT r{0, 0, 100, 13};
    DrawTextA(hdc, "&Next", -1, &r, DT_SINGLELINE);
    // The & takes no cell, so the four cells of "Next" fill 24 columns and the last two stay
    // untouched.
    EXPECT_EQ(Row(testWindow, 11, 0, 26), "iiiiiipppppppppppppppppp..");  // only N is underlined
    RECT calc{0, 0, 0, 0};
    struct Case {
        const char* text;
        UINT format;
        LONG width;
    } cases[] = {{"&Next", 0, 24}, {"A&&B", 0, 18}, {"End&", 0, 18}, {"&Next", DT_NOPREFIX, 30}};
    // "A&&B" shows one & in 3 cells (18 wide), the lone trailing & of "End&" takes no cell (18),
    // and DT_NOPREFIX keeps the & as a fifth cell (30).
    for (const Case& c : cases) {
        calc = RECT{0, 0, 0, 0};
        DrawTextA(hdc, c.text, -1, &calc, DT_SINGLELINE | DT_CALCRECT | c.format);
        EXPECT_EQ(calc.right, c.width) << c.text;
        EXPECT_EQ(calc.bottom, 13);
    }
}

TEST_F(TextTest, CalcRectDrawsNothingAndMeasuresLines)
{
    RECT r{5, 5, 40, 5};
    // The return value is the text height: three wrapped lines of 13 pixels make 39.
    EXPECT_EQ(DrawTextA(hdc, "one two three", -1, &r, DT_WORDBREAK | DT_CALCRECT), 39);
    EXPECT_EQ(r.right, 5 + 30);  // "three" and "one" fit 35 pixels; "one two" does not
    EXPECT_EQ(r.bottom, 5 + 39);
    EXPECT_EQ(Win32Test_GetPixel(testWindow, 6, 7), sentinel);
    RECT lines{0, 0, 100, 0};
    // Both "\n" and "\r\n" break a line, so there are three lines of 13 pixels each, and the
    // widest line, "ccc", sets the width to 18.
    EXPECT_EQ(DrawTextA(hdc, "a\nbb\r\nccc", -1, &lines, DT_CALCRECT), 39);
    EXPECT_EQ(lines.right, 18);
    RECT empty{3, 3, 50, 50};
    // An empty single line returns 0, yet the rectangle keeps one line's height (bottom 3 + 13 =
    // 16) and its right edge moves back to its left.
    EXPECT_EQ(DrawTextA(hdc, "", -1, &empty, DT_CALCRECT | DT_SINGLELINE), 0);
    EXPECT_EQ(empty.right, 3);
    EXPECT_EQ(empty.bottom, 16);
}

TEST_F(TextTest, DrawTextClipsToItsRectangleUnlessNoClip)
{
    RECT r{0, 0, 8, 13};
    DrawTextA(hdc, "AB", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(Row(testWindow, 2, 0, 12), "piiiippi....");  // the second cell is cut after its first ink column
    r = RECT{0, 20, 8, 33};
    // DT_NOCLIP lets the second cell run past the right edge at column 8.
    DrawTextA(hdc, "AB", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(Row(testWindow, 22, 0, 12), "piiiippiiiip");
}

TEST_F(TextTest, ExtTextOutClippedStaysInItsRectangle)
{
    RECT r{0, 0, 4, 13};
    ExtTextOutA(hdc, 0, 0, ETO_CLIPPED, &r, "AB", 2, nullptr);
    // ETO_CLIPPED keeps only columns 0 to 3: the paper column and the first three ink columns.
    EXPECT_EQ(Row(testWindow, 2, 0, 8), "piii....");
}

// A created font has a metric of its own, so a missing or unrestored selection shows in the output.
TEST_F(TextTest, CreatedFontsHaveTheirOwnMetric)
{
    // Each case gives the LOGFONT height and width and the cell width, cell height and ascent the
    // font is expected to report; a height of -16 comes back as a 16-pixel cell.
    struct Case {
        const char* name;
        LONG height, width;
        int cellWidth, cellHeight, ascent;
    };
    const Case cases[] = {
        {"stock metric when unspecified", 0, 0, 6, 13, 10},
        {"height in character units", -16, 0, 7, 16, 12},
        {"explicit width", 20, 9, 9, 20, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LOGFONTA lf{};
        lf.lfHeight = c.height;
        lf.lfWidth = c.width;
        HFONT font = CreateFontIndirectA(&lf);
        ASSERT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(hdc, font);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32A(hdc, "abc", 3, &size));
        EXPECT_EQ(size.cx, 3 * c.cellWidth);
        EXPECT_EQ(size.cy, c.cellHeight);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(hdc, &tm));
        EXPECT_EQ(tm.tmHeight, c.cellHeight);
        EXPECT_EQ(tm.tmAscent, c.ascent);
        EXPECT_EQ(tm.tmAveCharWidth, c.cellWidth);

        // One glyph: ink from column 1 to width - 2 and row 2 to ascent - 1, on an opaque cell.
        Win32Test_FillWindow(testWindow, sentinel);
        TextOutA(hdc, 0, 0, "A", 1);
        // Row 4 reads paper, cellWidth - 2 ink columns, paper, then sentinel just past the cell.
        EXPECT_EQ(Row(testWindow, 4, 0, c.cellWidth + 1), "p" + std::string(c.cellWidth - 2, 'i') + "p.");
        EXPECT_EQ(Row(testWindow, c.ascent - 1, 1, 2), "i");
        EXPECT_EQ(Row(testWindow, c.ascent, 1, 2), "p");
        EXPECT_EQ(Row(testWindow, c.cellHeight - 1, 0, 1), "p");
        EXPECT_EQ(Row(testWindow, c.cellHeight, 0, 1), ".");

        // DrawText centres a single line by the font's height.
        Win32Test_FillWindow(testWindow, sentinel);
        RECT r{0, 0, 100, 40};
        // DrawText returns the bottom of the drawn line, the top offset (40 - h) / 2 plus the
        // height h; for h = 13 that is 13 + 13 = 26.
        EXPECT_EQ(DrawTextA(hdc, "A", 1, &r, DT_SINGLELINE | DT_VCENTER), (40 - c.cellHeight) / 2 + c.cellHeight);
        EXPECT_EQ(Row(testWindow, (40 - c.cellHeight) / 2 + 2, 0, 2), "pi");
        // The old font is selected back before the delete, so the DC never holds a deleted font
        // and the next case starts from the stock metric.
        SelectObject(hdc, old);
        DeleteObject(font);
    }
}
