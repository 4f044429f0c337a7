// The PNG writer: every layout read back unchanged by libpng, and failures that name the file
// and leave nothing behind.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include <png.h>

#include "ImageFixtures.h"
#include "gfx/PngWriter.h"

namespace {

// What a file holds, exactly as stored: no expansion or conversion on reading.
struct SStored {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colour = 0;
    std::vector<std::vector<unsigned char>> rows;
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;
    bool hasKey = false;
    png_color_16 key{};
};

// Plain C-style reading: libpng jumps back here on a bad file.
void ReadStored(std::FILE* file, SStored* out)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out->ok = false;
        return;
    }
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    out->bitDepth = png_get_bit_depth(png, info);
    out->colour = png_get_color_type(png, info);
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    png_bytepp rows = png_get_rows(png, info);
    for (png_uint_32 y = 0; y < out->height; ++y) {
        out->rows.emplace_back(rows[y], rows[y] + rowBytes);
    }
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries) != 0) {
        out->palette.assign(palette, palette + entries);
    }
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p key = nullptr;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, &key) != 0) {
        if (out->colour == PNG_COLOR_TYPE_PALETTE) {
            out->alpha.assign(alpha, alpha + alphaCount);
        } else {
            out->hasKey = true;
            out->key = *key;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    out->ok = true;
}

SStored ReadBack(const std::string& path)
{
    SStored stored;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file != nullptr) {
        ReadStored(file, &stored);
        std::fclose(file);
    }
    return stored;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct SLayoutCase {
    const char* label;
    EPngColour colour;
    int bitDepth;
    int width;
    std::vector<std::vector<unsigned char>> rows;
};

class PngWriterLayout : public ::testing::TestWithParam<SLayoutCase> {};

TEST_P(PngWriterLayout, ReadsBackTheSameSamples)
{
    const SLayoutCase& c = GetParam();
    std::vector<const unsigned char*> rows;
    for (const auto& row : c.rows) {
        rows.push_back(row.data());
    }
    SPngImage image;
    image.width = c.width;
    image.height = static_cast<int>(c.rows.size());
    image.colour = c.colour;
    image.bitDepth = c.bitDepth;
    image.rows = rows.data();
    if (c.colour == EPngColour::Palette) {
        image.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        image.paletteAlpha = {255, 0};
    }
    CTempDir dir;
    const std::string path = dir.Path("image.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, image, &error)) << error;

    const SStored stored = ReadBack(path);
    ASSERT_TRUE(stored.ok);
    EXPECT_EQ(stored.width, static_cast<png_uint_32>(c.width));
    EXPECT_EQ(stored.height, c.rows.size());
    EXPECT_EQ(stored.bitDepth, c.bitDepth);
    EXPECT_EQ(stored.colour, static_cast<int>(c.colour));
    EXPECT_EQ(stored.rows, c.rows);
    if (c.colour == EPngColour::Palette) {
        ASSERT_EQ(stored.palette.size(), 3u);
        EXPECT_EQ(stored.palette[2].blue, 255);
        EXPECT_EQ(stored.alpha, (std::vector<png_byte>{255, 0}));
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PngWriterLayout,
    ::testing::Values(
        SLayoutCase{"Rgb", EPngColour::Rgb, 8, 3, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}}},
        SLayoutCase{"Rgba", EPngColour::Rgba, 8, 2, {{1, 2, 3, 0, 5, 6, 7, 128}}},
        // Big-endian samples whose halves differ, so swapped bytes show.
        SLayoutCase{"Rgb16", EPngColour::Rgb, 16, 1, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}},
        SLayoutCase{"Grey", EPngColour::Grey, 8, 5, {{0, 64, 128, 192, 255}}},
        SLayoutCase{"GreyAlpha", EPngColour::GreyAlpha, 8, 2, {{10, 0, 20, 255}, {30, 100, 40, 200}}},
        SLayoutCase{"Palette", EPngColour::Palette, 8, 3, {{0, 1, 2}, {2, 1, 0}}},
        // Four pixels a byte: the samples are stored packed, as given.
        SLayoutCase{"Palette2Bit", EPngColour::Palette, 2, 8, {{0x18, 0x96}, {0x96, 0x18}}}),
    [](const ::testing::TestParamInfo<SLayoutCase>& info) { return std::string(info.param.label); });

TEST(PngWriter, KeyColourIsStored)
{
    const unsigned char row[] = {0, 255, 0, 1, 2, 3};
    const unsigned char* rows[] = {row};
    SPngImage image;
    image.width = 2;
    image.height = 1;
    image.rows = rows;
    image.hasKeyColour = true;
    image.keyColour.g = 255;
    CTempDir dir;
    ASSERT_TRUE(WritePng(dir.Path("key.png"), image));
    const SStored stored = ReadBack(dir.Path("key.png"));
    ASSERT_TRUE(stored.ok);
    ASSERT_TRUE(stored.hasKey);
    EXPECT_EQ(stored.key.red, 0);
    EXPECT_EQ(stored.key.green, 255);
    EXPECT_EQ(stored.key.blue, 0);
}

const unsigned char onePixel[] = {200, 100, 50};
const unsigned char* const onePixelRows[] = {onePixel};

SPngImage OnePixel()
{
    SPngImage image;
    image.width = 1;
    image.height = 1;
    image.rows = onePixelRows;
    return image;
}

