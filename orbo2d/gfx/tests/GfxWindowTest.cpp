// The renderer on real OpenGL in a window: draw, read the frame back as a screenshot, check pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "ImageFixtures.h"
#include "gfx/CFont.h"
#include "gfx/CGFX.h"
#include "gfx/CImage.h"

namespace {

// A small window keeps the screenshot and the pixel loops short.
const int windowWidth = 160;
const int windowHeight = 120;

struct SFrame {
    int width = 0;
    int height = 0;
    std::vector<SPixel> pixels;
    // Pixels are stored row after row, so (x, y) is at y * width + x; there is no bounds check.
    SPixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

::testing::AssertionResult Near(const SPixel& got, const SPixel& want, int tolerance = 8)
{
    // Only red, green and blue are compared, each within the tolerance on its own; alpha is
    // ignored.
    const int d[3] = {got.r - want.r, got.g - want.g, got.b - want.b};
    for (int c : d) {
        if (std::abs(c) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") want (" << int(want.r)
                   << ", " << int(want.g) << ", " << int(want.b) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// A quad from (0, 0) to (width, height) showing the whole texture once.
SQuad Stretched(float width, float height)
{
    SQuad quad;
    // Corners in the order top-left, bottom-left, bottom-right, top-right, with texture
    // coordinates 0 or 1 so the whole texture is stretched once.
    const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = corners[i][0] * width;
        quad.v[i].y = corners[i][1] * height;
        quad.v[i].u = corners[i][0];
        quad.v[i].v = corners[i][1];
    }
    return quad;
}

class GfxWindow : public ::testing::Test {
protected:
    // Each test gets a fresh renderer on real OpenGL with no recording table.
    void SetUp() override { gfx = std::make_unique<CGFX>(windowWidth, windowHeight, 32, false); }

    // The frame last shown, through the screenshot path.
    SFrame Capture()
    {
        SFrame frame;
        const std::string path = dir.Path("frame.png");
        // ADD_FAILURE marks the test failed but lets it go on with an empty frame.
        if (!gfx->SaveScreenshot(path)) {
            ADD_FAILURE() << "screenshot failed";
            return frame;
        }
        SDL_Surface* image = IMG_Load(path.c_str());
        if (image == nullptr) {
            ADD_FAILURE() << "screenshot unreadable";
            return frame;
        }
        frame.width = image->w;
        frame.height = image->h;
        SDL_LockSurface(image);
        for (int y = 0; y < image->h; ++y) {
            for (int x = 0; x < image->w; ++x) {
                // Each pixel is read as three bytes, red, green, blue, from the start of its row
                // at the surface pitch.
                const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 3;
                frame.pixels.push_back(SPixel{p[0], p[1], p[2], 255});
            }
        }
        SDL_UnlockSurface(image);
        SDL_FreeSurface(image);
        return frame;
    }

    STexture* Load(const std::string& name, int width, int height, const std::vector<SPixel>& pixels)
    {
        const std::string path = dir.Path(name);
        EXPECT_TRUE(WriteRgbaPng(path, width, height, pixels));
        // Loaded through the renderer's cache, so the same name twice gives the record from the
        // first load.
        return gfx->GetTexture(path);
    }

    // A background quad of one opaque colour over the whole window.
    void Background(const SPixel& colour)
    {
        // The file name carries the red value, so backgrounds with different red values get
        // separate cache entries. The 2 by 2 texture is clipped to the whole window, which repeats
        // its texels; one colour throughout gives the same result however they repeat.
        STexture* plain = Load("plain" + std::to_string(colour.r) + ".png", 2, 2, std::vector<SPixel>(4, colour));
        ASSERT_NE(plain, nullptr);
        CImage image(gfx.get(), plain);
        image.SetClipping(SRect(0, 0, windowWidth, windowHeight));
        image.Render(0, 0);
    }

    CTempDir dir;
    std::unique_ptr<CGFX> gfx;
};

TEST_F(GfxWindow, ClearedFrameReadsBackInTheClearColour)
{
    gfx->BeginScene(SColor(1, 0, 0, 1), true);
    gfx->EndScene();
    SFrame red = Capture();
    ASSERT_EQ(red.width, windowWidth);
    ASSERT_EQ(red.height, windowHeight);
    // A zero tolerance: a cleared frame must read back exactly, corner to corner.
    EXPECT_TRUE(Near(red.At(0, 0), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(red.At(windowWidth - 1, windowHeight - 1), {255, 0, 0, 255}, 0));

    gfx->BeginScene(SColor(0, 0, 0, 1), true);
    gfx->EndScene();
    SFrame black = Capture();
    for (const SPixel& pixel : black.pixels) {
        ASSERT_TRUE(Near(pixel, {0, 0, 0, 255}, 0));
    }
}

class GfxWindowFormats : public GfxWindow, public ::testing::WithParamInterface<SFixture> {};

TEST_P(GfxWindowFormats, OpaqueQuadShowsTheTexturesColours)
{
    const SFixture& fixture = GetParam();
    const std::string path =
        dir.Path(std::string(fixture.label) + (fixture.kind >= EFixtureKind::Bmp24 ? ".bmp" : ".png"));
    ASSERT_TRUE(WriteFixture(path, fixture.kind));
    STexture* texture = gfx->GetTexture(path);
    ASSERT_NE(texture, nullptr);
    // 3 x 2 texels, 32 pixels each, sampled at the texel centres.
    SQuad quad = Stretched(96, 64);
    gfx->BeginScene(SColor(0, 0, 0, 1), true);
    gfx->RenderTextureQuad(texture, quad, 0);
    gfx->EndScene();
    const SFrame frame = Capture();
    const std::vector<SPixel> expected = FixturePixels(fixture.kind);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Near(frame.At(16 + 32 * (i % 3), 16 + 32 * (i / 3)), expected[static_cast<std::size_t>(i)]))
            << fixture.label << " texel " << i;
    }
    // (120, 100) lies to the right of and below the 96 by 64 quad.
    EXPECT_TRUE(Near(frame.At(120, 100), {0, 0, 0, 255}, 0)) << "outside the quad stays cleared";
}

std::vector<SFixture> OpaqueFixtures()
{
    std::vector<SFixture> opaque;
    for (const SFixture& fixture : AllFixtures()) {
        // Only fixtures without alpha are drawn here, where mode 0 leaves blending and alpha
        // testing off.
        if (fixture.components == 3) {
            opaque.push_back(fixture);
        }
    }
    return opaque;
}

INSTANTIATE_TEST_SUITE_P(Files, GfxWindowFormats, ::testing::ValuesIn(OpaqueFixtures()),
                         [](const ::testing::TestParamInfo<SFixture>& info) { return std::string(info.param.label); });

// Eight texels wide: the left half fully transparent red, then opaque blue, half-transparent
// blue, opaque blue; wide runs so filtering never mixes the halves where we look.
std::vector<SPixel> HalfTransparent()
{
    std::vector<SPixel> pixels;
    for (int y = 0; y < 2; ++y) {
        // 128 pixels over 8 texels gives 16 pixels each, so x 24 and 40 fall in transparent texels
        // 1 and 2, x 72 in opaque texel 4 and x 104 at the centre of half-transparent texel 6.
        for (int x = 0; x < 8; ++x) {
            pixels.push_back(x < 4 ? SPixel{255, 0, 0, 0}
                                   : SPixel{0, 0, 255, static_cast<std::uint8_t>(x == 6 ? 128 : 255)});
        }
    }
    return pixels;
}

TEST_F(GfxWindow, FirstDrawInModeOneDropsTransparentTexels)
{
    STexture* texture = Load("half.png", 8, 2, HalfTransparent());
    ASSERT_NE(texture, nullptr);
    // The renderer's first draw ever: the starting mode 1 must already be in force.
    SQuad quad = Stretched(128, 32);
    gfx->BeginScene(SColor(0, 1, 0, 1), true);
    gfx->RenderTextureQuad(texture, quad, 1);
    gfx->EndScene();
    const SFrame frame = Capture();
    // Mode 1 tests alpha greater than zero without blending: alpha 0 texels leave the green clear
    // colour, and alpha 128 is drawn fully blue.
    EXPECT_TRUE(Near(frame.At(24, 16), {0, 255, 0, 255}, 0)) << "transparent texels are dropped";
    EXPECT_TRUE(Near(frame.At(40, 16), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(Near(frame.At(72, 16), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(frame.At(104, 16), {0, 0, 255, 255}, 0)) << "half-transparent texels are drawn opaque";
}

TEST_F(GfxWindow, ModeTwoBlendsHalfTransparentTexels)
{
    STexture* shade = Load("shade.png", 4, 4, std::vector<SPixel>(16, SPixel{0, 0, 0, 128}));
    ASSERT_NE(shade, nullptr);
    gfx->BeginScene(SColor(0, 0, 0, 1), true);
    // Drawn first, in the image's default mode 0, so the shaded quads blend over white.
    Background({255, 255, 255, 255});
    // The second copy is faded by its vertex alpha as well.
    CImage plain(gfx.get(), shade);
    plain.SetBlend(2);
    plain.SetClipping(SRect(0, 0, 40, 40));
    CImage faded(gfx.get(), shade);
    faded.SetBlend(2);
    faded.SetClipping(SRect(0, 0, 40, 40));
    faded.SetColor(SColor(1, 1, 1, 0.5f));
    plain.Render(0, 0);
    faded.Render(80, 0);
    gfx->EndScene();
    const SFrame frame = Capture();
    // Black at alpha 128/255 over white leaves 255 * (1 - 128/255) = 127.
    EXPECT_TRUE(Near(frame.At(20, 20), {127, 127, 127, 255}, 3)) << "half-transparent black over white";
    // Vertex alpha 0.5 halves the texel alpha to about 0.25, leaving about 191; x 60, between the
    // two images, stays white.
    EXPECT_TRUE(Near(frame.At(100, 20), {191, 191, 191, 255}, 3)) << "vertex alpha fades it further";
    EXPECT_TRUE(Near(frame.At(60, 20), {255, 255, 255, 255}, 0));
}

TEST_F(GfxWindow, FontTextShowsGlyphPixels)
{
    // A 128 x 128 font image with only the cell of 'A' (column 1, row 4) filled.
    std::vector<SPixel> pixels(128 * 128, SPixel{0, 0, 0, 0});
    // With 8-pixel-wide cells, 16 to a 128-pixel row, character code 65 falls at column 1, row 4;
    // with 15-pixel rows that cell spans x 8 to 15 and y 60 to 74.
    for (int y = 60; y < 75; ++y) {
        for (int x = 8; x < 16; ++x) {
            pixels[static_cast<std::size_t>(y * 128 + x)] = SPixel{255, 255, 0, 255};
        }
    }
    STexture* texture = Load("font.png", 128, 128, pixels);
    ASSERT_NE(texture, nullptr);
    CFont font(gfx.get(), texture);
    gfx->BeginScene(SColor(0, 0, 0, 1), true);
    // The format string gives "ABA": each character advances 8 pixels from x 10, so the three
    // cells start at 10, 18 and 26 and the checks at x 14, 22 and 30 land inside them.
    font.RenderText(10, 20, "A%cA", 'B');
    gfx->EndScene();
    const SFrame frame = Capture();
    const SPixel yellow{255, 255, 0, 255};
    const SPixel black{0, 0, 0, 255};
    EXPECT_TRUE(Near(frame.At(14, 27), yellow, 0)) << "first A";
    EXPECT_TRUE(Near(frame.At(22, 27), black, 0)) << "B's cell is empty";
    EXPECT_TRUE(Near(frame.At(30, 27), yellow, 0)) << "third character, 16 pixels on";
    EXPECT_TRUE(Near(frame.At(14, 10), black, 0)) << "above the line";
    // The line runs from y 20 for 15 pixels, so y 10 is above it and y 40 below.
    EXPECT_TRUE(Near(frame.At(14, 40), black, 0)) << "below the 15-pixel line";
}

}  // namespace
