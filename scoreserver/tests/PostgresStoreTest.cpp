// The PostgreSQL store as a deployment meets it: a silent server, commit settings, lost
// connections and a database server that stops and comes back.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <map>
#include <thread>

#include "PostgresConnection.h"
#include "PostgresScoreStore.h"
#include "PostgresTestDatabase.h"

namespace scores {
namespace {

using std::chrono::steady_clock;
using testing::PostgresDatabase;

// A TCP port on 127.0.0.1 whose connections the kernel accepts and nobody ever answers, as
// a database machine behind a dead route or a stuck server looks to a client.
class SilentServer {
public:
    SilentServer()
    {
        socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socketFd, 16);
        socklen_t size = sizeof address;
        ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &size);
        boundPort = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socketFd); }
    std::string conninfo() const { return "host=127.0.0.1 port=" + std::to_string(boundPort) + " sslmode=disable"; }

private:
    int socketFd = -1;
    unsigned short boundPort = 0;
};

// Seconds until the connection attempt gave up; the test fails rather than hangs when it never does.
double secondsToGiveUp(const std::string& conninfo)
{
    auto attempt = std::async(std::launch::async, [conninfo] {
        auto start = steady_clock::now();
        try {
            PostgresScoreStore store(conninfo);
        } catch (const StoreError&) {
        }
        return std::chrono::duration<double>(steady_clock::now() - start).count();
    });
    if (attempt.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "still connecting after 20 s: " << conninfo;
        std::abort();  // the attempt has no end to wait for
    }
    return attempt.get();
}

TEST(PostgresConnect, GivesUpOnASilentServer)
{
    SilentServer silent;
    // The default, and one the connection string sets (shorter, so it must be the one used).
    double byDefault = secondsToGiveUp(silent.conninfo());
    EXPECT_GE(byDefault, defaultConnectTimeoutSeconds - 0.5);
    EXPECT_LT(byDefault, defaultConnectTimeoutSeconds + 5);
    EXPECT_LT(secondsToGiveUp(silent.conninfo() + " connect_timeout=2"), defaultConnectTimeoutSeconds - 1.5);
}

std::string inEffect(PGconn* connection, const std::string& keyword)
{
    std::string value;
    PQconninfoOption* options = PQconninfo(connection);
    for (PQconninfoOption* at = options; at && at->keyword; ++at) {
        if (keyword == at->keyword && at->val) value = at->val;
    }
    PQconninfoFree(options);
    return value;
}

// The limits apply unless the connection string sets its own, which then win.
TEST(PostgresConnection, LimitsWhatTheStringLeavesOpen)
{
    if (!testing::postgresServer()) GTEST_SKIP() << "WTRQ_TEST_POSTGRES names no PostgreSQL server";
    struct Case {
        std::string extra;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {"", {{"connect_timeout", "5"}, {"keepalives_idle", "5"}, {"tcp_user_timeout", "10000"}}},
        {" connect_timeout=7 keepalives_idle=60 tcp_user_timeout=0",
         {{"connect_timeout", "7"}, {"keepalives_idle", "60"}, {"tcp_user_timeout", "0"}, {"keepalives_count", "3"}}},
    };
    for (const Case& c : cases) {
        PGconn* connection = connectToPostgres(testing::postgresServer() + c.extra);
        for (const auto& [keyword, value] : c.expected)
            EXPECT_EQ(inEffect(connection, keyword), value) << keyword << c.extra;
        PQfinish(connection);
    }
}

class PostgresStoreLife : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing::postgresServer()) GTEST_SKIP() << "WTRQ_TEST_POSTGRES names no PostgreSQL server";
        database = std::make_unique<PostgresDatabase>(testing::postgresServer());
    }
    // The store under test names itself, so that the sessions of the test's own statements
    // (which may still be ending) are never taken for its own.
    std::string storeConninfo() const { return database->conninfo() + " application_name=store_under_test"; }
    // The store's session, as the database server lists it ("" when it has none).
    std::string storeSession()
    {
        return database->run("SELECT coalesce(string_agg(pid::text, ','), '') FROM pg_stat_activity"
                             " WHERE application_name = 'store_under_test' AND datname = '" +
                                 database->name() + "'",
                             PGRES_TUPLES_OK);
    }
    std::unique_ptr<PostgresDatabase> database;
};

// Whatever the database's default, a score is answered only once it is on the database
// server's disk: the store's sessions commit synchronously.
TEST_F(PostgresStoreLife, CommitsSynchronouslyWhateverTheDefault)
{
    database->run("ALTER DATABASE " + database->name() + " SET synchronous_commit = off");
    database->run("CREATE TABLE commit_settings (setting TEXT);"
                  "CREATE FUNCTION note_setting() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                  " INSERT INTO commit_settings VALUES (current_setting('synchronous_commit')); RETURN NEW; END $$;"
                  "CREATE TRIGGER note BEFORE INSERT ON scores FOR EACH ROW EXECUTE FUNCTION note_setting()");
    PostgresScoreStore store(database->conninfo());
    store.addAll({{"durable", 1}});
    EXPECT_EQ(database->run("SELECT string_agg(setting, ',') FROM commit_settings", PGRES_TUPLES_OK), "on");
}

// A session the database server ended is opened again while the store is idle, so the next
// submission is stored at its first try instead of failing on the dead connection.
TEST_F(PostgresStoreLife, IdleFindsALostSessionBeforeASubmissionDoes)
{
    PostgresScoreStore store(storeConninfo());
    std::string before = storeSession();
    ASSERT_FALSE(before.empty());
    database->dropSessions();
    auto deadline = steady_clock::now() + std::chrono::seconds(10);
    std::string after;
    while (steady_clock::now() < deadline) {
        store.idle();
        after = storeSession();
        if (!after.empty() && after != before) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(after.empty());
    ASSERT_NE(after, before);
    EXPECT_NO_THROW(store.addAll({{"first try", 1}}));
}

// The database server stops: every call fails at once, and a call later than a second after a
// failed attempt tries again; back, it stores again without a new store.
TEST_F(PostgresStoreLife, FailsFastWhileTheDatabaseIsDownAndStoresWhenItIsBack)
{
    PostgresScoreStore store(database->conninfo());
    store.addAll({{"before", 1}});
    testing::stopPostgres();
    struct Restart {
        ~Restart() { testing::startPostgres(); }
    };
    {
        Restart restart;
        auto start = steady_clock::now();
        for (int i = 0; i < 50; ++i) {
            EXPECT_THROW(store.addAll({{"while down", 2}}), StoreError);
            store.idle();
        }
        // Fifty submissions and checks take no connection attempt's wait each.
        EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(3));
    }
    auto deadline = steady_clock::now() + std::chrono::seconds(15);
    bool stored = false;
    while (!stored && steady_clock::now() < deadline) {
        try {
            store.addAll({{"after", 3}});
            stored = true;
        } catch (const StoreError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ASSERT_TRUE(stored);
    auto rows = store.ranked(0, 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "after");
    EXPECT_EQ(rows[1].name, "before");
}

}  // namespace
}  // namespace scores
