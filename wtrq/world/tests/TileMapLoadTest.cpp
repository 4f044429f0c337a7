// Loading the tile kinds from a tiles package: images, transparency, scratch files, failures.
#include <gtest/gtest.h>

#include "jwe/Exceptions.h"
#include "support/FakeImages.h"
#include "support/PackageFixture.h"
#include "support/ScriptedRandom.h"
#include "support/SurfaceProbe.h"
#include "world/TileMap.h"

namespace wtrq {
namespace {

using test::bytesOf;
using test::pngBytes;

// A snow tile, and a fir whose black background is marked transparent.
std::vector<std::uint8_t> snowPng()
{
    // A single colour over the whole tile, so any pixel of a snow cell it covers reads 0xE0E8FF.
    return pngBytes(32, 32, [](int, int) { return 0xE0E8FFu; });
}
std::vector<std::uint8_t> firPng()
{
    // The trunk is columns 12 to 19 from row 4 down, and everything else is black. The probe pixel
    // (15, 20) falls inside the trunk.
    return pngBytes(32, 32, [](int x, int y) { return x >= 12 && x < 20 && y >= 4 ? 0x106010u : 0x000000u; });
}

class TileMapLoad : public test::PackageTest {
protected:
    std::string tilesPackage(const std::string& list)
    {
        // broken.png is stored under an image name but its bytes are no picture, which lets a list
        // refer to a member that exists yet cannot be decoded.
        return writePackage("tiles.pjw", {{"tiles.dat", bytesOf(list)},
                                          {"snow.png", snowPng()},
                                          {"fir.png", firPng()},
                                          {"broken.png", bytesOf("not a picture")}});
    }
    // Loading goes through these scratch files. Each test checks that they are gone after a
    // successful load and after each kind of failure.
    void expectNoScratchFiles()
    {
        EXPECT_FALSE(scratchFileExists("tileinfo.tmp"));
        EXPECT_FALSE(scratchFileExists("temp.tmp"));
    }
    // Nothing is ever pushed, so any draw taken during a failed load shows up in draws.
    test::ScriptedRandom random;
};

TEST_F(TileMapLoad, LoadsKindsKeysTransparentOnesAndGenerates)
{
    // The same fir member is listed twice, so one image yields two obstacle types that differ only
    // in the colour key.
    const std::string path = tilesPackage("snow.png|yes|x\nfir.png|no|nonbg\nfir.png|no|opaque");
    TileMap map;
    // Seeding the C library generator makes the map that runtimeRandom() produces repeatable.
    std::srand(5);
    map.load(runtimeRandom(), path);
    expectNoScratchFiles();
    ASSERT_EQ(map.tileTypes().size(), 3u);
    EXPECT_TRUE(map.tileTypes()[0].isGround);
    EXPECT_FALSE(map.tileTypes()[1].isGround);
    EXPECT_TRUE(map.tileTypes()[1].image->flags & SDL_SRCCOLORKEY);
    EXPECT_FALSE(map.tileTypes()[2].image->flags & SDL_SRCCOLORKEY);
    int blocked = 0;
    for (int x = 0; x < mapColumns; ++x)
        for (int y = 0; y < mapRows; ++y) blocked += map.isBlocked(x, y);
    EXPECT_GE(blocked, 1);
    EXPECT_LE(blocked, 50);

    // Drawn, the transparent fir shows the snow around its trunk; the opaque one shows black.
    auto screen = test::makeScreen();
    map.draw(screen.get());
    for (int x = 0; x < mapColumns; ++x) {
        for (int y = 0; y < mapRows; ++y) {
            // An overlay of -1 means there is no obstacle. Snow is the only ground type, so a bare
            // corner shows snow. Over type 1 the keyed black lets snow through, while type 2 keeps
            // its black corner.
            const int o = map.overlayAt(x, y);
            const Uint32 corner = test::pixelAt(screen.get(), tilePixelX(x), tilePixelY(y));
            const Uint32 trunk = test::pixelAt(screen.get(), tilePixelX(x) + 15, tilePixelY(y) + 20);
            if (o == -1) {
                EXPECT_EQ(corner, 0xE0E8FFu);
            } else {
                EXPECT_EQ(corner, o == 1 ? 0xE0E8FFu : 0x000000u);
                EXPECT_EQ(trunk, 0x106010u);
            }
        }
    }
}

TEST_F(TileMapLoad, FailuresNameWhatIsAtFaultAndLeaveNoScratchFiles)
{
    struct Case {
        const char* list;
        const char* message;
        const char* detail;
    };
    const Case cases[] = {
        {"snow.png|yes|x\nmissing.png|no|nonbg", "Failed to load file \"missing.png\".", "Not found inside package."},
        {"snow.png|yes|x\nbroken.png|no|nonbg", "Failed to load file \"broken.png\".", nullptr},
        {"snow.png|yes|x\n", "Failed to load file \"tiles.dat\".", "Line 2 is empty."},
        {"snow.png|yes|x", "Failed to load file \"tiles.dat\".",
         "The list has no obstacle tile type (second field \"no\")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const std::string path = tilesPackage(c.list);
        TileMap map;
        try {
            map.load(random, path);
            FAIL() << "loaded";
        } catch (const FileLoadingFailed& e) {
            EXPECT_STREQ(e.what(), c.message);
            if (c.detail) {
                EXPECT_EQ(e.getDetail(), c.detail);
            }
        }
        expectNoScratchFiles();
        // Zero draws shows that each failure is raised before map generation takes any random
        // number.
        EXPECT_EQ(random.draws, 0);
    }
    TileMap map;
    // A package file that does not exist fails with the same exception type.
    EXPECT_THROW(map.load(random, (folder / "nowhere.pjw").string()), FileLoadingFailed);
    // When the package has images but no tiles.dat, the list itself is reported as not found.
    const std::string noList = writePackage("nolist.pjw", {{"snow.png", snowPng()}});
    try {
        map.load(random, noList);
        FAIL() << "loaded without a list";
    } catch (const FileLoadingFailed& e) {
        EXPECT_STREQ(e.what(), "Failed to load file \"tiles.dat\".");
        EXPECT_EQ(e.getDetail(), "Not found inside package.");
    }
}

}  // namespace
}  // namespace wtrq
