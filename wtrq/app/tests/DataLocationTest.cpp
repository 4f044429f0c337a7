// Finding the game data: WTRQ_DATA wins and must be right; else the program's own places.
#include "app/DataLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "TempFolder.h"
#include "jwe/Exceptions.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder holding "good/data" (a valid root) and "empty" (a folder
// without "data").
class DataLocationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testFolder.emplace();
        folder = testFolder->path;
        fs::create_directories(folder / "good" / "data");
        fs::create_directories(folder / "empty");
    }
    // WTRQ_DATA is unset before the folder it may name is removed, so no later test sees a path to
    // a deleted folder.
    void TearDown() override
    {
        unsetenv("WTRQ_DATA");
        testFolder.reset();
    }
    fs::path folder;
    std::optional<TempFolder> testFolder;
};

TEST_F(DataLocationTest, NamedFolderIsUsedOrRefused)
{
    setenv("WTRQ_DATA", (folder / "good").c_str(), 1);
    EXPECT_EQ(findGameData(), folder / "good");
    // Three refusals: a folder without "data", a path that does not exist, and the "data" folder
    // itself, one level too deep. Each must give the headline and a detail naming that path.
    for (const fs::path& wrong : {folder / "empty", folder / "missing", folder / "good" / "data"}) {
        setenv("WTRQ_DATA", wrong.c_str(), 1);
        try {
            findGameData();
            ADD_FAILURE() << wrong << ": accepted";
        } catch (const JWEException& failure) {
            EXPECT_STREQ(failure.what(), "Failed to find the game data.");
            EXPECT_EQ(failure.getDetail(),
                      "WTRQ_DATA names \"" + wrong.string() + "\", which is not a folder holding \"data\".");
        }
    }
}

// Starting from a folder with no "data" shows that the search does not rest on the working
// directory.
TEST_F(DataLocationTest, WithoutANamedFolderTheSourceTreeIsFoundFromAnywhere)
{
    unsetenv("WTRQ_DATA");
    const fs::path start = fs::current_path();
    fs::current_path(folder / "empty");
    EXPECT_EQ(fs::canonical(findGameData()), fs::canonical(WTRQ_TEST_SOURCE_DATA));
    // After this call, the relative "data" resolves from the new working directory.
    setWorkingDirectory();
    EXPECT_TRUE(fs::exists("data"));
    // The old working directory is restored, so later tests start where they expect.
    fs::current_path(start);
}

}  // namespace
