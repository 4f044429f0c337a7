// Loading the play screen's sounds and top bar: what a broken package reports.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "fsound_pull.h"
#include "game/SampleSounds.h"
#include "jwe/Exceptions.h"
#include "jwe/Package.h"
#include "jwe/SoundMute.h"
#include "TempFolder.h"
#include "pjw/PackageWriter.h"
#include "support/GameFixture.h"

namespace wtrq::test {
namespace {

namespace fs = std::filesystem;

// Extracts one member into the scratch file and reads it back whole as bytes; each call overwrites
// the same scratch file.
std::vector<uint8_t> memberOf(const fs::path& package, const std::string& name, const fs::path& scratch)
{
    Package source(package.string());
    source.extractTo(name, scratch.string());
    source.close();
    std::ifstream in(scratch, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SoundLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testFolder.path;
        // The real sound bytes are kept so that each test can build its own package with one
        // member changed or left out.
        const fs::path real = fs::path(WTRQ_GAME_TEST_DATA) / "data" / "sounds.pjw";
        for (const char* name : {"pop.wav", "build.wav", "walk.wav"})
            members.push_back({name, memberOf(real, name, folder / "member.tmp")});
    }
    std::string write(const std::vector<pjw::PackageMember>& contents)
    {
        const std::string path = (folder / "sounds.pjw").string();
        // Every call writes over the same sounds.pjw in the test's temporary folder.
        pjw::writePackage(path, contents, 31);
        return path;
    }
    TempFolder testFolder;
    fs::path folder;
    std::vector<pjw::PackageMember> members;
};

TEST_F(SoundLoading, AllThreeLoadFromTheGamesPackage)
{
    SampleSounds sounds(write(members));
    EXPECT_NO_THROW(sounds.load());
    EXPECT_NO_THROW(sounds.play(GameSound::Walk));
}

TEST_F(SoundLoading, WithTheSoundSwitchedOffNothingIsHeard)
{
    ASSERT_EQ(FSOUNDX_InitPulled(32), 1);
    SampleSounds sounds(write(members));
    sounds.load();
    auto peakAfter = [](GameSound sound, SampleSounds& player) {
        player.play(sound);
        // The buffer holds two interleaved int16 channels for the 4410 frames rendered; the peak
        // is the largest absolute sample.
        std::vector<int16_t> mixed(2 * 4410);
        FSOUNDX_Render(mixed.data(), 4410);
        int peak = 0;
        for (int16_t value : mixed) peak = std::max(peak, std::abs(static_cast<int>(value)));
        return peak;
    };
    // Mute is set before play, so each sound is started while muted and must mix to silence.
    soundMute().set(true);
    for (GameSound sound : {GameSound::Pop, GameSound::Build, GameSound::Walk})
        EXPECT_EQ(peakAfter(sound, sounds), 0) << static_cast<int>(sound);
    soundMute().set(false);
    EXPECT_GT(peakAfter(GameSound::Pop, sounds), 100) << "the same sound is heard with the sound on";
    sounds.release();
    // The sounds are released before the sound system is closed.
    FSOUND_Close();
}

TEST_F(SoundLoading, ASoundThatDoesNotDecodeIsReported)
{
    // The second member, build.wav, is replaced by bytes that do not decode. This gives a general
    // runtime_error that names no file, unlike a missing member.
    members[1].data = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'};
    SampleSounds sounds(write(members));
    try {
        sounds.load();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Failed to load sounds!");
    }
}

TEST_F(SoundLoading, AMissingMemberIsNamed)
{
    // Removes walk.wav, the last of the three members.
    members.pop_back();
    SampleSounds sounds(write(members));
    try {
        sounds.load();
        FAIL() << "no error";
    } catch (const JWEException& error) {
        EXPECT_STREQ(error.what(), "Failed to load file \"walk.wav\".");
    }
}

class TopBarLoading : public SdlFixture {};

TEST_F(TopBarLoading, APictureThatDoesNotDecodeIsNamed)
{
    const TempFolder testFolder;
    const fs::path folder = testFolder.path;
    const fs::path start = fs::current_path();
    const fs::path real = fs::path(WTRQ_GAME_TEST_DATA) / "data";
    fs::create_directories(folder / "data");
    fs::copy_file(real / "tiles.pjw", folder / "data" / "tiles.pjw");
    // The tiles are copied unchanged. The gui package is rebuilt with the real topbar.png and an
    // undecodable topbar_down.png.
    pjw::writePackage((folder / "data" / "gui.pjw").string(),
                      {{"topbar.png", memberOf(real / "gui.pjw", "topbar.png", folder / "member.tmp")},
                       {"topbar_down.png", {'b', 'r', 'o', 'k', 'e', 'n'}}},
                      5);
    // loadResources reads from data/ under the current folder. The folder is restored at the end;
    // the failure macros used here do not return early.
    fs::current_path(folder);
    ManualClock clock;
    SeededRandom random{1};
    RecordingSounds sounds;
    NoPacer pacer;
    GameSeams seams;
    seams.clock = &clock;
    seams.random = &random;
    seams.sounds = &sounds;
    GameScreen game(pacer, GameOptions{}, seams);
    try {
        game.loadResources();
        ADD_FAILURE() << "no error";
    } catch (const JWEException& error) {
        EXPECT_STREQ(error.what(), "Failed to load file \"topbar_down.png\".");
    }
    // The failure on the picture stops loading before any sound is loaded.
    EXPECT_FALSE(sounds.loaded);
    fs::current_path(start);
}

}  // namespace
}  // namespace wtrq::test
