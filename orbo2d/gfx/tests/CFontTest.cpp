// Bitmap fonts: glyph cells, pen advance, the 255-character cut and the single batch.
#include <gtest/gtest.h>

#include <string>

#include "GfxTestSupport.h"
#include "gfx/CFont.h"

namespace {

// The cell a glyph quad was cut from, from its top-left texture coordinate.
int CellOf(const SVertex* quad)
{
    // 0.0625 is 1/16, the width of one of 16 columns. 0.1171875 is 15/128, the height of a
    // 15-pixel row on a 128-pixel texture. Adding 0.5 rounds to the nearest cell.
    const int column = static_cast<int>(quad[0].u / 0.0625f + 0.5f);
    const int row = static_cast<int>(quad[0].v / 0.1171875f + 0.5f);
    return row * 16 + column;
}

// "ELWMWT: %i" with 3 gives the 9 characters "ELWMWT: 3". That is 9 quads of 4 vertices, 36 in
// all, sent in one draw.
TEST(CFont, TextIsOneBatchOfCellsAdvancingEightPixels)
{
    SRecordedGfx r;
    auto texture = MakeTexture(7, 128, 128);
    CFont font(&r.gfx, texture.get());
    font.RenderText(5, 20, "ELWMWT: %i", 3);
    r.gfx.EndScene();
    ASSERT_EQ(r.gl.DrawCount(), 1);
    const RecordingGL::DrawCall& draw = r.gl.draws[0];
    EXPECT_EQ(draw.count, 36);
    // Mode 1 means alpha testing on and blending off.
    EXPECT_TRUE(draw.alphaTest) << "text is drawn in mode 1";
    EXPECT_FALSE(draw.blend);
    // Each cell number is the character's code: 'E' is 69, ':' is 58, the space is 32 and '3' is
    // 51.
    const int cells[9] = {69, 76, 87, 77, 87, 84, 58, 32, 51};
    for (int i = 0; i < 9; ++i) {
        const SVertex* quad = &draw.vertices[static_cast<std::size_t>(i) * 4];
        // The pen advances 8 pixels per character. Each glyph is 8 wide and 15 tall, so it runs
        // from y 20 to y 35.
        const float x0 = 5.0f + 8.0f * static_cast<float>(i);
        EXPECT_EQ(CellOf(quad), cells[i]) << "character " << i;
        // Vertices run top-left, bottom-left, bottom-right, top-right.
        EXPECT_FLOAT_EQ(quad[0].x, x0);
        EXPECT_FLOAT_EQ(quad[0].y, 20);
        EXPECT_FLOAT_EQ(quad[1].x, x0);
        EXPECT_FLOAT_EQ(quad[1].y, 35);
        EXPECT_FLOAT_EQ(quad[2].x, x0 + 8);
        EXPECT_FLOAT_EQ(quad[2].y, 35);
        EXPECT_FLOAT_EQ(quad[3].x, x0 + 8);
        EXPECT_FLOAT_EQ(quad[3].y, 20);
        EXPECT_FLOAT_EQ(quad[3].a, 1.0f);
    }
}

TEST(CFont, GlyphCellsFollowTheSixteenColumnGrid)
{
    struct Case {
        unsigned char code;
        float left, top;
    };
    // 'A' (65) sits in row 4, column 1, and 4 * 0.1171875 = 0.46875. '\n' (10) is column 10,
    // giving 0.625. 0xE4 (228) is row 14, column 4, giving 0.25. From row 9 on, the top coordinate
    // passes 1.
    const Case cases[] = {
        {'A', 0.0625f, 0.46875f},        // column 1, row 4
        {'\n', 0.625f, 0.0f},            // control characters draw their own cell
        {0xE4, 0.25f, 14 * 0.1171875f},  // high codes lie past the texture's bottom edge
        {0xFF, 0.9375f, 15 * 0.1171875f},
    };
    for (const Case& c : cases) {
        SRecordedGfx r;
        auto texture = MakeTexture(7, 128, 128);
        CFont font(&r.gfx, texture.get());
        font.RenderText(0, 0, "%c", c.code);
        r.gfx.EndScene();
        ASSERT_EQ(r.gl.DrawCount(), 1) << int(c.code);
        const SVertex* quad = r.gl.draws[0].vertices.data();
        EXPECT_FLOAT_EQ(quad[0].u, c.left) << int(c.code);
        EXPECT_FLOAT_EQ(quad[0].v, c.top) << int(c.code);
        EXPECT_FLOAT_EQ(quad[1].v, c.top + 0.1171875f);
        EXPECT_FLOAT_EQ(quad[2].u, c.left + 0.0625f);
        EXPECT_FLOAT_EQ(quad[3].v, c.top);
    }
}

TEST(CFont, EmptyTextSubmitsNothing)
{
    SRecordedGfx r;
    auto texture = MakeTexture(7, 128, 128);
    CFont font(&r.gfx, texture.get());
    font.RenderText(0, 0, "%s", "");
    r.gfx.EndScene();
    // Empty text neither binds a texture nor draws.
    EXPECT_EQ(r.gl.DrawCount(), 0);
    EXPECT_TRUE(r.gl.binds.empty());
}

TEST(CFont, LongTextIsCutAt255Characters)
{
    struct Case {
        std::size_t length;
        int quads;
    };
    for (const Case& c : {Case{255, 255}, Case{256, 255}, Case{4000, 255}}) {
        SRecordedGfx r;
        auto texture = MakeTexture(7, 128, 128);
        CFont font(&r.gfx, texture.get());
        const std::string text(c.length, 'x');
        // The trailing "!" makes every case at least 256 characters. After the cut at 255, the
        // last vertex is the top-right of quad 254, at 254 * 8 + 8 = 2040.
        font.RenderText(0, 0, "%s%s", text.c_str(), "!");
        r.gfx.EndScene();
        ASSERT_EQ(r.gl.DrawCount(), 1);
        EXPECT_EQ(r.gl.draws[0].count, c.quads * 4) << c.length;
        EXPECT_FLOAT_EQ(r.gl.draws[0].vertices.back().x, 8.0f * 255) << c.length;
    }
}

}  // namespace
