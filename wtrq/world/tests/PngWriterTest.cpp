// The PNG writer: pictures decode back to the same pixels, and a failed save names the file and
// leaves nothing behind.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "SdlFixtures.h"
#include "TempFolder.h"
#include "tools/PngWriter.h"

namespace {

using wtrq::encodeRgbPng;
using wtrq::saveRgbPng;
using wtrq::test::fileBytes;

// Each channel stays within a byte for the sizes used (x at most 4, y at most 3); (1, 1) gives
// 0x28320E.
std::uint32_t gradient(int x, int y)
{
    return static_cast<std::uint32_t>(x * 40 << 16 | y * 50 << 8 | (x + y) * 7);
}

// Decodes with libpng's own reader into 0xRRGGBB values, row by row.
std::vector<std::uint32_t> decode(const std::vector<std::uint8_t>& bytes, int& width, int& height)
{
    // libpng's simplified reader needs a zeroed struct with the version set before reading.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On a decode failure the vector comes back empty and width stays 0, so the caller's width
    // assertion fails.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    image.format = PNG_FORMAT_RGB;
    // The format is set to RGB before sizing the buffer, so it holds 3 bytes per pixel.
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, matching the y * w + x indexing below.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels.push_back(static_cast<std::uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]));
    return pixels;
}

TEST(PngWriter, EncodedPictureDecodesToTheSamePixels)
{
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{5, 4}}) {
        int width = 0, height = 0;
        const std::vector<std::uint32_t> pixels = decode(encodeRgbPng(w, h, gradient), width, height);
        ASSERT_EQ(width, w);
        ASSERT_EQ(height, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(pixels[static_cast<std::size_t>(y * w + x)], gradient(x, y)) << x << "," << y;
    }
}

TEST(PngWriter, SavedFileHoldsTheEncodedPicture)
{
    TempFolder folder;
    const std::string path = folder.file("picture.png");
    saveRgbPng(path, 3, 2, gradient);
    // Saving writes exactly the encoder's bytes and leaves no ".part" file beside the target.
    EXPECT_EQ(fileBytes(path), encodeRgbPng(3, 2, gradient));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(PngWriter, EmptyPictureIsRefusedBeforeAnyFileIsMade)
{
    TempFolder folder;
    // A zero width or height is refused, and no file appears; an empty path is refused too.
    EXPECT_THROW(encodeRgbPng(0, 5, gradient), std::runtime_error);
    EXPECT_THROW(saveRgbPng(folder.file("empty.png"), 4, 0, gradient), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(folder.file("empty.png")));
    EXPECT_THROW(saveRgbPng("", 1, 1, gradient), std::runtime_error);
}

TEST(PngWriter, ColourThatThrowsLeavesNothing)
{
    TempFolder folder;
    // Throwing at x == 1 fails partway through the first row.
    const auto broken = [](int x, int) -> std::uint32_t {
        if (x == 1) throw std::out_of_range("no such pixel");
        return 0;
    };
    EXPECT_THROW(saveRgbPng(folder.file("broken.png"), 2, 2, broken), std::out_of_range);
    // Neither the target nor a partial file remains in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

struct FailureCase {
    const char* label;
    std::string (*prepare)(const TempFolder& folder);  // returns the path to save to
    const char* reason;
};

class PngWriterFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PngWriterFailure, NamesTheFileAndLeavesNothing)
{
    TempFolder folder;
    const std::string path = GetParam().prepare(folder);
    // symlink_status does not follow links, so whatever entry stands at the path is compared as it
    // is, before and after.
    const auto typeOf = [](const std::string& p) { return std::filesystem::symlink_status(p).type(); };
    const auto before = typeOf(path);
    try {
        saveRgbPng(path, 4, 4, gradient);
        ADD_FAILURE() << "saving to " << path << " succeeded";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // The message must contain both the path and the system's reason text.
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    EXPECT_EQ(typeOf(path), before) << "what stood at the path is unchanged";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PngWriterFailure,
    ::testing::Values(FailureCase{"MissingFolder", [](const TempFolder& f) { return f.file("no/such/folder/out.png"); },
                                  "No such file or directory"},
                      FailureCase{"FileInPlaceOfFolder",
                                  [](const TempFolder& f) {
                                      f.write("plain", "x");
                                      return f.file("plain/out.png");
                                  },
                                  "Not a directory"},
                      FailureCase{"FullDisk", [](const TempFolder&) { return std::string("/dev/full"); },
                                  "No space left on device"},
                      FailureCase{"FolderInTheWay",
                                  [](const TempFolder& f) {
                                      // A folder at the target path cannot be replaced by the
                                      // picture.
                                      std::filesystem::create_directory(f.file("taken"));
                                      return f.file("taken");
                                  },
                                  "cannot replace"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

TEST(PngWriter, ReadOnlyFolderFailsForOrdinaryUsers)
{
    // Root can write into a folder whose mode forbids it, so the check would not hold.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder folder;
    std::filesystem::create_directory(folder.file("locked"));
    ::chmod(folder.file("locked").c_str(), 0555);
    // The 0555 mode forbids creating files in "locked"; the mode is restored afterwards so the
    // temporary folder can be removed.
    EXPECT_THROW(saveRgbPng(folder.file("locked/out.png"), 1, 1, gradient), std::runtime_error);
    ::chmod(folder.file("locked").c_str(), 0755);
}

TEST(PngWriter, FailedSaveKeepsTheOlderFile)
{
    TempFolder folder;
    const std::string path = folder.file("kept.png");
    saveRgbPng(path, 2, 2, gradient);
    const std::vector<std::uint8_t> older = fileBytes(path);
    // The refused save leaves the earlier file byte for byte.
    EXPECT_THROW(saveRgbPng(path, 0, 2, gradient), std::runtime_error);
    EXPECT_EQ(fileBytes(path), older);
}

TEST(PngWriter, DeviceIsWrittenInPlaceNotReplaced)
{
    // A character device is written in place: it stays a device and no ".part" file is made beside
    // it.
    EXPECT_NO_THROW(saveRgbPng("/dev/null", 2, 2, gradient));
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_FALSE(std::filesystem::exists("/dev/null.part"));
}

}  // namespace
