// Finding the data folder among candidates, and the executable's own folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "paths/DataFolder.h"
#include "paths/ExecutableFolder.h"

namespace fs = std::filesystem;

// Each test gets its own folder tree under the system's temporary folder, and the tree is removed
// again afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps two runs of the test program at the same time from
        // sharing, or removing, each other's tree.
        root = fs::temp_directory_path() / ("datafolder_" + std::to_string(::getpid()));
        fs::create_directories(root / "without");
        fs::create_directories(root / "with" / "data");
        fs::create_directories(root / "second" / "data");
        // A plain file, so that a candidate which exists but is not a folder is among the cases.
        std::ofstream(root / "file-not-folder");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(DataFolderTest, TakesTheFirstCandidateHoldingTheMarker)
{
    // The candidates in order are an empty path, a missing one, a folder without the marker, a
    // file, and then two folders with it; "with" is expected, so the first match wins and "second"
    // is never reached.
    const auto found = FindDataFolder(
        {"", root / "missing", root / "without", root / "file-not-folder", root / "with", root / "second"}, "data");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, root / "with");
}

TEST_F(DataFolderTest, NothingFoundWhenNoCandidateHasTheMarker)
{
    EXPECT_FALSE(FindDataFolder({root / "without", root / "missing"}, "data").has_value());
    // An empty list of candidates finds nothing too.
    EXPECT_FALSE(FindDataFolder({}, "data").has_value());
}

TEST(ExecutableFolder, IsTheFolderOfThisTestProgram)
{
    const fs::path folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // The test program's own file is expected in the folder, so the result must be the folder and
    // not the program's path.
    EXPECT_TRUE(fs::exists(folder / "platform_paths_tests"));
}
