// The server over a real loopback socket: what each request gets back and what it stores.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "SqliteScoreStore.h"
#include "TestServer.h"

namespace scores {
namespace {

using testing::talk;
using testing::TempFolder;
using testing::TestServer;

// Two scores stored before each case: anna 1200 and "joe b" 950.
std::unique_ptr<SqliteScoreStore> seededStore(const TempFolder& folder)
{
    // The two rows are committed before any server starts, so every case begins with exactly two
    // stored rows. ProtocolCase::rows is counted from that.
    auto store = std::make_unique<SqliteScoreStore>((folder.path() / "scores.db").string());
    store->addAll({{"anna", 1200}, {"joe b", 950}});
    return store;
}

std::int64_t storedRows(const TempFolder& folder)
{
    // Opens a fresh store on the same file, so it reads what the server committed. The test calls
    // it only after the server's scope has closed.
    return SqliteScoreStore((folder.path() / "scores.db").string()).count();
}

std::string body(const std::string& reply)
{
    // The body begins after the first blank line. A reply with no header end, such as the game's
    // bare line, gives an empty body.
    auto end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

// Records are name|score joined by '&', with a space in a name sent as '+'. Every game-line case
// below compares its reply whole against text in this form.
const std::string seededList = "anna|1200&joe+b|950!";
// What a refused or failed submission gets: the list without the "!" that would say "stored".
const std::string unstoredList = "anna|1200&joe+b|950";

// With a two-row seed, rows is 3 when the case's submission is stored and 2 when it is refused or
// never reaches the store.
struct ProtocolCase {
    const char* name;
    std::string request;
    std::string startsWith;  // HTTP: the reply's beginning; the game's line: the whole reply ("" = closed)
    std::string bodyHas;     // for HTTP replies, a text the body must contain
    std::int64_t rows;       // rows stored afterwards
};

// Game-line replies show the new score ranked among the seed: neo+x at 1273 heads the list, and
// unnamed at 0 ends it. Without fetch, a stored line gets only "!" and a refused one gets nothing.
const ProtocolCase protocolCases[] = {
    {"game line stores and answers the list",
     "GET /teamweb/wtrq/save.php?name=neo+x&score=1273&checksum=399722&fetch=1\n", "neo+x|1273&anna|1200&joe+b|950!",
     "", 3},
    {"game line with CR LF", "GET /teamweb/wtrq/save.php?name=unnamed&score=0&checksum=0&fetch=1\r\n",
     "anna|1200&joe+b|950&unnamed|0!", "", 3},
    {"without fetch the list is left out", "GET /teamweb/wtrq/save.php?name=a&score=1&checksum=314\n", "!", "", 3},
    {"wrong check value: list without its end, nothing stored",
     "GET /teamweb/wtrq/save.php?name=a&score=1273&checksum=1&fetch=1\n", unstoredList, "", 2},
    {"negative score refused", "GET /teamweb/wtrq/save.php?name=a&score=-5&checksum=-1570&fetch=1\n", unstoredList, "",
     2},
    {"implausible score refused", "GET /teamweb/wtrq/save.php?name=a&score=2000000000&checksum=-1619149312&fetch=1\n",
     unstoredList, "", 2},
    {"name of 16 refused", "GET /teamweb/wtrq/save.php?name=abcdefghijklmnop&score=1&checksum=314&fetch=1\n",
     unstoredList, "", 2},
    {"markup in a name refused", "GET /teamweb/wtrq/save.php?name=%3Cb%3E&score=1&checksum=314&fetch=1\n", unstoredList,
     "", 2},
    {"empty name refused", "GET /teamweb/wtrq/save.php?name=&score=1&checksum=314&fetch=1\n", unstoredList, "", 2},
    {"missing check value refused", "GET /teamweb/wtrq/save.php?name=a&score=1&fetch=1\n", unstoredList, "", 2},
    {"refused without fetch: no reply at all", "GET /teamweb/wtrq/save.php?name=a&score=1&checksum=2\n", "", "", 2},
    {"simple line elsewhere is closed", "GET /teamweb/wtrq/\n", "", "", 2},
    {"simple POST is closed", "POST /teamweb/wtrq/save.php?name=a&score=1&checksum=314&fetch=1\n", "", "", 2},
    {"garbage is closed", "hello there\n", "", "", 2},
    {"HTTP/1.1 game path",
     "GET /teamweb/wtrq/save.php?name=b&score=5&checksum=1570&fetch=1 HTTP/1.1\r\nHost: x\r\n\r\n",
     "HTTP/1.1 200 OK\r\n", "anna|1200&joe+b|950&b|5!", 3},
    {"HTTP/1.0 game path refused submission",
     "GET /teamweb/wtrq/save.php?name=b&score=5&checksum=1&fetch=1 HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request\r\n",
     "bad_check", 2},
    {"HTTP bad name", "GET /teamweb/wtrq/save.php?name=%21&score=5&checksum=1570 HTTP/1.1\r\n\r\n",
     "HTTP/1.1 400 Bad Request\r\n", "bad_name", 2},
    {"health", "GET /healthz HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK\r\n", "ok", 2},
    {"metrics", "GET /metrics HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Type: text/plain; version=0.0.4",
     "wtrq_scores_submissions_stored_total 0", 2},
    {"HEAD never stores", "HEAD /teamweb/wtrq/save.php?name=b&score=5&checksum=1570&fetch=1 HTTP/1.1\r\n\r\n",
     "HTTP/1.1 200 OK\r\n", "", 2},
    {"score page", "GET /teamweb/wtrq/ HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Type: text/html",
     "<td class=\"name\">joe b</td>", 2},
    {"JSON list", "GET /teamweb/wtrq/scores.json HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Type: application/json",
     "{\"scores\":[{\"rank\":1,\"name\":\"anna\",\"score\":1200},{\"rank\":2,\"name\":\"joe b\",\"score\":950}]}", 2},
    {"root moves to the page", "GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 301 Moved Permanently\r\n", "", 2},
    {"unknown path", "GET /etc/passwd HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found\r\n", "", 2},
    {"POST refused", "POST /teamweb/wtrq/save.php?name=a&score=1&checksum=314 HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
     "HTTP/1.1 405 Method Not Allowed\r\n", "", 2},
    {"broken escape", "GET /teamweb/wtrq/%zz HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n", "", 2},
    {"broken header", "GET / HTTP/1.1\r\nno colon here\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n", "", 2},
    {"HTTP/2.0", "GET / HTTP/2.0\r\n\r\n", "HTTP/1.0 505 HTTP Version Not Supported\r\n", "", 2},
    {"request line too long", "GET /" + std::string(5000, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.0 414 URI Too Long\r\n",
     "", 2},
    {"too many headers",
     [] {
         // An immediately called lambda builds this request when the table is made: 100 header
         // lines and then the blank line, enough to draw a 431.
         std::string r = "GET / HTTP/1.1\r\n";
         for (int i = 0; i < 100; ++i) r += "X-" + std::to_string(i) + ": 1\r\n";
         return r + "\r\n";
     }(),
     "HTTP/1.1 431 Request Header Fields Too Large\r\n", "", 2},
};

// Each entry of protocolCases runs as its own test, with a fresh folder and server.
class ServerProtocol : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(ServerProtocol, ReplyAndStorage)
{
    const ProtocolCase& c = GetParam();
    TempFolder folder;
    {
        // The server is given the seeded store and a way to open more stores on the same file. Its
        // scope ends before storedRows reads the file.
        TestServer server(seededStore(folder), testing::sqliteStores(folder.path() / "scores.db"));
        std::string reply = talk(server.port(), c.request);
        // There are three kinds of check. Empty means the connection closed with nothing sent. An
        // "HTTP/" prefix checks only the start, the Connection: close header and a text in the
        // body. Anything else is the game's whole reply.
        if (c.startsWith.empty()) {
            EXPECT_EQ(reply, "");
        } else if (c.startsWith.compare(0, 5, "HTTP/") == 0) {
            EXPECT_EQ(reply.substr(0, c.startsWith.size()), c.startsWith) << reply;
            EXPECT_NE(reply.find("\r\nConnection: close\r\n"), std::string::npos) << reply;
            EXPECT_NE(body(reply).find(c.bodyHas), std::string::npos) << reply;
            // A HEAD reply must carry headers only, with nothing after the blank line.
            if (c.request.compare(0, 4, "HEAD") == 0) {
                EXPECT_EQ(body(reply), "");
            }
        } else {
            EXPECT_EQ(reply, c.startsWith);
        }
    }
    EXPECT_EQ(storedRows(folder), c.rows);
}

// Test names may hold only letters and digits, so every other character of a case's name becomes
// '_'. For example, "HTTP/2.0" gives "HTTP_2_0".
INSTANTIATE_TEST_SUITE_P(Server, ServerProtocol, ::testing::ValuesIn(protocolCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(Server, AnswersOnlyTheBestFifteenInRankOrder)
{
    TempFolder folder;
    auto store = std::make_unique<SqliteScoreStore>((folder.path() / "scores.db").string());
    std::vector<ScoreEntry> entries;
    // Odd i score 100 and even i score i. The ten 100s take the first places, then p18 down to p10
    // fill fifteen, and p8 and below are left out. The submitted x at 0 is stored but ranks last,
    // so it is not shown.
    for (int i = 0; i < 20; ++i) entries.push_back({"p" + std::to_string(i), i % 2 ? 100 : i});
    store->addAll(entries);
    TestServer server(std::move(store), testing::sqliteStores(folder.path() / "scores.db"));
    // Equal scores rank by arrival: p1, p3, ... all scored 100.
    EXPECT_EQ(talk(server.port(), "GET /teamweb/wtrq/save.php?name=x&score=0&checksum=0&fetch=1\n"),
              "p1|100&p3|100&p5|100&p7|100&p9|100&p11|100&p13|100&p15|100&p17|100&p19|100&"
              "p18|18&p16|16&p14|14&p12|12&p10|10!");
}

TEST(Server, ScorePageIsPaged)
{
    TempFolder folder;
    auto store = std::make_unique<SqliteScoreStore>((folder.path() / "scores.db").string());
    std::vector<ScoreEntry> entries;
    // Scores run 1 to 120, so p120 ranks first. The cases show 50 per page: page 2 starts at rank
    // 51 with p70, and page 3 ends at rank 120 with p1, so there are 3 pages.
    for (int i = 1; i <= 120; ++i) entries.push_back({"p" + std::to_string(i), i});
    store->addAll(entries);
    TestServer server(std::move(store), testing::sqliteStores(folder.path() / "scores.db"));
    struct Case {
        const char* query;
        const char* status;
        const char* has;
        const char* lacks;
    };
    // A page below 1 or one that is not a number falls back to page 1, and no link points to page
    // 0. Any page after 3 gets 404 with no table.
    const Case cases[] = {
        {"", "200 OK", "<td class=\"rank\">1</td><td class=\"name\">p120</td>", "p70<"},
        {"?page=2", "200 OK", "<td class=\"rank\">51</td><td class=\"name\">p70</td>", "p120<"},
        {"?page=3", "200 OK", "<td class=\"rank\">120</td><td class=\"name\">p1</td>", "page=4"},
        {"?page=-1", "200 OK", "page 1 of 3", "page=0"},
        {"?page=x", "200 OK", "page 1 of 3", "page=0"},
        // Past the last score, within the cap and beyond it, and a number too large to read.
        {"?page=4", "404 Not Found", "No such page", "<table>"},
        {"?page=200", "404 Not Found", "No such page", "<table>"},
        {"?page=201", "404 Not Found", "No such page", "<table>"},
        {"?page=1000000000", "404 Not Found", "No such page", "<table>"},
        {"?page=99999999999999999999999", "404 Not Found", "No such page", "<table>"},
    };
    for (const Case& c : cases) {
        std::string reply = talk(server.port(), std::string("GET /teamweb/wtrq/") + c.query + " HTTP/1.0\r\n\r\n");
        // The status line is "HTTP/1.0 " (9 characters) and then the status, so only that much of
        // the reply is compared.
        EXPECT_EQ(reply.substr(0, 9 + std::strlen(c.status)), std::string("HTTP/1.0 ") + c.status) << c.query;
        EXPECT_NE(reply.find(c.has), std::string::npos) << c.query;
        EXPECT_EQ(reply.find(c.lacks), std::string::npos) << c.query;
    }
}

TEST(Server, EmptyBoardStillShowsItsFirstPage)
{
    TempFolder folder;
    TestServer server(folder.path() / "scores.db");
    std::string reply = talk(server.port(), "GET /teamweb/wtrq/ HTTP/1.0\r\n\r\n");
    EXPECT_EQ(reply.substr(0, 15), "HTTP/1.0 200 OK") << reply;
    // An empty store still has a page 1, showing a note in place of rows, but page 2 is already
    // past the end.
    EXPECT_NE(reply.find("No scores on this page."), std::string::npos);
    EXPECT_EQ(talk(server.port(), "GET /teamweb/wtrq/?page=2 HTTP/1.0\r\n\r\n").substr(0, 22),
              "HTTP/1.0 404 Not Found");
}

// Rows written by other tools need not follow the name rules; the page and the JSON still
// show them as text.
TEST(Server, StoredMarkupIsShownAsText)
{
    TempFolder folder;
    auto store = std::make_unique<SqliteScoreStore>((folder.path() / "scores.db").string());
    // The name goes straight into the store, outside the server's name rules. On the page it comes
    // back as entities and in JSON with backslashed quotes. In the game's list it comes back as
    // "_b_x__b___q_": each of < > / & and the quotes becomes '_'.
    store->addAll({{"<b>x</b>&\"q\"", 5}});
    TestServer server(std::move(store), testing::sqliteStores(folder.path() / "scores.db"));
    std::string page = talk(server.port(), "GET /teamweb/wtrq/ HTTP/1.0\r\n\r\n");
    EXPECT_NE(page.find("<td class=\"name\">&lt;b&gt;x&lt;/b&gt;&amp;&quot;q&quot;</td>"), std::string::npos) << page;
    EXPECT_EQ(page.find("<b>x"), std::string::npos);
    std::string json = talk(server.port(), "GET /teamweb/wtrq/scores.json HTTP/1.0\r\n\r\n");
    EXPECT_NE(json.find("\"name\":\"<b>x</b>&\\\"q\\\"\""), std::string::npos) << json;
    // The game's list keeps one record whatever the name holds.
    EXPECT_EQ(talk(server.port(), "GET /teamweb/wtrq/save.php?name=x&score=1&checksum=314&fetch=1\n"),
              "_b_x__b___q_|5&x|1!");
}

TEST(Server, ClientThatStopsSendingIsCutOffAtItsDeadline)
{
    TempFolder folder;
    testing::TestSetup setup;
    // The two requests below stop before their end: the game line has no newline, and the HTTP one
    // has no blank line. Only the 200 ms deadline ends them.
    setup.limits.connection.requestTimeout = std::chrono::milliseconds(200);
    TestServer server(seededStore(folder), testing::sqliteStores(folder.path() / "scores.db"), setup);
    // The game's form has no way to carry a refusal; HTTP gets a status.
    EXPECT_EQ(talk(server.port(), "GET /teamweb/wtrq/save.php?name=a"), "");
    std::string http = talk(server.port(), "GET / HTTP/1.1\r\nHost: x\r\n");
    EXPECT_EQ(http.substr(0, 30), "HTTP/1.1 408 Request Timeout\r\n");
}

}  // namespace
}  // namespace scores
