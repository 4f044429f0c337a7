// The reader: its caches of the count and the best list, and its bounded queue.
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

#include "ManualClock.h"
#include "ScoreReader.h"

namespace scores {
namespace {

using namespace std::chrono_literals;
using testing::ManualClock;

// Counts the reads it serves; can hold every read until the test lets it go.
struct ReadLog {
    std::mutex mutex;
    std::condition_variable changed;
    int counts = 0;
    int rankedReads = 0;
    int entered = 0;  // reads that reached the store, held or not
    bool held = false;
    std::int64_t rows = 120;
};

class CountingStore : public ScoreStore {
public:
    explicit CountingStore(std::shared_ptr<ReadLog> log) : readLog(std::move(log)) {}
    void addAll(const std::vector<ScoreEntry>&) override { throw StoreError("the reader never writes"); }
    std::vector<ScoreEntry> ranked(std::int64_t offset, std::int64_t limit) override
    {
        std::unique_lock lock(readLog->mutex);
        ++readLog->entered;
        readLog->changed.notify_all();
        readLog->changed.wait(lock, [&] { return !readLog->held; });
        ++readLog->rankedReads;
        std::vector<ScoreEntry> out;
        for (auto i = offset; i < offset + limit && i < readLog->rows; ++i)
            out.push_back({"p" + std::to_string(i), 1000 - i});
        return out;
    }
    std::int64_t count() override
    {
        std::lock_guard lock(readLog->mutex);
        ++readLog->counts;
        return readLog->rows;
    }

private:
    std::shared_ptr<ReadLog> readLog;
};

struct ReaderFixture {
    std::shared_ptr<ReadLog> log = std::make_shared<ReadLog>();
    ManualClock clock;
    ScoreReader reader;
    explicit ReaderFixture(ReaderSettings settings = {})
        : reader([log = log] { return std::make_unique<CountingStore>(log); }, settings, clock.now())
    {
    }

    std::optional<ScoreReader::Page> page(std::int64_t offset)
    {
        std::promise<std::optional<ScoreReader::Page>> done;
        auto result = done.get_future();
        EXPECT_TRUE(
            reader.page(offset, 50, [&done](std::optional<ScoreReader::Page> p) { done.set_value(std::move(p)); }));
        return result.get();
    }
    std::size_t best(std::uint64_t generation)
    {
        std::promise<std::size_t> done;
        auto result = done.get_future();
        EXPECT_TRUE(reader.best(15, generation, [&done](auto rows) { done.set_value(rows ? rows->size() : 0); }));
        return result.get();
    }
};

TEST(ScoreReader, CountIsReadOncePerSecondWhateverThePageViews)
{
    ReaderFixture f;
    for (int i = 0; i < 20; ++i) {
        auto page = f.page(50 * (i % 3));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->total, 120);
    }
    EXPECT_EQ(f.log->counts, 1);
    EXPECT_EQ(f.log->rankedReads, 20);  // the rows themselves are always read
    f.clock.advance(999ms);
    f.page(0);
    EXPECT_EQ(f.log->counts, 1);
    f.clock.advance(1ms);
    f.log->rows = 130;
    EXPECT_EQ(f.page(0)->total, 130);
    EXPECT_EQ(f.log->counts, 2);
}

TEST(ScoreReader, BestListIsCachedUntilACommitOrASecond)
{
    ReaderFixture f;
    EXPECT_EQ(f.best(7), 15u);
    EXPECT_EQ(f.best(7), 15u);
    EXPECT_EQ(f.log->rankedReads, 1);
    // A commit of this server moves the generation: read again at once.
    EXPECT_EQ(f.best(8), 15u);
    EXPECT_EQ(f.log->rankedReads, 2);
    // Another server's commit is seen within the second.
    f.clock.advance(1s);
    EXPECT_EQ(f.best(8), 15u);
    EXPECT_EQ(f.log->rankedReads, 3);
}

TEST(ScoreReader, FullQueueRefusesAtOnceAndQueuedReadsStillFinish)
{
    ReaderSettings settings;
    settings.maxQueued = 3;
    ReaderFixture f(settings);
    f.log->held = true;
    std::atomic<int> answered{0};
    auto count = [&answered](bool) { ++answered; };
    // The first is taken off the queue and held in the store; three more fill the queue.
    ASSERT_TRUE(f.reader.health(count));
    {
        std::unique_lock lock(f.log->mutex);
        ASSERT_TRUE(f.log->changed.wait_for(lock, 10s, [&] { return f.log->entered == 1; }));
    }
    int accepted = 1;
    for (int i = 0; i < 10; ++i) accepted += f.reader.health(count) ? 1 : 0;
    EXPECT_EQ(accepted, 1 + 3);
    {
        std::lock_guard lock(f.log->mutex);
        f.log->held = false;
    }
    f.log->changed.notify_all();
    for (int i = 0; i < 500 && answered < accepted; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(answered.load(), accepted);
}

TEST(ScoreReader, HealthCheckThatWaitedTooLongReportsFailureWithoutAsking)
{
    ReaderSettings settings;
    settings.healthWait = 2s;
    ReaderFixture f(settings);
    f.log->held = true;
    std::promise<bool> first;
    std::promise<bool> second;
    ASSERT_TRUE(f.reader.health([&first](bool ok) { first.set_value(ok); }));
    ASSERT_TRUE(f.reader.health([&second](bool ok) { second.set_value(ok); }));
    // The store hangs on the first check for longer than a second check may wait.
    {
        std::unique_lock lock(f.log->mutex);
        ASSERT_TRUE(f.log->changed.wait_for(lock, 10s, [&] { return f.log->entered == 1; }));
    }
    f.clock.advance(3s);
    {
        std::lock_guard lock(f.log->mutex);
        f.log->held = false;
    }
    f.log->changed.notify_all();
    EXPECT_TRUE(first.get_future().get());
    EXPECT_FALSE(second.get_future().get());
}

}  // namespace
}  // namespace scores
