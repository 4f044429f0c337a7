// Reads for pages, the JSON list and health checks, on a thread and store connection of their own.
//
// The keeper's thread commits scores; a read there would hold every submission waiting behind
// it. The reader has its own connection (SQLite's write-ahead log lets it read beside the
// writer), a bounded queue, and short-lived caches of the count and the best list.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Clock.h"
#include "ScoreStore.h"

namespace scores {

struct ReaderSettings {
    // Beyond this many waiting reads a new one is refused at once rather than queued.
    std::size_t maxQueued = 256;
    // How long the count and the best list are served from memory; a page view then costs
    // one ranked read, and a flood of them never counts the table over and over.
    std::chrono::milliseconds cacheFor{1000};
    // A health check that waited in the queue longer than this reports the store as not
    // answering, without asking it.
    std::chrono::milliseconds healthWait{2000};
};

class ScoreReader {
public:
    using Factory = std::function<std::unique_ptr<ScoreStore>()>;

    struct Page {
        std::vector<ScoreEntry> rows;
        std::int64_t total = 0;
    };
    using PageDone = std::function<void(std::optional<Page>)>;                             // nullopt: failed
    using BestDone = std::function<void(std::shared_ptr<const std::vector<ScoreEntry>>)>;  // null: failed
    using HealthDone = std::function<void(bool answers)>;

    // Opens the reader's own store through the factory here, so a store that cannot be
    // opened stops the server at start (the factory's exception) rather than later.
    explicit ScoreReader(const Factory& factory, ReaderSettings settings = {}, Now now = steadyNow());
    // Finishes every queued read before the thread ends.
    ~ScoreReader();
    ScoreReader(const ScoreReader&) = delete;
    ScoreReader& operator=(const ScoreReader&) = delete;

    // Each returns false at once, never calling back, when the queue is full; otherwise the
    // callback runs later on the reader's thread.
    bool page(std::int64_t offset, std::int64_t limit, PageDone done);
    // The best `count`; a cached list is used while it is fresh and no commit has happened
    // since (the caller's commit generation has not moved).
    bool best(std::int64_t count, std::uint64_t generation, BestDone done);
    bool health(HealthDone done);

private:
    using Job = std::function<void()>;
    bool enqueue(Job job);
    void run();
    bool fresh(TimePoint at, TimePoint now) const { return now - at < readerSettings.cacheFor; }

    std::unique_ptr<ScoreStore> scoreStore;
    ReaderSettings readerSettings;
    Now timeSource;

    std::mutex queueMutex;
    std::condition_variable wake;
    std::deque<Job> queuedJobs;
    bool stopping = false;

    // Touched only on the reader's thread.
    std::optional<std::int64_t> cachedCount;
    TimePoint countAt{};
    std::shared_ptr<const std::vector<ScoreEntry>> bestRows;
    std::int64_t bestSize = 0;
    std::uint64_t bestGeneration = 0;
    TimePoint bestAt{};

    std::thread readerThread;
};

}  // namespace scores
