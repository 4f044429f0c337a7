// The sound choice in wtrq.conf: read as yes or no, written back without touching anything
// else in the file, and a folder that cannot be written is reported, not fatal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

#include "wtrq/scoreclient/MuteSetting.h"
#include "wtrq/scoreclient/ScoreSettings.h"

namespace wtrq {
namespace {

TEST(MuteSetting, ReadAsYesOrNo)
{
    // warned means at least one warning was given. A rejected value expects mute to be false, the
    // default of a fresh ScoreSettings.
    const struct {
        const char* line;
        bool mute;
        bool warned;
    } cases[] = {
        {"mute = yes\n", true, false},
        {"mute=no\n", false, false},
        {"  mute\t=  yes \r\n", true, false},
        {"mute = YES\n", false, true},
        {"mute = 1\n", false, true},
        {"# mute = yes\n", false, false},
        {"mute = no\nmute = yes\n", true, false},
    };
    for (const auto& c : cases) {
        std::istringstream file(c.line);
        ScoreSettings settings;
        std::vector<std::string> warnings;
        readScoreSettings(file, "wtrq.conf", settings, warnings);
        EXPECT_EQ(settings.mute, c.mute) << c.line;
        EXPECT_EQ(!warnings.empty(), c.warned) << c.line;
    }
}

TEST(MuteSetting, OnlyTheMuteLineChanges)
{
    // Cases for withMuteLine: a mute line is appended when there is none, adding a line feed if
    // the text lacks one. The first mute line is rewritten in place with its own ending (CRLF
    // kept, no line feed added at end of text). Later mute lines are dropped, and commented lines,
    // lookalike keys and broken lines stay as they are.
    const struct {
        const char* before;
        bool mute;
        const char* after;
    } cases[] = {
        {"", true, "mute = yes\n"},
        {"score_page = x\n", true, "score_page = x\nmute = yes\n"},
        {"score_page = x", false, "score_page = x\nmute = no\n"},
        {"# my server\nmute = yes\n\nscore_server = a:1\n", false, "# my server\nmute = no\n\nscore_server = a:1\n"},
        {"# mute = yes is what I like\nmute=no", true, "# mute = yes is what I like\nmute = yes"},
        {"a = 1\r\nmute = no\r\nb = 2\r\n", true, "a = 1\r\nmute = yes\r\nb = 2\r\n"},
        {"mute = no\nx = 1\n  mute = no\n", true, "mute = yes\nx = 1\n"},
        {"muted = no\nmute_music = no\n", true, "muted = no\nmute_music = no\nmute = yes\n"},
        {"this line is broken\nmute = maybe\n", false, "this line is broken\nmute = no\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withMuteLine(c.before, c.mute), c.after) << c.before;
    }
}

class MuteFile : public ::testing::Test {
protected:
    // A random suffix gives each test its own folder. XDG_CONFIG_HOME points inside it, so the
    // user's real settings are never read or written, and config/wtrq is not created here.
    MuteFile()
    {
        folder = std::filesystem::temp_directory_path() / ("wtrq-mute-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        variables["XDG_CONFIG_HOME"] = (folder / "config").string();
    }
    ~MuteFile() override
    {
        // Full rights are restored before remove_all, because one test makes config/wtrq
        // read-only. The error_code form is used there since that path may be missing or a plain
        // file.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        std::error_code ignored;
        std::filesystem::permissions(folder / "config" / "wtrq", std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder);
    }
    EnvironmentLookup environment()
    {
        // Looks up variables at each call, so clearing variables later changes what following
        // lookups see. The lambda holds this and must not outlive the fixture.
        return [this](const char* name) -> std::optional<std::string> {
            auto found = variables.find(name);
            if (found == variables.end()) return std::nullopt;
            return found->second;
        };
    }
    std::string fileText()
    {
        // Binary mode keeps '\r' bytes as they are for exact comparison. A missing file yields an
        // empty string.
        std::ifstream in(folder / "config" / "wtrq" / "wtrq.conf", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder;
    std::map<std::string, std::string> variables;
};

TEST_F(MuteFile, RoundTripMakesTheFolderAndKeepsTheOtherLines)
{
    std::string problem;
    // The first store must create config/wtrq itself, since the fixture leaves it absent.
    ASSERT_TRUE(storeMuteSetting(environment(), true, problem)) << problem;
    std::vector<std::string> warnings;
    EXPECT_TRUE(loadScoreSettings(environment(), warnings).mute);

    // The temporary stream is flushed and closed at the end of this statement, before the next
    // store reads the file.
    std::ofstream(folder / "config" / "wtrq" / "wtrq.conf", std::ios::app)
        << "# the club's server\nscore_server = club.example:9000\n";
    ASSERT_TRUE(storeMuteSetting(environment(), false, problem)) << problem;
    // The mute line is rewritten where it stands and the appended lines are kept. No leftover
    // wtrq.conf.new may remain.
    EXPECT_EQ(fileText(), "mute = no\n# the club's server\nscore_server = club.example:9000\n");
    const ScoreSettings settings = loadScoreSettings(environment(), warnings);
    EXPECT_FALSE(settings.mute);
    EXPECT_EQ(settings.server, (ScoreServerAddress{"club.example", 9000}));
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "config" / "wtrq" / "wtrq.conf.new"));
}

TEST_F(MuteFile, NoFolderOrNoHomeIsReportedNotFatal)
{
    // A plain file where the folder should be: no one, not even the superuser, writes there.
    std::filesystem::create_directories(folder / "config");
    // A file stands where the config folder should be, so the store must fail, name wtrq.conf in
    // its problem text, and leave that file as it was.
    std::ofstream(folder / "config" / "wtrq") << "not a folder\n";
    std::string problem;
    EXPECT_FALSE(storeMuteSetting(environment(), true, problem));
    EXPECT_NE(problem.find("wtrq.conf"), std::string::npos) << problem;
    std::ifstream blocker(folder / "config" / "wtrq");
    std::string kept;
    std::getline(blocker, kept);
    EXPECT_EQ(kept, "not a folder");

    // With no variables at all, neither XDG_CONFIG_HOME nor HOME is found, and the problem text
    // must mention HOME.
    variables.clear();
    problem.clear();
    EXPECT_FALSE(storeMuteSetting(environment(), true, problem));
    EXPECT_NE(problem.find("HOME"), std::string::npos) << problem;
}

TEST_F(MuteFile, AFolderThatCannotBeWrittenIsReportedAndTheFileKept)
{
    // Skipped as root, because permission bits do not bind the superuser.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    std::filesystem::create_directories(folder / "config" / "wtrq");
    std::ofstream(folder / "config" / "wtrq" / "wtrq.conf") << "score_page = mine\n";
    // Read and search but no write: the store may read the file but can create nothing in the
    // folder, and the old text must remain.
    std::filesystem::permissions(folder / "config" / "wtrq",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string problem;
    EXPECT_FALSE(storeMuteSetting(environment(), true, problem));
    EXPECT_NE(problem.find("wtrq.conf"), std::string::npos) << problem;
    EXPECT_EQ(fileText(), "score_page = mine\n");
}

}  // namespace
}  // namespace wtrq
