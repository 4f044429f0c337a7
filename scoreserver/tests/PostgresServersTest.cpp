// Real servers on PostgreSQL: run as a role that may only read and add, through an outage of
// the database, and two of them side by side while one is killed.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <thread>

#include "LoadClient.h"
#include "PostgresScoreStore.h"
#include "PostgresTestDatabase.h"
#include "ProgramRun.h"
#include "ServerProcess.h"
#include "TestServer.h"

namespace scores {
namespace {

using std::chrono::steady_clock;
using testing::PostgresDatabase;
using testing::ServerProcess;

class PostgresServers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing::postgresServer()) GTEST_SKIP() << "WTRQ_TEST_POSTGRES names no PostgreSQL server";
    }
    // A database set up by "wtrq-scores init" as its owner, for the serving role.
    std::unique_ptr<PostgresDatabase> initialised()
    {
        auto database = std::make_unique<PostgresDatabase>(testing::postgresServer(), false);
        testing::ProgramOutput init = testing::runProgram(
            {WTRQ_SCORES_PROGRAM, "init", "--postgres", database->conninfo(), "--grant", "wtrq_serving"});
        EXPECT_EQ(init.status, 0) << init.err;
        EXPECT_NE(init.out.find("role wtrq_serving may read and add scores"), std::string::npos) << init.out;
        return database;
    }
    static std::unique_ptr<ServerProcess> serve(const PostgresDatabase& database)
    {
        return std::make_unique<ServerProcess>(WTRQ_SCORES_PROGRAM,
                                               std::vector<std::string>{"--postgres", database.servingConninfo()});
    }
    static std::string body(unsigned short port, const std::string& target)
    {
        std::string reply = testing::talk(port, "GET " + target + " HTTP/1.0\r\n\r\n");
        auto start = reply.find("\r\n\r\n");
        return start == std::string::npos ? "" : reply.substr(start + 4);
    }
    static int storedUnder(const PostgresDatabase& database, const std::string& name)
    {
        return std::stoi(database.run("SELECT count(*) FROM scores WHERE name = '" + name + "'", PGRES_TUPLES_OK));
    }
};

// Any DDL from the serving role fails loudly, so a server that tried some could not start.
TEST_F(PostgresServers, ServeAsARoleThatMayOnlyReadAndAdd)
{
    auto database = initialised();
    database->run("CREATE FUNCTION refuse_ddl() RETURNS event_trigger LANGUAGE plpgsql AS $$ BEGIN"
                  " IF session_user = 'wtrq_serving' THEN RAISE EXCEPTION 'DDL by the serving role: %', tg_tag; END IF;"
                  " END $$;"
                  "CREATE EVENT TRIGGER refuse_ddl ON ddl_command_start EXECUTE FUNCTION refuse_ddl()");
    auto server = serve(*database);
    std::string reply = testing::talk(server->port(), gameLine("served", 5));
    EXPECT_EQ(reply, "served|5!");
    EXPECT_NE(body(server->port(), "/teamweb/wtrq/scores.json").find("\"name\":\"served\""), std::string::npos);
    EXPECT_NE(body(server->port(), "/teamweb/wtrq/?page=1").find("served"), std::string::npos);
    server->signal(SIGTERM);
    int status = server->wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(storedUnder(*database, "served"), 1);
}

