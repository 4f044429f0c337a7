// The overview picture: its size, and the PNG file it is written to.
#include "Overview.h"
#include "SmallLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A PNG's width and height, read from its header, or {0, 0} when it is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& path)
{
    // Reads the whole file. A missing file gives no bytes, so the function returns {0, 0}.
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // After the 8-byte signature, the first chunk (length, then type) brings the width to byte 16
    // and the height to byte 20. 24 bytes is the least that holds both.
    if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin())) return {0, 0};
    const auto word = [&](std::size_t at) {
        // PNG stores its integers big-endian, so the first byte is the highest.
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
               uint32_t(bytes[at + 3]);
    };
    return {word(16), word(20)};
}

class OverviewFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own folder named after it. Any folder left from an earlier run is
        // removed first.
        folder = std::filesystem::temp_directory_path() /
                 ("levelc-overview-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(OverviewFile, IsAPngOfThePicturesSize)
{
    const struct {
        int maxSide;
        uint32_t width, height;
    } cases[] = {{1200, 1000, 800}, {500, 500, 400}, {16, 16, 13}};
    for (const auto& c : cases) {
        const SOverview picture = RenderOverview(OpenField(), c.maxSide);
        ASSERT_EQ(picture.width, int(c.width));
        ASSERT_EQ(picture.height, int(c.height));
        // Every case writes to the same path, so each write replaces the last file.
        const std::filesystem::path out = folder / "overview.png";
        std::string error;
        ASSERT_TRUE(WriteOverview(out.string(), picture, error)) << error;
        EXPECT_EQ(PngSize(out), std::make_pair(c.width, c.height)) << "largest side " << c.maxSide;
    }
}

TEST_F(OverviewFile, FailureNamesTheFileAndLeavesNothing)
{
    const SOverview picture = RenderOverview(OpenField(), 100);
    // The parent folder does not exist, so opening fails, and the system's reason is added to the
    // message.
    const std::filesystem::path out = folder / "no-such-folder" / "overview.png";
    std::string error;
    EXPECT_FALSE(WriteOverview(out.string(), picture, error));
    EXPECT_EQ(error, out.string() + ": cannot write the picture (No such file or directory)");
    // An empty folder shows that the failed write left behind no partial or temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    SOverview torn = picture;
    // One byte short, the pixel data no longer matches width × height, and the write is refused
    // before any file is created.
    torn.rgb.pop_back();
    const std::filesystem::path second = folder / "torn.png";
    EXPECT_FALSE(WriteOverview(second.string(), torn, error));
    EXPECT_EQ(error, second.string() + ": picture size does not match its pixels");
    EXPECT_FALSE(std::filesystem::exists(second));
}

}  // namespace
