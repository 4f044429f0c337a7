// The keeper's loop: take everything queued, commit the scores in one transaction, then answer.
#include "ScoreKeeper.h"

#include <chrono>
#include <cstdio>

#include "ReplyFormat.h"

namespace scores {

ScoreKeeper::ScoreKeeper(std::unique_ptr<ScoreStore> store, Metrics* metrics)
    : scoreStore(std::move(store)), serverMetrics(metrics)
{
    // Loads the best list on the constructing thread before the keeper thread exists, so best()
    // and bestGameList() have a list from the start. If ranked throws, the exception leaves the
    // constructor before any thread is started.
    refreshBest();
    // The thread is started last, once the store, the queues and the best list it reads are in
    // place.
    keeperThread = std::thread([this] { run(); });
}

ScoreKeeper::~ScoreKeeper()
{
    {
        std::lock_guard lock(queueMutex);
        // Set under the mutex so that the wait predicate in run cannot check it just before it
        // changes and then sleep through the notify.
        stopping = true;
    }
    wake.notify_one();
    // run returns only once both queues are empty, so every submission's callback and every job
    // has run before the store is destroyed.
    keeperThread.join();
}

void ScoreKeeper::submit(ScoreEntry entry, Stored stored)
{
    {
        std::lock_guard lock(queueMutex);
        pendingSubmissions.push_back(Pending{std::move(entry), std::move(stored)});
    }
    wake.notify_one();
}

void ScoreKeeper::read(Job job)
{
    {
        std::lock_guard lock(queueMutex);
        queuedJobs.push_back(std::move(job));
    }
    wake.notify_one();
}

std::shared_ptr<const std::vector<ScoreEntry>> ScoreKeeper::best() const
{
    std::lock_guard lock(queueMutex);
    return bestRows;
}

std::shared_ptr<const std::string> ScoreKeeper::bestGameList() const
{
    std::lock_guard lock(queueMutex);
    return bestGameListCache;
}

ScoreKeeper::Tally ScoreKeeper::tally() const
{
    std::lock_guard lock(queueMutex);
    return runningTally;
}

void ScoreKeeper::refreshBest()
{
    setBest(scoreStore->ranked(0, bestCount));
}

void ScoreKeeper::setBest(std::vector<ScoreEntry> best)
{
    // The shared vector and the formatted game list are built outside the lock, so callers of
    // best() wait only for the two pointer swaps. Callers still holding the old pointers keep a
    // complete old snapshot.
    auto rows = std::make_shared<const std::vector<ScoreEntry>>(std::move(best));
    auto gameList = std::make_shared<const std::string>(bareList(*rows));
    std::lock_guard lock(queueMutex);
    bestRows = std::move(rows);
    bestGameListCache = std::move(gameList);
}

void ScoreKeeper::idle()
{
    // An idle failure is logged and the loop carries on; the next commit meets the same connection
    // and reports its own error.
    try {
        scoreStore->idle();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wtrq-scores: score store: %s\n", error.what());
    }
}

void ScoreKeeper::run()
{
    // These three vectors are reused on every pass. Swapping with the queue hands the cleared
    // buffers back to the queue, so neither side reallocates once warm.
    std::vector<Pending> batch;
    std::vector<Job> jobs;
    std::vector<ScoreEntry> entries;
    for (;;) {
        {
            std::unique_lock lock(queueMutex);
            // The wait returns false only after a full quiet second with nothing queued and no
            // stop asked, which is the one case that calls idle.
            if (!wake.wait_for(lock, std::chrono::seconds(1),
                               [this] { return stopping || !pendingSubmissions.empty() || !queuedJobs.empty(); })) {
                lock.unlock();
                idle();
                continue;
            }
            // Reaching here with both queues empty means stopping is set. When stopping is set but
            // work remains, the work is done first, and the next pass ends up here.
            if (pendingSubmissions.empty() && queuedJobs.empty()) return;  // stopping with nothing left
            // Everything queued so far becomes one batch. Submissions that arrive during the
            // commit wait for the next pass and share the next transaction.
            batch.swap(pendingSubmissions);
            jobs.swap(queuedJobs);
        }
        if (!batch.empty()) {
            entries.clear();
            for (const Pending& pending : batch) entries.push_back(pending.entry);
            bool stored = true;
            std::optional<std::vector<ScoreEntry>> best;
            auto started = std::chrono::steady_clock::now();
            try {
                // A single transaction for the whole batch: if it throws, none of the batch is
                // stored, and every callback gets false.
                best = scoreStore->addAllThenBest(entries, bestCount);
            } catch (const std::exception& error) {
                stored = false;
                std::fprintf(stderr, "wtrq-scores: %zu scores not stored: %s\n", entries.size(), error.what());
            }
            if (serverMetrics) {
                serverMetrics->commitTook(std::chrono::steady_clock::now() - started);
                if (stored) {
                    serverMetrics->stored(entries.size());
                } else {
                    serverMetrics->storeFailed(entries.size());
                }
            }
            if (stored) {
                if (best) {
                    setBest(std::move(*best));
                } else {
                    // The scores are safe; only the list answered with them is older than it could be.
                    std::fprintf(stderr, "wtrq-scores: best scores not re-read after a commit\n");
                }
                // The tally and the generation move only on success. The generation is bumped
                // after setBest, so a caller that sees the new generation finds the new list in
                // best() whenever the re-read worked.
                std::lock_guard lock(queueMutex);
                runningTally.scores += entries.size();
                ++runningTally.commits;
                currentGeneration.fetch_add(1, std::memory_order_release);
            }
            // Callbacks run on this thread after the commit outcome is known, and before the jobs.
            for (Pending& pending : batch) pending.stored(stored);
            batch.clear();
        }
        // Jobs run after the batch they were queued with, so a read queued beside a submission
        // sees it if the submission was stored.
        for (Job& job : jobs) job(*scoreStore);
        jobs.clear();
    }
}

}  // namespace scores
