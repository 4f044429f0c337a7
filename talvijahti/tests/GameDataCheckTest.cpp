// The start-up data check: every missing or unreadable picture, sound and level is named.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestSounds.h"
#include "app/GameDataCheck.h"
#include "fsound.h"

namespace fs = std::filesystem;

namespace {

// Copies the byte vector from soundtest into a std::string so it can sit in the case table beside
// plain text and be written by Replace as it is; building it from an iterator range keeps any zero
// bytes that a C string would cut off.
std::string HugeFlac()
{
    const std::vector<uint8_t> bytes = soundtest::HugeDeclaredFlacBytes();
    return std::string(bytes.begin(), bytes.end());
}

// A data folder whose files are links to the real game data, one by one, so that a test can
// take any of them away or replace it.
class GameDataCheckTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test's name, so each test, and each concurrent
    // run, gets a folder of its own; remove_all clears whatever an earlier run left there.
    void SetUp() override
    {
        previous = fs::current_path();
        folder = fs::temp_directory_path() / ("talvijahti_datacheck_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        for (const char* sub : {"data", "sfx", "levels"}) {
            fs::create_directories(folder / sub);
            // Every file is linked one by one rather than the whole folder, so removing or
            // replacing a single link never touches the real game data.
            for (const fs::directory_entry& file : fs::directory_iterator(fs::path(TALVIJAHTI_TEST_DATA) / sub)) {
                fs::create_symlink(file.path(), folder / sub / file.path().filename());
            }
        }
        // FindGameDataProblems works with relative paths such as "data/puu.png", so they must
        // resolve inside the test folder.
        fs::current_path(folder);
    }
    void TearDown() override
    {
        // The old working directory is restored before the folder is removed, so the process is
        // not left standing in a deleted directory.
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    void Replace(const std::string& path, const std::string& contents)
    {
        // The link is removed first because writing through the symlink would overwrite the real
        // game file it points to.
        fs::remove(path);
        std::ofstream(path, std::ios::binary) << contents;
    }

    fs::path previous;
    fs::path folder;
};

TEST_F(GameDataCheckTest, TheGamesOwnDataPasses)
{
    // The counts pin the full lists, so a file dropped from the check would show up here, not only
    // in the problem list.
    EXPECT_EQ(FindGameDataProblems(), std::vector<std::string>{});
    EXPECT_EQ(GameDataFiles().pictures.size(), 13u);
    EXPECT_EQ(GameDataFiles().sounds.size(), 4u);
    EXPECT_EQ(GameDataFiles().levels.size(), 10u);
}

TEST_F(GameDataCheckTest, NamesEachMissingOrUnreadableFile)
{
    enum Change { missingFile, replacedContents, folderInstead };
    struct Case {
        const char* path;
        Change change;
        std::string contents;  // for replacedContents
        const char* problem;
    };
    const Case cases[] = {
        {"data/puu.png", missingFile, "", "data/puu.png: missing"},
        {"data/font.png", replacedContents, "not a picture", "data/font.png: cannot be read as a picture"},
        {"data/lumi.png", folderInstead, "", "data/lumi.png: is a folder, not a file"},
        {"sfx/Ice slow.wav", missingFile, "", "sfx/Ice slow.wav: missing"},
        {"sfx/ouch.wav", replacedContents, "RIFF....WAVEjunk", "sfx/ouch.wav: cannot be read as a sound"},
        // FLAC inside, named .wav, with a declared length no memory could hold.
        {"sfx/Button 2.wav", replacedContents, HugeFlac(), "sfx/Button 2.wav: cannot be read as a sound"},
        {"sfx/wind.wav", folderInstead, "", "sfx/wind.wav: is a folder, not a file"},
        {"levels/level4.lev", missingFile, "", "levels/level4.lev: missing"},
        {"levels/level10.lev", replacedContents, "short", "levels/level10.lev: file is 5 bytes"},
        {"levels/level7.lev", folderInstead, "", "levels/level7.lev: is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The link target is saved before the change so the link can be put back, which leaves
        // every case with only its own broken file and explains why exactly one problem is
        // expected.
        const fs::path saved = fs::read_symlink(c.path);
        if (c.change == replacedContents) {
            Replace(c.path, c.contents);
        } else {
            fs::remove(c.path);
            if (c.change == folderInstead) {
                fs::create_directory(c.path);
            }
        }
        const std::vector<std::string> problems = FindGameDataProblems();
        ASSERT_EQ(problems.size(), 1u);
        // rfind with position 0 is a prefix test, so the message may carry more detail after the
        // expected words.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        fs::remove(c.path);
        fs::create_symlink(saved, c.path);
    }
}

TEST_F(GameDataCheckTest, ListsEveryProblemAtOnce)
{
    // Removing the whole sfx folder makes all four sounds missing; with one picture gone that
    // makes five problems. Only the picture's position is fixed; the sounds are looked up in any
    // order.
    fs::remove_all("sfx");
    fs::remove("data/pallo.png");
    const std::vector<std::string> problems = FindGameDataProblems();
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0], "data/pallo.png: missing");
    for (const char* sound : {"sfx/wind.wav", "sfx/Ice slow.wav", "sfx/ouch.wav", "sfx/Button 2.wav"}) {
        EXPECT_NE(std::find(problems.begin(), problems.end(), std::string(sound) + ": missing"), problems.end())
            << sound;
    }
}

}  // namespace