// The database stops under a running server: submissions fail at once (no reply claims a
// stored score); once it is back they are stored again, without a restart of the server.
TEST_F(PostgresServers, AnswersFailuresWhileTheDatabaseIsDownAndStoresWhenItIsBack)
{
    auto database = initialised();
    auto server = serve(*database);
    EXPECT_EQ(testing::talk(server->port(), gameLine("before", 1)).back(), '!');
    testing::stopPostgres();
    struct Restart {
        ~Restart() { testing::startPostgres(); }
    };
    {
        Restart restart;
        for (int i = 0; i < 5; ++i) {
            auto start = steady_clock::now();
            std::string reply =
                testing::talk(server->port(), gameLine("down" + std::to_string(i), 2), std::chrono::milliseconds(4000));
            EXPECT_TRUE(reply.empty() || reply.back() != '!') << reply;
            EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(2));
        }
    }
    auto deadline = steady_clock::now() + std::chrono::seconds(20);
    std::string reply;
    int tries = 0;
    while (steady_clock::now() < deadline) {
        reply = testing::talk(server->port(), gameLine("back" + std::to_string(tries), 3));
        if (!reply.empty() && reply.back() == '!') break;
        ++tries;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(!reply.empty() && reply.back() == '!') << reply;
    EXPECT_EQ(storedUnder(*database, "back" + std::to_string(tries)), 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(storedUnder(*database, "down" + std::to_string(i)), 0);
    server->signal(SIGTERM);
    server->wait();
}

// Two servers on one database share the load; one is killed mid-way. Every score either
// answered is stored exactly once, and afterwards both serve the same best fifteen.
TEST_F(PostgresServers, TwoServersShareOneListAndSurviveTheLossOfOne)
{
    constexpr std::size_t answeredBeforeKill = 300;
    auto database = initialised();
    std::unique_ptr<ServerProcess> servers[2] = {serve(*database), serve(*database)};
    pid_t killed = servers[0]->pid();

    auto plan = [](unsigned short port, const std::string& prefix) {
        LoadPlan load;
        load.port = port;
        // From many addresses, so that the per-address limits let the whole load through.
        load.sources = addressRange(prefix == "a" ? "127.1.0.0-127.1.15.255" : "127.2.0.0-127.2.15.255");
        load.concurrency = 16;
        load.timeLimit = std::chrono::seconds(30);
        load.requestTimeout = std::chrono::seconds(5);
        load.request = [prefix](std::size_t i) {
            return gameLine(prefix + std::to_string(i), static_cast<int>(i % 5000) + 1);
        };
        return load;
    };
    LoadPlan first = plan(servers[0]->port(), "a");
    first.requests = 100000;
    first.onAnswered = [killed](std::size_t answered) {
        if (answered == answeredBeforeKill) ::kill(killed, SIGKILL);
        return answered < answeredBeforeKill;
    };
    LoadPlan second = plan(servers[1]->port(), "b");
    second.requests = 2 * answeredBeforeKill;
    LoadResult results[2];
    std::thread other([&] { results[1] = runLoad(second); });
    results[0] = runLoad(first);
    other.join();
    int status = servers[0]->wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GE(results[0].answered.size(), answeredBeforeKill);
    ASSERT_EQ(results[1].answered.size(), second.requests) << results[1].firstFailure;

    std::map<std::string, int> stored;
    PostgresScoreStore check(database->conninfo());
    for (const ScoreEntry& row : check.ranked(0, 1'000'000)) ++stored[row.name];
    for (int i = 0; i < 2; ++i) {
        std::size_t wrong = 0;
        for (std::size_t n : results[i].answered) {
            int times = stored[(i == 0 ? "a" : "b") + std::to_string(n)];
            if (times != 1) ++wrong;
        }
        EXPECT_EQ(wrong, 0u) << "of " << results[i].answered.size() << " answered by server " << i;
    }
    for (const auto& [name, times] : stored) EXPECT_EQ(times, 1) << name;

    // The killed one comes back. Each server reads the list again after a commit of its own;
    // the late ones (score 0) are below the best fifteen.
    servers[0] = serve(*database);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(testing::talk(servers[i]->port(), gameLine("late" + std::to_string(i), 0)).back(), '!');
    }
    auto deadline = steady_clock::now() + std::chrono::seconds(10);
    std::string lists[2];
    do {
        for (int i = 0; i < 2; ++i) lists[i] = body(servers[i]->port(), "/teamweb/wtrq/scores.json");
        if (lists[0] == lists[1]) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (steady_clock::now() < deadline);
    EXPECT_EQ(lists[0], lists[1]);
    EXPECT_NE(lists[0].find("\"rank\":15,"), std::string::npos) << lists[0];
    // The best of all, as the database has it, heads both lists.
    auto best = check.ranked(0, 1);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_NE(lists[0].find("{\"rank\":1,\"name\":\"" + best[0].name + "\""), std::string::npos) << lists[0];
}

}  // namespace
}  // namespace scores
