// The shipped DLL's EnumFile over a folder tree, calling back a stdcall function of ours.
#include "shipped_fixture.h"

#include <filesystem>
#include <fstream>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

// Paths handed to Collect, in call order; SetUp clears them and each table case clears them again
// before its walk.
std::vector<std::string> g_visited;
int g_stopAt = 0;  // the callback returns 7 on this file (1-based); 0: never stops

// Records every path and returns 7 only when the count after the push equals g_stopAt; the stop
// cases expect EnumFile itself to return that 7 and visit nothing more.
int WINAPI Collect(const char* path)
{
    g_visited.push_back(path);
    // With g_stopAt 2 the first call returns 0 and the second 7; with 0 it never matches, since
    // the size is at least 1 after the push.
    return static_cast<int>(g_visited.size()) == g_stopAt ? 7 : 0;
}

class ShippedEnumFile : public ShippedDll {
protected:
    void SetUp() override
    {
        ShippedDll::SetUp();
        g_visited.clear();
        g_stopAt = 0;
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array and root
        // is read back from it.
        char linuxTemplate[] = "/tmp/kirno-shipped-enum-XXXXXX";
        ASSERT_NE(mkdtemp(linuxTemplate), nullptr);
        root = linuxTemplate;
        // Saved so TearDown can restore it whatever a test did to the current directory.
        originalCwd = fs::current_path();
        // Three levels; a directory whose name matches the pattern; files that do not match.
        for (const char* file : {"b.txt", "a.txt", "notes.doc", "sub/c.txt", "sub/deeper/d.txt", "sub/deeper/e.bin",
                                 "list.txt/f.txt", "zed/g.txt"}) {
            fs::path path = root / file;
            fs::create_directories(path.parent_path());
            // The temporary stream writes one byte and closes at the end of the statement, so each
            // file exists before any test runs.
            std::ofstream(path) << "x";
        }
    }
    void TearDown() override
    {
        // The current directory is put back before remove_all deletes the tree.
        fs::current_path(originalCwd);
        fs::remove_all(root);
        ShippedDll::TearDown();
    }
    std::string Win(const std::string& relative = "")
    {
        char buffer[1024];
        fs::path path = relative.empty() ? root : root / relative;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_GT(Win32Test_ToWindowsPath(path.c_str(), buffer, sizeof buffer), 0u);
        return buffer;
    }
    std::string CurrentDirectory()
    {
        // Zero-filled so a failed call reads back as an empty string.
        char buffer[1024] = {};
        GetCurrentDirectoryA(sizeof buffer, buffer);
        return buffer;
    }
    fs::path root;
    fs::path originalCwd;
};

TEST_F(ShippedEnumFile, WalksDepthFirstAndStopsWhereTheCallbackSays)
{
    struct Case {
        const char* name;
        const char* pattern;
        int recurse;
        int stopAt;
        int result;
        std::vector<std::string> visited;  // below the root, with backslashes
    };
    // Expected lists are in name order, not creation order (a.txt before b.txt), and the walk
    // enters list.txt without reporting that directory itself.
    const Case cases[] = {
        {"whole tree",
         "*.txt",
         1,
         0,
         0,
         {"a.txt", "b.txt", "list.txt\\f.txt", "sub\\c.txt", "sub\\deeper\\d.txt", "zed\\g.txt"}},
        {"one level; a matching directory is not a file", "*.txt", 0, 0, 0, {"a.txt", "b.txt"}},
        {"every entry", "*.*", 0, 0, 0, {"a.txt", "b.txt", "notes.doc"}},
        {"stopped on the second", "*.txt", 1, 2, 7, {"a.txt", "b.txt"}},
        {"stopped deep down",
         "*.txt",
         1,
         5,
         7,
         {"a.txt", "b.txt", "list.txt\\f.txt", "sub\\c.txt", "sub\\deeper\\d.txt"}},
        {"nothing matches", "*.xyz", 1, 0, 0, {}},
    };
    const std::string before = CurrentDirectory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_visited.clear();
        g_stopAt = c.stopAt;
        EXPECT_EQ(kirno.EnumFile(Win().c_str(), c.pattern, c.recurse, Collect), c.result);
        std::vector<std::string> expected;
        // Each expected entry is a full Windows path: the root, a backslash, then the relative
        // part.
        for (const std::string& relative : c.visited) expected.push_back(Win() + "\\" + relative);
        EXPECT_EQ(g_visited, expected);
        EXPECT_EQ(CurrentDirectory(), before) << "the current directory was not restored";
    }
}

TEST_F(ShippedEnumFile, MissingDirectoryVisitsNothing)
{
    const std::string before = CurrentDirectory();
    EXPECT_EQ(kirno.EnumFile((Win() + "\\missing").c_str(), "*.*", 1, Collect), 0);
    EXPECT_TRUE(g_visited.empty());
    EXPECT_EQ(CurrentDirectory(), before);
}

TEST_F(ShippedEnumFile, DriveRootHasNoDoubledBackslash)
{
    ASSERT_TRUE(SetCurrentDirectoryA(Win().c_str()));
    // Stops on the first file, so one plain file in the root is enough.
    g_stopAt = 1;
    // Z:\ is the Linux root: the first file found there is reported as Z:\name.
    const int result = kirno.EnumFile("Z:\\", "*.*", 0, Collect);
    if (g_visited.empty()) GTEST_SKIP() << "no plain file in the root directory";
    EXPECT_EQ(result, 7);
    EXPECT_EQ(g_visited.front().rfind("Z:\\", 0), 0u) << g_visited.front();
    // A doubled backslash would come from joining "Z:\" with another separator.
    EXPECT_EQ(g_visited.front().find("\\\\"), std::string::npos) << g_visited.front();
}

}  // namespace
