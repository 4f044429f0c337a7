// What the server counts for its operators, kept in atomics and served in Prometheus's text format.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace scores {

// Why a submission was not stored though the store was never asked.
enum class Refusal {
    missingField,
    badName,
    badScore,
    badCheck,
    rateLimited,
};
constexpr std::size_t refusalKinds = 5;

// The label value a refusal is counted and logged under: "bad_check" and so on.
const char* refusalName(Refusal why);

// Every counter is a relaxed atomic: the hot path never takes a lock to count, and a
// scrape that reads one counter a moment before another is still a fair picture.
class Metrics {
public:
    // Upper bounds of the commit latency buckets, in seconds; +Inf follows.
    static constexpr std::array<double, 14> commitBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                             0.1,    0.25,  0.5,    1,     2.5,  5,     10};

    void stored(std::uint64_t submissions) { add(storedCount, submissions); }
    void refused(Refusal why) { add(refusedByKind[static_cast<std::size_t>(why)], 1); }
    void storeFailed(std::uint64_t submissions) { add(storeFailures, submissions); }
    // A client got the failure answer because the store did not answer in time.
    void answerTimedOut() { add(answerTimeouts, 1); }
    void commitTook(std::chrono::nanoseconds latency);
    void connectionOpened() { liveConnections.fetch_add(1, std::memory_order_relaxed); }
    void connectionClosed() { liveConnections.fetch_sub(1, std::memory_order_relaxed); }
    void connectionRefusedByAddress() { add(connectionsRefused, 1); }
    // A page, list or health read refused because the reader's queue was full.
    void readRefused() { add(readsRefused, 1); }

    // The whole exposition, version 0.0.4.
    std::string render() const;

private:
    static void add(std::atomic<std::uint64_t>& counter, std::uint64_t amount)
    {
        counter.fetch_add(amount, std::memory_order_relaxed);
    }

    std::atomic<std::uint64_t> storedCount{0};
    std::array<std::atomic<std::uint64_t>, refusalKinds> refusedByKind{};
    std::atomic<std::uint64_t> storeFailures{0};
    std::atomic<std::uint64_t> answerTimeouts{0};
    // Per bucket, not yet cumulative: a commit touches one bucket only.
    std::array<std::atomic<std::uint64_t>, commitBuckets.size() + 1> commitCounts{};
    std::atomic<std::uint64_t> commitNanoseconds{0};
    std::atomic<std::int64_t> liveConnections{0};
    std::atomic<std::uint64_t> connectionsRefused{0};
    std::atomic<std::uint64_t> readsRefused{0};
};

}  // namespace scores
