// Rendering the counters as Prometheus text: HELP and TYPE lines, then one sample per line.
#include "Metrics.h"

#include <cstdio>

namespace scores {

namespace {

std::string number(double value)
{
    char text[32];
    // %.9g prints up to nine significant digits and drops trailing zeros, so a bound of 0.25 reads
    // "0.25". It is used for the bucket bounds and the sum.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

void header(std::string& out, const char* name, const char* type, const char* help)
{
    // Each metric's HELP and TYPE lines come before its samples.
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

void sample(std::string& out, const std::string& name, std::uint64_t value)
{
    out += name + " " + std::to_string(value) + "\n";
}

}  // namespace

const char* refusalName(Refusal why)
{
    // render turns each index below refusalKinds into a Refusal, so these names follow the enum's
    // order from zero. A value outside it reads "unknown".
    switch (why) {
    case Refusal::missingField: return "missing_field";
    case Refusal::badName: return "bad_name";
    case Refusal::badScore: return "bad_score";
    case Refusal::badCheck: return "bad_check";
    case Refusal::rateLimited: return "rate_limited";
    }
    return "unknown";
}

void Metrics::commitTook(std::chrono::nanoseconds latency)
{
    double seconds = std::chrono::duration<double>(latency).count();
    std::size_t bucket = 0;
    while (bucket < commitBuckets.size() && seconds > commitBuckets[bucket]) ++bucket;
    add(commitCounts[bucket], 1);
    // A negative latency adds nothing to the sum, though the first bucket still counts it.
    add(commitNanoseconds, static_cast<std::uint64_t>(latency.count() > 0 ? latency.count() : 0));
}

std::string Metrics::render() const
{
    // Relaxed loads read each counter on its own, so one scrape is no snapshot across counters.
    auto load = [](const std::atomic<std::uint64_t>& counter) { return counter.load(std::memory_order_relaxed); };
    std::string out;
    header(out, "wtrq_scores_submissions_stored_total", "counter", "Submissions committed to the store.");
    sample(out, "wtrq_scores_submissions_stored_total", load(storedCount));

    header(out, "wtrq_scores_submissions_refused_total", "counter", "Submissions refused without storing, by reason.");
    // There is one sample per refusal reason, zero counts included.
    for (std::size_t i = 0; i < refusalKinds; ++i) {
        sample(out,
               std::string("wtrq_scores_submissions_refused_total{reason=\"") + refusalName(static_cast<Refusal>(i)) +
                   "\"}",
               load(refusedByKind[i]));
    }

    header(out, "wtrq_scores_store_failures_total", "counter", "Submissions the store failed to commit.");
    sample(out, "wtrq_scores_store_failures_total", load(storeFailures));
    header(out, "wtrq_scores_answer_timeouts_total", "counter",
           "Requests answered with a failure because the store did not answer in time.");
    sample(out, "wtrq_scores_answer_timeouts_total", load(answerTimeouts));

    // Buckets are read once each and summed here, so the cumulative counts never go down
    // between two buckets of one scrape, and +Inf is exactly the count.
    header(out, "wtrq_scores_commit_seconds", "histogram", "Time from the start of a commit to its end.");
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i < commitCounts.size(); ++i) {
        cumulative += load(commitCounts[i]);
        // Slots past the last bound are labelled +Inf. commitTook files anything above every bound
        // in the slot right after them.
        std::string le = i < commitBuckets.size() ? number(commitBuckets[i]) : "+Inf";
        sample(out, "wtrq_scores_commit_seconds_bucket{le=\"" + le + "\"}", cumulative);
    }
    // The sum is kept in whole nanoseconds and turned into seconds only here.
    out += "wtrq_scores_commit_seconds_sum " + number(static_cast<double>(load(commitNanoseconds)) / 1e9) + "\n";
    // _count is the cumulative count after the last bucket, so it matches the +Inf sample as the
    // format requires.
    sample(out, "wtrq_scores_commit_seconds_count", cumulative);

    header(out, "wtrq_scores_open_connections", "gauge", "Client connections open now.");
    out += "wtrq_scores_open_connections " + std::to_string(liveConnections.load(std::memory_order_relaxed)) + "\n";
    header(out, "wtrq_scores_connections_refused_total", "counter",
           "Connections closed at once because their address had its share of connections.");
    sample(out, "wtrq_scores_connections_refused_total", load(connectionsRefused));
    header(out, "wtrq_scores_reads_refused_total", "counter",
           "Page, list and health reads refused because too many were waiting.");
    sample(out, "wtrq_scores_reads_refused_total", load(readsRefused));
    return out;
}

}  // namespace scores
