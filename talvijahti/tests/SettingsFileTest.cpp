// The settings file: where it lives, reading good, missing and broken files, and writing without losing lines.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/CSettingsFile.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, named by process id and test name, so runs at the same time do
// not clash. The settings file sits in a subfolder that is not created up front.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("talvijahti_settings_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // The talvijahti subfolder exists only once Write, Save or the test itself makes it, so
        // Load and Save also face a missing folder.
        path = folder / "talvijahti" / "talvijahti.conf";
    }
    void TearDown() override
    {
        // Owner permissions are added to the top folder before remove_all deletes everything under
        // it.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    void Write(const std::string& text)
    {
        fs::create_directories(path.parent_path());
        // Binary mode writes "\r\n" and other bytes exactly as given.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Read()
    {
        // Binary mode returns exactly the bytes Save wrote, with no line-end translation.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    fs::path path;
};

TEST_F(SettingsFileTest, ReadsMuteAndReportsWhatItCannotRead)
{
    const struct {
        const char* text;
        bool mute;
        const char* warning;  // a part of the warning, or "" for none
    } cases[] = {
        {"mute = yes\n", true, ""},
        {"mute = no\n", false, ""},
        {"mute=yes", true, ""},                  // no spaces, no final line end
        {"  mute   =   yes  \r\n", true, ""},    // Windows line ends, blanks
        {"# sound\n\nmute = yes\n", true, ""},   // comments and empty lines
        {"volume = 7\nmute = yes\n", true, ""},  // another version's setting
        {"mute = yes\nmute = no\n", false, ""},  // the last one counts
        {"mute = maybe\n", false, ":1: mute is \"yes\" or \"no\", not \"maybe\""},
        {"mute = YES\n", false, "not \"YES\""},
        {"mute = yes\nmute = \n", true, ":2:"},  // a broken line keeps what was read
        {"mute yes\n", false, ":1: expected \"name = value\""},
        {"mute = yes\n\xff\xfe garbage\n", true, ":2:"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        Write(c.text);
        std::ostringstream warnings;
        const SSettings settings = CSettingsFile(path).Load(warnings);
        EXPECT_EQ(settings.mute, c.mute) << c.text;
        // An empty warning pattern means no warning is allowed at all.
        if (*c.warning == '\0') {
            EXPECT_EQ(warnings.str(), "") << c.text;
        } else {
            EXPECT_NE(warnings.str().find(c.warning), std::string::npos) << c.text << " gave: " << warnings.str();
            EXPECT_NE(warnings.str().find(path.string()), std::string::npos) << "the warning names the file";
        }
    }
}

TEST_F(SettingsFileTest, AMissingFileOrNoPathGivesTheDefaultsQuietly)
{
    std::ostringstream warnings;
    // A missing file, and a CSettingsFile with no path, both give the defaults without a warning.
    EXPECT_FALSE(CSettingsFile(path).Load(warnings).mute);
    EXPECT_FALSE(CSettingsFile().Load(warnings).mute);
    EXPECT_EQ(warnings.str(), "");
    // Without a path, Save has nowhere to write and returns false.
    EXPECT_FALSE(CSettingsFile().Save(SSettings{true}, warnings)) << "nowhere to keep it";
}

TEST_F(SettingsFileTest, AFolderWhereTheFileShouldBeIsReportedAndGivesTheDefaults)
{
    // A folder where the file should be makes Load fall back to the defaults and Save fail, and
    // the warnings name that path.
    fs::create_directories(path);
    std::ostringstream warnings;
    EXPECT_FALSE(CSettingsFile(path).Load(warnings).mute);
    EXPECT_FALSE(CSettingsFile(path).Save(SSettings{true}, warnings));
    EXPECT_NE(warnings.str().find(path.string()), std::string::npos) << warnings.str();
}

TEST_F(SettingsFileTest, SavingMakesTheFolderAndRoundTrips)
{
    std::ostringstream warnings;
    // Save creates the missing talvijahti folder and writes exactly one line.
    ASSERT_TRUE(CSettingsFile(path).Save(SSettings{true}, warnings)) << warnings.str();
    EXPECT_EQ(Read(), "mute = yes\n");
    EXPECT_TRUE(CSettingsFile(path).Load(warnings).mute);
    ASSERT_TRUE(CSettingsFile(path).Save(SSettings{false}, warnings));
    EXPECT_FALSE(CSettingsFile(path).Load(warnings).mute);
    EXPECT_EQ(warnings.str(), "");
    // Nothing is left beside the file.
    int entries = 0;
    // Only the settings file may remain in the folder after two saves.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(path.parent_path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(SettingsFileTest, SavingKeepsEveryOtherLineAndMendsABrokenMuteLine)
{
    // The comment, the other setting, the blank line and the unreadable line all stay. The first
    // mute line is rewritten as yes and the later mute line is dropped.
    Write("# my settings\nvolume = 7\nmute = maybe\n\nmute = no\nwho knows\n");
    std::ostringstream warnings;
    ASSERT_TRUE(CSettingsFile(path).Save(SSettings{true}, warnings));
    EXPECT_EQ(Read(), "# my settings\nvolume = 7\nmute = yes\n\nwho knows\n");
}

TEST_F(SettingsFileTest, AReadOnlyFolderIsReportedAndTheOldFileStays)
{
    // Root ignores the folder's permission bits, so the failure could not happen.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    Write("mute = no\n");
    // Read and execute without write let the old file be read but nothing be created or replaced
    // in the folder.
    fs::permissions(path.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    std::ostringstream warnings;
    EXPECT_FALSE(CSettingsFile(path).Save(SSettings{true}, warnings));
    // Write permission is restored before the checks so that Read and TearDown can work in the
    // folder.
    fs::permissions(path.parent_path(), fs::perms::owner_all);
    EXPECT_NE(warnings.str().find("cannot write the settings file " + path.string()), std::string::npos)
        << warnings.str();
    EXPECT_EQ(Read(), "mute = no\n");
}

TEST_F(SettingsFileTest, TheFileLivesUnderTheUsersConfigFolder)
{
    // The current values are kept so both variables can be put back as they were after the cases.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> config = saved("XDG_CONFIG_HOME");
    const std::optional<std::string> home = saved("HOME");
    const auto set = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    const struct {
        const char* config;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/config", "/home/anna", "/x/config/talvijahti/talvijahti.conf"},
        {nullptr, "/home/anna", "/home/anna/.config/talvijahti/talvijahti.conf"},
        {"", "/home/anna", "/home/anna/.config/talvijahti/talvijahti.conf"},
        {"relative/config", "/home/anna", "/home/anna/.config/talvijahti/talvijahti.conf"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"/x/config", nullptr, "/x/config/talvijahti/talvijahti.conf"},
    };
    for (const auto& c : cases) {
        set("XDG_CONFIG_HOME", c.config);
        set("HOME", c.home);
        // The cases set the variables in turn, and the path is compared as a string; an empty
        // string means no path.
        EXPECT_EQ(CSettingsFile::DefaultPath().string(), c.expected)
            << (c.config ? c.config : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
    set("XDG_CONFIG_HOME", config ? config->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
