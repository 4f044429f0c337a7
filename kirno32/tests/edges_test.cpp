// DrawEdges and DrawSunkenBorder, pixel by pixel.
#include "kirno_fixture.h"

namespace {

// Each test gets a 40 x 40 window filled with the unpainted colour and a window DC, taken after
// Register so the colour set exists. TearDown releases the DC before the base fixture resets
// everything.
class Edges : public KirnoTest {
protected:
    void SetUp() override
    {
        KirnoTest::SetUp();
        Register();
        testWindow = MakeParent(40, 40);
        Win32Test_FillWindow(testWindow, WIN32TEST_UNPAINTED);
        dc = GetWindowDC(testWindow);
    }
    void TearDown() override
    {
        ReleaseDC(testWindow, dc);
        KirnoTest::TearDown();
    }
    HWND testWindow = nullptr;
    HDC dc = nullptr;
};

TEST_F(Edges, AllFourEdgesWithCornersInColourB)
{
    RECT r = {10, 10, 20, 20};
    SetBkColor(dc, RGB(7, 7, 7));
    DrawEdges(dc, &r, colorShadow, colorHighlight, edgeAll);
    // Reading from 9 to 21 includes one pixel past each end, which must stay unpainted. The top
    // row is shadow except column 19, where the right edge paints highlight, so that corner takes
    // the second colour.
    EXPECT_EQ(Row(testWindow, 10, 9, 21), ".dddddddddw.");
    EXPECT_EQ(Column(testWindow, 10, 9, 21), ".dddddddddw.");
    EXPECT_EQ(Row(testWindow, 19, 9, 21), ".wwwwwwwwww.");
    EXPECT_EQ(Column(testWindow, 19, 9, 21), ".wwwwwwwwww.");
    EXPECT_EQ(Row(testWindow, 15, 11, 19), "........") << "inside untouched";
    EXPECT_EQ(GetBkColor(dc), RGB(7, 7, 7)) << "background colour restored";
}

TEST_F(Edges, EachBitPaintsOneEdge)
{
    struct Case {
        UINT edges;
        const char* top;     // row 10, columns 10..19
        const char* bottom;  // row 19
        const char* left;    // column 10, rows 11..18
        const char* right;   // column 19, rows 11..18
    };
    // The edgeShortBottom case shows the bottom row ending two pixels early, covering 8 of the 10
    // columns.
    const Case cases[] = {
        {edgeTop, "dddddddddd", "..........", "........", "........"},
        {edgeLeft, "d.........", "d.........", "dddddddd", "........"},
        {edgeRight, ".........w", ".........w", "........", "wwwwwwww"},
        {edgeBottom, "..........", "wwwwwwwwww", "........", "........"},
        {edgeBottom | edgeShortBottom, "..........", "wwwwwwww..", "........", "........"},
        {edgeRight | edgeBottom, ".........w", "wwwwwwwwww", "........", "wwwwwwww"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.edges);
        // The window is refilled for every case so one case's pixels cannot satisfy the next
        // case's expectations.
        Win32Test_FillWindow(testWindow, WIN32TEST_UNPAINTED);
        RECT r = {10, 10, 20, 20};
        DrawEdges(dc, &r, colorShadow, colorHighlight, c.edges);
        EXPECT_EQ(Row(testWindow, 10, 10, 20), c.top);
        EXPECT_EQ(Row(testWindow, 19, 10, 20), c.bottom);
        EXPECT_EQ(Column(testWindow, 10, 11, 19), c.left);
        EXPECT_EQ(Column(testWindow, 19, 11, 19), c.right);
    }
}

TEST_F(Edges, SunkenBorderHasItsInnerRingOnTheRectangle)
{
    RECT r = {10, 10, 20, 20};
    DrawSunkenBorder(dc, &r, edgeAll);
    // Outer ring (9..20): shadow top-left, highlight bottom-right; inner ring: black top-left, face bottom-right.
    EXPECT_EQ(Row(testWindow, 9, 8, 22), ".dddddddddddw.");
    EXPECT_EQ(Row(testWindow, 10, 8, 22), ".dkkkkkkkkkgw.");
    EXPECT_EQ(Row(testWindow, 15, 8, 22), ".dk........gw.");
    EXPECT_EQ(Row(testWindow, 19, 8, 22), ".dggggggggggw.");
    EXPECT_EQ(Row(testWindow, 20, 8, 22), ".wwwwwwwwwwww.");
}

TEST_F(Edges, SunkenBorderPassesTheShortBottomToTheOuterRingOnly)
{
    RECT r = {10, 10, 20, 20};
    DrawSunkenBorder(dc, &r, edgeBottom | edgeShortBottom);
    // Row 19, the inner ring's bottom, stays full width in face grey. Row 20, the outer ring, runs
    // from 9 to 18, two pixels short of 20. Row 10 stays untouched because no top bit was passed.
    EXPECT_EQ(Row(testWindow, 19, 8, 22), "..gggggggggg..");
    EXPECT_EQ(Row(testWindow, 20, 8, 22), ".wwwwwwwwww...");
    EXPECT_EQ(Row(testWindow, 10, 8, 22), "..............");
}

}  // namespace
