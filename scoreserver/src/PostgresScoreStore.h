// Scores in PostgreSQL through libpq, for a site whose scores outgrow one machine.
#pragma once

#include <chrono>
#include <string>

#include "ScoreStore.h"

struct pg_conn;
struct pg_result;

namespace scores {

class PostgresScoreStore : public ScoreStore {
public:
    // A statement that waits longer than this (a table lock, a stalled disk) fails, so that the
    // submissions waiting on it are answered, unless the connection string sets a limit itself.
    static constexpr std::chrono::milliseconds defaultStatementTimeout{10000};
    // While the database cannot be reached, calls fail at once instead of each waiting for a
    // connection attempt of its own; attempts are at least this far apart.
    static constexpr std::chrono::milliseconds reconnectInterval{1000};
    // An idle connection is asked for an answer this often, so that a silent loss shows.
    static constexpr std::chrono::seconds idleCheckInterval{5};

    // Connects and checks that the schema is there (it creates nothing: "wtrq-scores init" does,
    // as the database's owner); throws StoreError with the reason.
    explicit PostgresScoreStore(const std::string& conninfo,
                                std::chrono::milliseconds statementTimeout = defaultStatementTimeout);
    ~PostgresScoreStore() override;
    PostgresScoreStore(const PostgresScoreStore&) = delete;
    PostgresScoreStore& operator=(const PostgresScoreStore&) = delete;

    void addAll(const std::vector<ScoreEntry>& entries) override;
    std::vector<ScoreEntry> ranked(std::int64_t offset, std::int64_t limit) override;
    std::int64_t count() override;
    void idle() override;

    void eachRanked(std::int64_t limit, const std::function<void(const StoredScore&)>& row) override;
    std::int64_t removeId(std::int64_t id) override;
    std::int64_t removeName(const std::string& name) override;

private:
    using Clock = std::chrono::steady_clock;

    void connect();
    void setUp();
    // A connection that was lost (the server restarted, an administrator ended it) is opened
    // again before the next statement; the statement that found it lost has already failed.
    void reconnectIfLost();
    [[noreturn]] void fail(const pg_result* result, const char* what);
    void prepare(const char* name, const char* sql, int parameters);
    void limitStatementTime();
    std::int64_t remove(const char* sql, const std::string& value);

    std::string connectionString;
    pg_conn* serverConnection = nullptr;
    std::chrono::milliseconds timeoutPerStatement;
    Clock::time_point nextAttempt{};
    Clock::time_point lastAnswer{};
    std::string lastFailure;
    bool reportedLoss = false;
};

}  // namespace scores
