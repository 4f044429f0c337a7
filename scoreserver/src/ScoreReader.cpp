// The reader's loop: one queued read at a time; the store checks its connection when idle.
#include "ScoreReader.h"

#include <cstdio>

namespace scores {

ScoreReader::ScoreReader(const Factory& factory, ReaderSettings settings, Now now)
    : scoreStore(factory()), readerSettings(settings), timeSource(std::move(now))
{
    // A factory that returns no store stops construction here, before the thread starts.
    if (!scoreStore) throw StoreError("the score reader got no store");
    // Started last, once the store and the settings the jobs use are set.
    readerThread = std::thread([this] { run(); });
}

ScoreReader::~ScoreReader()
{
    {
        std::lock_guard lock(queueMutex);
        stopping = true;
    }
    wake.notify_one();
    readerThread.join();
}

bool ScoreReader::enqueue(Job job)
{
    {
        std::lock_guard lock(queueMutex);
        // At maxQueued the read is refused and its callback never runs; the caller answers at once
        // instead of waiting.
        if (queuedJobs.size() >= readerSettings.maxQueued) return false;
        queuedJobs.push_back(std::move(job));
    }
    wake.notify_one();
    return true;
}

bool ScoreReader::page(std::int64_t offset, std::int64_t limit, PageDone done)
{
    return enqueue([this, offset, limit, done = std::move(done)] {
        try {
            TimePoint now = timeSource();
            // Only the count is cached; the rows are read on every call. The total shown can
            // therefore lag the rows by up to cacheFor (1000 ms by default).
            if (!cachedCount || !fresh(countAt, now)) {
                cachedCount = scoreStore->count();
                countAt = now;
            }
            done(Page{scoreStore->ranked(offset, limit), *cachedCount});
        } catch (const std::exception& error) {
            // Dropped on any failure, so the next page counts again rather than reusing a count
            // from before the error.
            cachedCount.reset();
            std::fprintf(stderr, "wtrq-scores: page read failed: %s\n", error.what());
            done(std::nullopt);
        }
    });
}

bool ScoreReader::best(std::int64_t count, std::uint64_t generation, BestDone done)
{
    return enqueue([this, count, generation, done = std::move(done)] {
        try {
            TimePoint now = timeSource();
            // Read again when there is no list, a different count is asked for, a commit has moved
            // the generation, or the list is older than cacheFor.
            if (!bestRows || bestSize != count || bestGeneration != generation || !fresh(bestAt, now)) {
                bestRows = std::make_shared<const std::vector<ScoreEntry>>(scoreStore->ranked(0, count));
                bestSize = count;
                bestGeneration = generation;
                bestAt = now;
            }
            // Every caller gets the same immutable vector, so handing it out costs no copy.
            done(bestRows);
        } catch (const std::exception& error) {
            bestRows.reset();
            std::fprintf(stderr, "wtrq-scores: list read failed: %s\n", error.what());
            done(nullptr);
        }
    });
}

bool ScoreReader::health(HealthDone done)
{
    // Taken on the caller's thread, so the check measures the time spent waiting in the queue.
    TimePoint queued = timeSource();
    return enqueue([this, queued, done = std::move(done)] {
        // A queue this slow is itself the answer: the store is not asked, and a health check does
        // not add more work behind a backlog.
        if (timeSource() - queued > readerSettings.healthWait) return done(false);
        try {
            // A one-row ranked read, which uses the connection without counting the table.
            scoreStore->ranked(0, 1);
            done(true);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "wtrq-scores: health check failed: %s\n", error.what());
            done(false);
        }
    });
}

void ScoreReader::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(queueMutex);
            if (!wake.wait_for(lock, std::chrono::seconds(1), [this] { return stopping || !queuedJobs.empty(); })) {
                lock.unlock();
                try {
                    scoreStore->idle();
                } catch (const std::exception& error) {
                    std::fprintf(stderr, "wtrq-scores: score reader: %s\n", error.what());
                }
                continue;
            }
            // When stopping is set, the predicate holds at once on every pass, so the remaining
            // jobs run one by one and the loop returns only when none are left.
            if (queuedJobs.empty()) return;  // stopping with nothing left
            job = std::move(queuedJobs.front());
            queuedJobs.pop_front();
        }
        // Run outside the lock, so enqueue is not blocked while a read runs.
        job();
    }
}

}  // namespace scores
