// The server's refusals over loopback: rate and connection limits per address, store failures,
// answers that come too late, and the operators' health and metrics pages.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <regex>

#include "LoadClient.h"
#include "ManualClock.h"
#include "SqliteScoreStore.h"
#include "TestServer.h"

namespace scores {
namespace {

using namespace std::chrono_literals;
using testing::HeldConnection;
using testing::ManualClock;
using testing::talk;
using testing::TempFolder;
using testing::TestServer;
using testing::TestSetup;

// Turns a game line into an HTTP/1.1 request by dropping its final line feed and adding the
// version, a Host header and the blank line. gameLine must end with a line feed, or another
// character is dropped.
std::string httpLine(const std::string& name, int score)
{
    std::string line = gameLine(name, score);
    line.pop_back();  // the line feed
    return line + " HTTP/1.1\r\nHost: x\r\n\r\n";
}

// The status line is everything before the first CRLF. A reply with no CRLF comes back whole.
std::string statusOf(const std::string& reply)
{
    return reply.substr(0, reply.find("\r\n"));
}

// One rate-limit case. An address sends sentBefore stored scores, the manual clock moves by wait,
// then one more score goes out as a game line or as HTTP.
struct RateCase {
    const char* name;
    std::uint32_t perMinute;
    int sentBefore;                  // stored submissions from the same address at one instant
    std::chrono::milliseconds wait;  // then the clock moves this far
    bool http;
    bool stored;
    const char* status;  // HTTP: the status line and a header it must carry
    const char* header;
};

// At 3 per minute one submission comes back every 20 s. So after 20 s the fourth is stored, and
// after 19 s it is refused with Retry-After: 1 (20 − 19). A perMinute of 0 lets all 50 and the
// next one through.
const RateCase rateCases[] = {
    {"Nth is stored", 3, 2, 0ms, false, true, "", ""},
    {"N+1th is refused without the end mark", 3, 3, 0ms, false, false, "", ""},
    {"N+1th over HTTP", 3, 3, 0ms, true, false, "HTTP/1.1 429 Too Many Requests", "Retry-After: 20\r\n"},
    {"stored again once refilled", 3, 3, 20s, false, true, "", ""},
    {"a moment before the refill", 3, 3, 19s, true, false, "HTTP/1.1 429 Too Many Requests", "Retry-After: 1\r\n"},
    {"refilled over HTTP", 3, 3, 20s, true, true, "HTTP/1.1 200 OK", "Content-Length: "},
    {"limit off", 0, 50, 0ms, false, true, "", ""},
};

class RateLimit : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateLimit, AtAndPastTheEdge)
{
    const RateCase& c = GetParam();
    TempFolder folder;
    ManualClock clock;
    TestSetup setup;
    // The second field is the per-minute count. The first, left at 0 here, is the field
    // ConnectionShare sets to 2.
    setup.addressLimits = {0, c.perMinute};
    // The server reads time from the manual clock, so advance() moves it without sleeping.
    setup.now = clock.now();
    std::uint64_t stored = 0;
    {
        TestServer server(folder.path() / "scores.db", setup);
        for (int i = 0; i < c.sentBefore; ++i) {
            // Every earlier submission must end with '!', the stored mark, or the case starts from
            // the wrong state.
            ASSERT_EQ(talk(server.port(), gameLine("p", 0), 5000ms, "127.0.0.2").back(), '!') << i;
        }
        clock.advance(c.wait);
        std::string reply = c.http ? talk(server.port(), httpLine("n", 1), 5000ms, "127.0.0.2")
                                   : talk(server.port(), gameLine("n", 1), 5000ms, "127.0.0.2");
        if (c.http) {
            EXPECT_EQ(statusOf(reply), c.status);
            EXPECT_NE(reply.find(c.header), std::string::npos) << reply;
        } else if (c.stored) {
            // The new score heads the list, which ends with the mark that says "stored".
            EXPECT_EQ(reply.substr(0, 4), "n|1&") << reply;
            EXPECT_EQ(reply.back(), '!') << reply;
        } else {
            // The best list as it was, without the mark.
            EXPECT_EQ(reply, "p|0&p|0&p|0") << reply;
        }
        // Another address is not held back by this one's limit.
        EXPECT_EQ(talk(server.port(), gameLine("other", 2), 5000ms, "127.0.0.3").back(), '!');
        stored = server.keeper().tally().scores;
    }
    // The stored scores are the earlier ones, the new one if stored, and the one from 127.0.0.3.
    // For "N+1th is refused" that is 3 + 0 + 1 = 4.
    EXPECT_EQ(stored, static_cast<std::uint64_t>(c.sentBefore) + (c.stored ? 1 : 0) + 1);
    EXPECT_EQ(SqliteScoreStore((folder.path() / "scores.db").string()).count(), static_cast<std::int64_t>(stored));
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// For example, "N+1th over HTTP" becomes "N_1th_over_HTTP". The cast keeps isalnum defined for
// bytes above 127.
INSTANTIATE_TEST_SUITE_P(Server, RateLimit, ::testing::ValuesIn(rateCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(ConnectionShare, ClientPastItsAddressShareIsClosedAtOnce)
{
    TempFolder folder;
    TestSetup setup;
    // Two connections per address, with the per-minute limit at 0.
    setup.addressLimits = {2, 0};
    // Long enough that a client waiting for its request deadline would be seen to wait.
    setup.limits.connection.requestTimeout = 30s;
    TestServer server(folder.path() / "scores.db", setup);
    auto first = std::make_unique<HeldConnection>(server.port(), "127.0.0.2");
    HeldConnection second(server.port(), "127.0.0.2");
    ASSERT_TRUE(first->connected() && second.connected());
    first->send("GET /teamweb");
    second.send("GET /teamweb");
    // The third from the same address is taken and closed at once, not left waiting.
    HeldConnection third(server.port(), "127.0.0.2");
    // Closed at once means well under the 30 s request timeout, and the 10 s check tells the two
    // apart.
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(third.readAll(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
    // Another address has its own share.
    EXPECT_EQ(talk(server.port(), gameLine("b", 2), 5000ms, "127.0.0.3"), "b|2!");
    // A slot of the first address frees: it is served again.
    first.reset();
    std::string again;
    // The close may reach the server after the next connect, so this retries up to 50 times, 20 ms
    // apart.
    for (int attempt = 0; attempt < 50 && again.empty(); ++attempt) {
        again = talk(server.port(), gameLine("a", 1), 5000ms, "127.0.0.2");
        if (again.empty()) std::this_thread::sleep_for(20ms);  // the server has not seen the close yet
    }
    // b, from the other address, is already stored, so the list is b then a.
    EXPECT_EQ(again, "b|2&a|1!");
    std::string metrics = talk(server.port(), "GET /metrics HTTP/1.0\r\n\r\n");
    // Only the third connection was refused.
    EXPECT_NE(metrics.find("\nwtrq_scores_connections_refused_total 1\n"), std::string::npos) << metrics;
}

// A store that works until the test turns it off, and whose commits the test may hold.
struct StoreSwitch {
    // State shared by the server's writing store and every store its factory makes, so one switch
    // changes all of them. rows starts with one score, which every list below begins with.
    std::mutex mutex;
    std::condition_variable changed;
    bool failing = false;
    bool holdCommits = false;
    bool holdReads = false;
    std::vector<ScoreEntry> rows{{"anna", 1200}};
};

class SwitchedStore : public ScoreStore {
public:
    explicit SwitchedStore(std::shared_ptr<StoreSwitch> state) : storeSwitch(std::move(state)) {}
    // Waits while commits are held, then throws if failing. Nothing is added on a throw.
    void addAll(const std::vector<ScoreEntry>& entries) override
    {
        std::unique_lock lock(storeSwitch->mutex);
        storeSwitch->changed.wait(lock, [&] { return !storeSwitch->holdCommits; });
        if (storeSwitch->failing) throw StoreError("disk gone");
        storeSwitch->rows.insert(storeSwitch->rows.end(), entries.begin(), entries.end());
    }
    // Waits only while reads are held, since holdCommits does not stop reads. count() waits on
    // neither hold.
    std::vector<ScoreEntry> ranked(std::int64_t offset, std::int64_t limit) override
    {
        std::unique_lock lock(storeSwitch->mutex);
        storeSwitch->changed.wait(lock, [&] { return !storeSwitch->holdReads; });
        if (storeSwitch->failing) throw StoreError("disk gone");
        std::vector<ScoreEntry> out;
        for (auto i = offset; i < offset + limit && i < static_cast<std::int64_t>(storeSwitch->rows.size()); ++i) {
            out.push_back(storeSwitch->rows[static_cast<std::size_t>(i)]);
        }
        return out;
    }
    std::int64_t count() override
    {
        std::lock_guard lock(storeSwitch->mutex);
        if (storeSwitch->failing) throw StoreError("disk gone");
        return static_cast<std::int64_t>(storeSwitch->rows.size());
    }

private:
    std::shared_ptr<StoreSwitch> storeSwitch;
};

struct SwitchedServer {
    std::shared_ptr<StoreSwitch> state = std::make_shared<StoreSwitch>();
    TestServer server;
    explicit SwitchedServer(TestSetup setup = {})
        : server(
              std::make_unique<SwitchedStore>(state),
              [state = state] { return std::make_unique<SwitchedStore>(state); }, setup)
    {
    }
    // Both flags change under the lock, and the notify after it wakes held calls to check them
    // again.
    void set(bool failing, bool hold)
    {
        {
            std::lock_guard lock(state->mutex);
            state->failing = failing;
            state->holdCommits = hold;
        }
        state->changed.notify_all();
    }
};

TEST(StoreFailure, NothingLooksStoredAndHealthSaysSo)
{
    SwitchedServer s;
    EXPECT_EQ(statusOf(talk(s.server.port(), "GET /healthz HTTP/1.1\r\n\r\n")), "HTTP/1.1 200 OK");
    s.set(true, false);
    struct Case {
        std::string request;
        std::string expected;  // the game's whole reply, or the HTTP status line
    };
    // For game lines the expected text is the whole reply: the list without the stored mark, and
    // an empty reply for the save.php request.
    const Case cases[] = {
        {gameLine("b", 2), "anna|1200"},
        {"GET /teamweb/wtrq/save.php?name=b&score=2&checksum=628\n", ""},
        {httpLine("b", 2), "HTTP/1.1 503 Service Unavailable"},
        {"GET /healthz HTTP/1.1\r\n\r\n", "HTTP/1.1 503 Service Unavailable"},
        {"GET /teamweb/wtrq/ HTTP/1.1\r\n\r\n", "HTTP/1.1 503 Service Unavailable"},
        {"GET /teamweb/wtrq/scores.json HTTP/1.1\r\n\r\n", "HTTP/1.1 503 Service Unavailable"},
    };
    for (const Case& c : cases) {
        std::string reply = talk(s.server.port(), c.request);
        // Expected text starting with "HTTP/" is compared with the status line only; anything else
        // is compared with the whole reply.
        EXPECT_EQ(c.expected.compare(0, 5, "HTTP/") == 0 ? statusOf(reply) : reply, c.expected) << c.request;
    }
    std::string metrics = talk(s.server.port(), "GET /metrics HTTP/1.1\r\n\r\n");
    EXPECT_NE(metrics.find("\nwtrq_scores_store_failures_total 3\n"), std::string::npos) << metrics;
    // Back again: stored, and healthy.
    s.set(false, false);
    // b was never stored while the store was failing, so the list holds only anna and c.
    EXPECT_EQ(talk(s.server.port(), gameLine("c", 3)), "anna|1200&c|3!");
    EXPECT_EQ(statusOf(talk(s.server.port(), "GET /healthz HTTP/1.1\r\n\r\n")), "HTTP/1.1 200 OK");
}

TEST(StoreFailure, CommitThatHangsIsAnsweredAsFailedAtTheDeadline)
{
    TestSetup setup;
    setup.limits.connection.answerTimeout = 300ms;
    SwitchedServer s(setup);
    // Commits hang while every other call still succeeds.
    s.set(false, true);
    auto before = std::chrono::steady_clock::now();
    // The reply comes as not stored once the 300 ms answer deadline passes, and both requests
    // finish within 5 s.
    EXPECT_EQ(talk(s.server.port(), gameLine("b", 2)), "anna|1200");
    EXPECT_EQ(statusOf(talk(s.server.port(), httpLine("c", 3))), "HTTP/1.1 503 Service Unavailable");
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    // The commit ends after both clients were answered and gone: its late result finds
    // connections that answered already and must leave them be.
    s.set(false, false);
    // The held commits finish once released, so b and c reach the store after all, ahead of d.
    EXPECT_EQ(talk(s.server.port(), gameLine("d", 1)), "anna|1200&b|2&c|3&d|1!");
    std::string metrics = talk(s.server.port(), "GET /metrics HTTP/1.1\r\n\r\n");
    // Each of the two late answers counts one timeout.
    EXPECT_NE(metrics.find("\nwtrq_scores_answer_timeouts_total 2\n"), std::string::npos) << metrics;
}

TEST(StoreFailure, HealthCheckOnAHangingStoreIsAnsweredSoon)
{
    TestSetup setup;
    setup.limits.connection.answerTimeout = 60s;
    // The health deadline is far shorter than the answer deadline, so a health check does not wait
    // the 60 s a submission would.
    setup.limits.connection.healthTimeout = 300ms;
    SwitchedServer s(setup);
    {
        std::lock_guard lock(s.state->mutex);
        // Only reads hang; commits and count() still go through.
        s.state->holdReads = true;
    }
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(statusOf(talk(s.server.port(), "GET /healthz HTTP/1.1\r\n\r\n")), "HTTP/1.1 503 Service Unavailable");
    EXPECT_LT(std::chrono::steady_clock::now() - before, 30s);
    {
        std::lock_guard lock(s.state->mutex);
        s.state->holdReads = false;
    }
    s.state->changed.notify_all();
    EXPECT_EQ(statusOf(talk(s.server.port(), "GET /healthz HTTP/1.1\r\n\r\n")), "HTTP/1.1 200 OK");
}

// Prometheus's text format: comment lines, and samples "name{labels} value".
struct Exposition {
    std::map<std::string, double> samples;  // keyed by name with its labels
    std::map<std::string, std::string> types;
    // The commit histogram's buckets in the order they came: bound and count.
    std::vector<std::pair<double, double>> buckets;
};

Exposition parseExposition(const std::string& text)
{
    // A comment line is HELP or TYPE, a metric name and text. Only TYPE lines are kept.
    static const std::regex comment(R"(# (HELP|TYPE) ([a-zA-Z_:][a-zA-Z0-9_:]*) (.+))");
    // Group 1 is the name, 2 the whole brace-enclosed label set if any, 3 the last repeated
    // ",label" part, and 4 the value. That is why the value is match[4], not match[3].
    static const std::regex sample(
        R"(([a-zA-Z_:][a-zA-Z0-9_:]*)(\{[a-zA-Z_][a-zA-Z0-9_]*="[^"\\\n]*"(,[a-zA-Z_][a-zA-Z0-9_]*="[^"\\\n]*")*\})? ([-+]?[0-9.eE+-]+|\+Inf))");
    Exposition out;
    std::size_t at = 0;
    // The format ends every line, the last one too, with a line feed.
    EXPECT_EQ(text.back(), '\n');
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        at = end + 1;
        std::smatch match;
        if (std::regex_match(line, match, comment)) {
            if (match[1] == "TYPE") out.types[match[2]] = match[3];
            continue;
        }
        EXPECT_TRUE(std::regex_match(line, match, sample)) << "not a sample: " << line;
        // A line that failed to match has already been reported. match is empty then, and the line
        // is skipped.
        if (match.empty()) continue;
        // Name plus labels must be unique, so a repeated sample fails here.
        EXPECT_EQ(out.samples.count(match[1].str() + match[2].str()), 0u) << "twice: " << line;
        double value = std::stod(match[4]);
        out.samples[match[1].str() + match[2].str()] = value;
        if (match[1] == "wtrq_scores_commit_seconds_bucket") {
            std::string labels = match[2];
            // For {le="+Inf"}, 11 characters, the 5 of {le=" and the 2 of "} are cut, leaving
            // +Inf. This assumes le is the only label.
            std::string bound = labels.substr(5, labels.size() - 7);  // {le="...."}
            out.buckets.push_back({bound == "+Inf" ? INFINITY : std::stod(bound), value});
        }
    }
    return out;
}

TEST(Metrics, FollowTheTextFormatAndMoveWithTheRequests)
{
    TempFolder folder;
    TestSetup setup;
    // Two per minute, so of the three game lines below two are stored and one is refused as rate
    // limited.
    setup.addressLimits = {0, 2};
    TestServer server(folder.path() / "scores.db", setup);
    for (int i = 0; i < 3; ++i) talk(server.port(), gameLine("a", i));  // two stored, one rate limited
    // The two save.php lines give the one bad_check and the one bad_name refusal expected below.
    talk(server.port(), "GET /teamweb/wtrq/save.php?name=a&score=1&checksum=2&fetch=1\n");
    talk(server.port(), "GET /teamweb/wtrq/save.php?name=a%21&score=1&checksum=314&fetch=1\n");
    std::string reply = talk(server.port(), "GET /metrics HTTP/1.1\r\n\r\n");
    ASSERT_EQ(statusOf(reply), "HTTP/1.1 200 OK");
    EXPECT_NE(reply.find("\r\nContent-Type: text/plain; version=0.0.4"), std::string::npos);
    // The exposition is the body after the blank line that ends the headers.
    Exposition e = parseExposition(reply.substr(reply.find("\r\n\r\n") + 4));

    // The two stored scores, each sent on its own request, give the histogram count of two
    // commits.
    const std::pair<const char*, double> expected[] = {
        {"wtrq_scores_submissions_stored_total", 2},
        {"wtrq_scores_submissions_refused_total{reason=\"rate_limited\"}", 1},
        {"wtrq_scores_submissions_refused_total{reason=\"bad_check\"}", 1},
        {"wtrq_scores_submissions_refused_total{reason=\"bad_name\"}", 1},
        {"wtrq_scores_submissions_refused_total{reason=\"missing_field\"}", 0},
        {"wtrq_scores_submissions_refused_total{reason=\"bad_score\"}", 0},
        {"wtrq_scores_store_failures_total", 0},
        {"wtrq_scores_connections_refused_total", 0},
        // The scrape's own connection.
        {"wtrq_scores_open_connections", 1},
        {"wtrq_scores_commit_seconds_count", 2},
    };
    for (const auto& [name, value] : expected) {
        ASSERT_EQ(e.samples.count(name), 1u) << name;
        EXPECT_EQ(e.samples[name], value) << name;
    }
    EXPECT_EQ(e.types["wtrq_scores_commit_seconds"], "histogram");
    EXPECT_EQ(e.types["wtrq_scores_open_connections"], "gauge");
    EXPECT_EQ(e.types["wtrq_scores_submissions_stored_total"], "counter");

    // Buckets come in order of their bounds, are cumulative, and end with +Inf equal to the count.
    ASSERT_GT(e.buckets.size(), 2u);
    for (std::size_t i = 1; i < e.buckets.size(); ++i) {
        EXPECT_LT(e.buckets[i - 1].first, e.buckets[i].first) << i;
        EXPECT_LE(e.buckets[i - 1].second, e.buckets[i].second) << i;
    }
    EXPECT_TRUE(std::isinf(e.buckets.back().first));
    EXPECT_EQ(e.buckets.back().second, e.samples["wtrq_scores_commit_seconds_count"]);
    // Two real commits to the SQLite file take some time, so their summed seconds are above zero.
    EXPECT_GT(e.samples["wtrq_scores_commit_seconds_sum"], 0);
}

}  // namespace
}  // namespace scores
