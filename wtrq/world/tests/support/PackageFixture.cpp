// PNG pictures in memory through the shared PNG writer, and a test folder with the dummy display open.
#include "support/PackageFixture.h"

#include "jwe/ScratchFolder.h"
#include "tools/PngWriter.h"

namespace wtrq::test {

std::vector<std::uint8_t> pngBytes(int width, int height, const std::function<Uint32(int, int)>& colour)
{
    return encodeRgbPng(width, height, colour);
}

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

PackageTest::PackageTest()
{
    // Pictures are converted to the display format, which needs a video mode.
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
}

PackageTest::~PackageTest()
{
    SDL_Quit();
}

std::string PackageTest::writePackage(const std::string& name, const std::vector<pjw::PackageMember>& members)
{
    const std::string path = (folder / name).string();
    pjw::writePackage(path, members, 77);
    return path;
}

bool PackageTest::scratchFileExists(const std::string& name) const
{
    const std::filesystem::path where = scratchFolder().folder();
    return !where.empty() && std::filesystem::exists(where / name);
}

}  // namespace wtrq::test
