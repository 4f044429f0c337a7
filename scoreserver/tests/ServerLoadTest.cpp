// Many clients at once, a slow client among quick ones, and the cap on open connections.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <set>

#include "LoadClient.h"
#include "SqliteScoreStore.h"
#include "TestServer.h"

namespace scores {
namespace {

using testing::HeldConnection;
using testing::talk;
using testing::TempFolder;
using testing::TestServer;

TEST(ServerLoad, ThousandConcurrentClientsEachStoreOneRow)
{
    // Both ends of 1000 connections live in this process: more than the usual soft limit.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < 2100 && files.rlim_max > files.rlim_cur) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
        setrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur < 2100) GTEST_SKIP() << "only " << files.rlim_cur << " file descriptors allowed";
    TempFolder folder;
    std::string file = (folder.path() / "scores.db").string();
    {
        TestServer server{std::filesystem::path(file)};
        LoadPlan plan;
        plan.port = server.port();
        plan.concurrency = 1000;
        plan.requests = 1000;
        plan.timeLimit = std::chrono::seconds(60);
        plan.request = [](std::size_t i) { return gameLine("c" + std::to_string(i), static_cast<int>(i)); };
        LoadResult result = runLoad(plan);
        EXPECT_EQ(result.answered.size(), 1000u) << result.firstFailure;
        EXPECT_EQ(result.failed, 0u) << result.firstFailure;
    }
    SqliteScoreStore store(file);
    EXPECT_EQ(store.count(), 1000);
    std::set<std::string> names;
    for (const ScoreEntry& row : store.ranked(0, 2000)) names.insert(row.name);
    EXPECT_EQ(names.size(), 1000u);
    EXPECT_EQ(names.count("c0") + names.count("c999"), 2u);
}

TEST(ServerLoad, SlowClientDoesNotHoldOthersUp)
{
    TempFolder folder;
    TestServer server(folder.path() / "scores.db");
    HeldConnection slow(server.port());
    ASSERT_TRUE(slow.connected());
    slow.send("GET /teamweb/wtrq/save.php?name=slow");
    for (int i = 0; i < 20; ++i) {
        std::string name = "quick" + std::to_string(i);
        std::string reply = talk(server.port(), gameLine(name, 10 + i));
        // Each new score is the best so far, so it heads the list it is answered with.
        std::string head = name + "|" + std::to_string(10 + i);
        ASSERT_EQ(reply.substr(0, head.size()), head) << reply;
    }
    // Once it finishes its line, the slow client is answered too, its score at the top.
    slow.send("&score=100000&checksum=31400000&fetch=1\n");
    std::string reply = slow.readAll();
    EXPECT_EQ(reply.substr(0, 20), "slow|100000&quick19|") << reply;
}

TEST(ServerLoad, ClientsBeyondTheCapWaitForAFreeConnection)
{
    TempFolder folder;
    testing::TestSetup setup;
    setup.limits.maxConnections = 2;
    TestServer server(folder.path() / "scores.db", setup);
    auto first = std::make_unique<HeldConnection>(server.port());
    HeldConnection second(server.port());
    // Both slots are taken: a third client is not served while they stay open.
    EXPECT_EQ(talk(server.port(), gameLine("third", 3), std::chrono::milliseconds(300)), "");
    // Once a slot frees, the waiting third client is served (its line was sent), then the fourth.
    first.reset();
    EXPECT_EQ(talk(server.port(), gameLine("fourth", 4)), "fourth|4&third|3!");
}

}  // namespace
}  // namespace scores

namespace scores {
namespace {

using namespace std::chrono_literals;

bool raiseFileLimit(rlim_t wanted)
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < wanted && files.rlim_max > files.rlim_cur) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, wanted);
        setrlimit(RLIMIT_NOFILE, &files);
    }
    return files.rlim_cur >= wanted;
}

