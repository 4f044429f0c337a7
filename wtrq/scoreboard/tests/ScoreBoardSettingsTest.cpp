// A board made without settings of its own reads them when it is made: the server it asks and
// the page it names come from wtrq.conf, and WTRQ_SCORE_SERVER / WTRQ_SCORE_PAGE win over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "LoopbackServer.h"
#include "scoreboard/ScoreBoard.h"

using namespace boardtest;

namespace {

// Sets or unsets a variable for one test and puts back what was there.
class ScopedVariable {
public:
    // The old value is read before anything is set; when getenv finds nothing, before stays empty
    // and the destructor unsets the variable again.
    ScopedVariable(const char* name, std::optional<std::string> value) : name(name)
    {
        if (const char* old = std::getenv(name)) {
            before = old;
        }
        set(value);
    }
    // Objects declared later in a scope are destroyed first, so variables set one over another
    // come back in reverse order.
    ~ScopedVariable() { set(before); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Overwrites any value already there; an empty optional removes the variable instead of
    // setting it to an empty string.
    void set(const std::optional<std::string>& value)
    {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // The pointer is kept as given, not copied, so the caller's name must outlive the object;
    // every use here passes a literal.
    const char* name;
    std::optional<std::string> before;
};

struct SettingsCase {
    const char* name;
    bool fileNamesServer;         // the file points at the first server, or says nothing of one
    std::string pageLine;         // a score_page line, or nothing
    bool environmentNamesServer;  // WTRQ_SCORE_SERVER points at the second server
    // Empty leaves WTRQ_SCORE_PAGE unset, so the page comes from the file or the default.
    std::optional<std::string> environmentPage;
    int askedServer;  // 1 or 2: which server the board's YES reaches
    // The page address the board must draw under "To see all scores, visit:".
    std::string shownPage;
};

// Each case writes the file, sets the environment, and expects one server asked. In the third case
// the file names the first server and has no page line, while WTRQ_SCORE_PAGE is set: the first
// server is asked and the environment's page is shown.
const std::vector<SettingsCase> settingsCases = {
    {"the file alone", true, "score_page = http://file.test/top", false, std::nullopt, 1, "http://file.test/top"},
    {"the environment over the file", true, "score_page = http://file.test/top", true, "http://env.test/all", 2,
     "http://env.test/all"},
    {"the page from the environment, the server from the file", true, "", false, "http://env.test/all", 1,
     "http://env.test/all"},
    {"the server from the environment, the page from the file", false, "score_page = http://file.test/top", true,
     std::nullopt, 2, "http://file.test/top"},
};

class ScoreBoardSettings : public BoardFixture {};

TEST_F(ScoreBoardSettings, ServerAndPageComeFromTheFileAndTheEnvironment)
{
    const std::filesystem::path config = folder / "config";
    std::filesystem::create_directories(config / "wtrq");
    // Points the settings path at the test folder, so the board reads config/wtrq/wtrq.conf there.
    const ScopedVariable configHome("XDG_CONFIG_HOME", config.string());
    for (const SettingsCase& c : settingsCases) {
        // Fresh servers for every case; each accepts one connection and answers "!", an empty
        // reply, so the board shows no rows.
        LoopbackServer first(ServerManner::Answer, "!");
        LoopbackServer second(ServerManner::Answer, "!");
        {
            // The block closes the stream, so the file is complete before the board is made below;
            // the default open mode truncates the previous case's file.
            std::ofstream file(config / "wtrq" / "wtrq.conf");
            if (c.fileNamesServer) {
                file << "score_server = 127.0.0.1:" << first.port() << "\n";
            }
            // An empty pageLine writes a blank line, which the reader skips.
            file << c.pageLine << "\n";
        }
        // Declared inside the loop, so each case's variables are put back at the end of its
        // iteration.
        const ScopedVariable server("WTRQ_SCORE_SERVER",
                                    c.environmentNamesServer
                                        ? std::optional<std::string>("127.0.0.1:" + std::to_string(second.port()))
                                        : std::nullopt);
        const ScopedVariable shownPage("WTRQ_SCORE_PAGE", c.environmentPage);

        bool reached = false;
        // The first pass queues two Return presses, which the case expects to make the board ask a
        // server. Later passes compare the screen with a frame showing only the board's fixed
        // lines and the expected page.
        ScriptedPacer pacer([&](int pass) {
            if (pass == 1) {
                pushKeys({{SDLK_RETURN}, {SDLK_RETURN}});
            } else if (!reached && captureScreen() == frameWith(boardLines(c.shownPage, {}))) {
                // reached keeps Escape from being queued more than once.
                reached = true;
                pushKeys({{SDLK_ESCAPE}});
            }
        });
        // Made only after the file and variables are in place, because the board reads its
        // settings when it is made.
        wtrq::ScoreBoard board(pacer);
        EXPECT_TRUE(board.showScoreBoard(1273)) << c.name;
        // Leftover key events would otherwise reach the next case's board.
        drainEvents();
        EXPECT_TRUE(reached) << c.name << ": the empty results with the page never appeared";
        EXPECT_EQ(first.connections(), c.askedServer == 1 ? 1 : 0) << c.name;
        EXPECT_EQ(second.connections(), c.askedServer == 2 ? 1 : 0) << c.name;
    }
}

TEST_F(ScoreBoardSettings, AnUnusableLineIsReportedAndTheRestStillApplies)
{
    const std::filesystem::path config = folder / "config";
    std::filesystem::create_directories(config / "wtrq");
    std::ofstream(config / "wtrq" / "wtrq.conf") << "score_server = 127.0.0.1:99999\nscore_page = http://file.test/\n";
    const ScopedVariable configHome("XDG_CONFIG_HOME", config.string());
    // Unset, so nothing in the environment running the test can override the file.
    const ScopedVariable server("WTRQ_SCORE_SERVER", std::nullopt);
    const ScopedVariable shownPage("WTRQ_SCORE_PAGE", std::nullopt);

    ::testing::internal::CaptureStderr();
    const wtrq::ScoreSettings settings = wtrq::scoreSettingsAtStartUp();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("wtrq.conf:1: "), std::string::npos) << said;
    EXPECT_NE(said.find("127.0.0.1:99999"), std::string::npos) << said;
    EXPECT_EQ(settings.server, wtrq::defaultScoreServer);
    EXPECT_EQ(settings.page, "http://file.test/");
}

}  // namespace