// Noise does not compress, so the file outgrows the stream's buffer and a full disk shows
// while the rows are written rather than at the end.
SPngImage Noise()
{
    static const std::vector<std::vector<unsigned char>> rows = [] {
        std::vector<std::vector<unsigned char>> made(256, std::vector<unsigned char>(256 * 3));
        unsigned state = 1;
        for (auto& row : made) {
            for (unsigned char& byte : row) {
                state = state * 1103515245u + 12345u;
                byte = static_cast<unsigned char>(state >> 16);
            }
        }
        return made;
    }();
    static const std::vector<const unsigned char*> pointers = [] {
        std::vector<const unsigned char*> made;
        for (const auto& row : rows) {
            made.push_back(row.data());
        }
        return made;
    }();
    SPngImage image;
    image.width = 256;
    image.height = 256;
    image.rows = pointers.data();
    return image;
}

struct SFailureCase {
    const char* label;
    // Sets up the case in dir and returns the path to write.
    std::string (*prepare)(const CTempDir& dir);
    SPngImage image;
    const char* reason;  // part of the message after the name
};

class PngWriterFailure : public ::testing::TestWithParam<SFailureCase> {};

TEST_P(PngWriterFailure, NamesTheFileAndLeavesNothing)
{
    const SFailureCase& c = GetParam();
    CTempDir dir;
    const std::string path = c.prepare(dir);
    const auto before =
        std::filesystem::exists(path) ? std::filesystem::status(path).type() : std::filesystem::file_type::not_found;
    std::string error;
    EXPECT_FALSE(WritePng(path, c.image, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    // Whatever stood at the path is still what it was.
    const auto after =
        std::filesystem::exists(path) ? std::filesystem::status(path).type() : std::filesystem::file_type::not_found;
    EXPECT_EQ(after, before);
}

SPngImage BadDepth()
{
    SPngImage image = OnePixel();
    image.bitDepth = 7;
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PngWriterFailure,
    ::testing::Values(SFailureCase{"MissingFolder", [](const CTempDir& d) { return d.Path("no/such/folder/out.png"); },
                                   OnePixel(), "No such file or directory"},
                      SFailureCase{"FileInPlaceOfFolder",
                                   [](const CTempDir& d) {
                                       std::ofstream(d.Path("plain")) << "x";
                                       return d.Path("plain/out.png");
                                   },
                                   OnePixel(), "Not a directory"},
                      SFailureCase{"FullDisk", [](const CTempDir&) { return std::string("/dev/full"); }, OnePixel(),
                                   "No space left on device"},
                      SFailureCase{"FullDiskWhileWritingRows", [](const CTempDir&) { return std::string("/dev/full"); },
                                   Noise(), "No space left on device"},
                      SFailureCase{"FolderInTheWay",
                                   [](const CTempDir& d) {
                                       std::filesystem::create_directory(d.Path("taken"));
                                       return d.Path("taken");
                                   },
                                   OnePixel(), "cannot replace"},
                      SFailureCase{"ImageLibpngRefuses", [](const CTempDir& d) { return d.Path("bad.png"); },
                                   BadDepth(), "IHDR"}),
    [](const ::testing::TestParamInfo<SFailureCase>& info) { return std::string(info.param.label); });

TEST(PngWriter, ReadOnlyFolderFailsForOrdinaryUsers)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    CTempDir dir;
    std::filesystem::create_directory(dir.Path("locked"));
    ::chmod(dir.Path("locked").c_str(), 0555);
    std::string error;
    EXPECT_FALSE(WritePng(dir.Path("locked/out.png"), OnePixel(), &error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    ::chmod(dir.Path("locked").c_str(), 0755);
}

TEST(PngWriter, FailedWriteKeepsTheOlderFile)
{
    CTempDir dir;
    const std::string path = dir.Path("kept.png");
    ASSERT_TRUE(WritePng(path, OnePixel()));
    const std::string older = Contents(path);
    EXPECT_FALSE(WritePng(path, BadDepth()));
    EXPECT_EQ(Contents(path), older);
}

TEST(PngWriter, DeviceIsWrittenInPlaceNotReplaced)
{
    std::string error;
    EXPECT_TRUE(WritePng("/dev/null", OnePixel(), &error)) << error;
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_FALSE(std::filesystem::exists("/dev/null.part"));
}

TEST(PngWriter, EmptyImageOrNameIsRefused)
{
    CTempDir dir;
    std::string error;
    EXPECT_FALSE(WritePng("", OnePixel(), &error));
    EXPECT_FALSE(error.empty());
    SPngImage empty = OnePixel();
    empty.width = 0;
    EXPECT_FALSE(WritePng(dir.Path("empty.png"), empty, &error));
    EXPECT_NE(error.find(dir.Path("empty.png")), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("empty.png")));
}

TEST(PngWriter, RgbShorthandWritesRgb)
{
    CTempDir dir;
    ASSERT_TRUE(WriteRgbPng(dir.Path("rgb.png"), 1, 1, onePixelRows));
    const SStored stored = ReadBack(dir.Path("rgb.png"));
    ASSERT_TRUE(stored.ok);
    EXPECT_EQ(stored.colour, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(stored.rows, (std::vector<std::vector<unsigned char>>{{200, 100, 50}}));
}

}  // namespace