// The slowest of a few game submissions from 127.0.0.3, each of which must be stored (each a
// new best, so it heads the list it is answered with).
std::chrono::steady_clock::duration slowestSubmission(unsigned short port, int count)
{
    std::chrono::steady_clock::duration slowest{};
    for (int i = 0; i < count; ++i) {
        auto before = std::chrono::steady_clock::now();
        std::string reply =
            testing::talk(port, gameLine("player" + std::to_string(i), 1000000 + i), 10000ms, "127.0.0.3");
        slowest = std::max(slowest, std::chrono::steady_clock::now() - before);
        ::testing::Test::RecordProperty("submission_" + std::to_string(i) + "_us",
                                        static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                             std::chrono::steady_clock::now() - before)
                                                             .count()));
        EXPECT_EQ(reply.substr(0, 7), "player" + std::to_string(i)) << reply;
        EXPECT_EQ(reply.back(), '!') << reply;
    }
    return slowest;
}

// Page views of the last page and past it, from many addresses at once, with every limit on
// at its default: the one thread that commits never waits for them.
TEST(ServerLoad, FloodOfPageReadsDoesNotDelayASubmission)
{
    if (!raiseFileLimit(1024)) GTEST_SKIP() << "too few file descriptors allowed";
    testing::TempFolder folder;
    auto file = folder.path() / "scores.db";
    {
        SqliteScoreStore store(file.string());
        std::vector<ScoreEntry> rows;
        for (int i = 0; i < 5000; ++i) rows.push_back({"p" + std::to_string(i), 1000 + i});
        store.addAll(rows);
    }
    testing::TestSetup setup;
    setup.addressLimits = AddressLimitSettings{};
    testing::TestServer server(file, setup);

    LoadPlan flood;
    flood.port = server.port();
    flood.sources = addressRange("127.0.0.10-127.0.0.41");
    flood.concurrency = 128;
    flood.requests = 1'000'000;
    flood.timeLimit = 4s;
    flood.request = [](std::size_t i) {
        static const char* const pages[] = {"100", "101", "200", "201", "1000000000"};
        return std::string("GET /teamweb/wtrq/?page=") + pages[i % 5] + " HTTP/1.1\r\nHost: x\r\n\r\n";
    };
    LoadResult flooded;
    std::thread flooding([&] { flooded = runLoad(flood); });
    std::this_thread::sleep_for(500ms);  // let the flood build up; the measure is below, not this
    auto slowest = slowestSubmission(server.port(), 5);
    flooding.join();
    EXPECT_LT(slowest, 1s) << "slowest submission under the flood: "
                           << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms";
    // The flood was served, not merely refused at the door.
    EXPECT_GT(flooded.answered.size(), 100u) << flooded.firstFailure;
}

// One address opens far more connections than its share and sends nothing more; a player at
// another address is served all the same.
TEST(ServerLoad, TwoThousandSlowConnectionsFromOneAddressDoNotHoldUpAnother)
{
    constexpr int slowCount = 2000;
    if (!raiseFileLimit(slowCount + 1024)) GTEST_SKIP() << "too few file descriptors allowed";
    testing::TempFolder folder;
    testing::TestSetup setup;
    setup.addressLimits = AddressLimitSettings{};
    setup.limits.connection.requestTimeout = 30s;
    testing::TestServer server(folder.path() / "scores.db", setup);
    std::vector<std::unique_ptr<testing::HeldConnection>> slow;
    for (int i = 0; i < slowCount; ++i) {
        slow.push_back(std::make_unique<testing::HeldConnection>(server.port(), "127.0.0.2"));
        slow.back()->send("GET /teamweb/wtrq/save.php?name=");
    }
    auto slowest = slowestSubmission(server.port(), 5);
    EXPECT_LT(slowest, 1s) << "slowest submission beside the slow connections: "
                           << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms";
    std::string metrics = testing::talk(server.port(), "GET /metrics HTTP/1.0\r\n\r\n", 5000ms, "127.0.0.3");
    // All but the address's share were closed at once.
    EXPECT_NE(metrics.find("\nwtrq_scores_connections_refused_total " +
                           std::to_string(slowCount - AddressLimitSettings{}.maxConnectionsPerAddress) + "\n"),
              std::string::npos)
        << metrics;
}

}  // namespace
}  // namespace scores
