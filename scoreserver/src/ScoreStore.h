// The storage a score server needs: add scores in one transaction, read them back ranked.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Submission.h"

namespace scores {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored score as an operator sees it: its id and when it arrived (seconds since 1970, UTC).
struct StoredScore {
    std::int64_t id = 0;
    std::string name;
    std::int64_t score = 0;
    std::int64_t submitted = 0;
};

// Ranking is by score, highest first; among equal scores the earlier submission ranks higher.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    // All entries are stored in one transaction, durable when this returns; throws StoreError.
    virtual void addAll(const std::vector<ScoreEntry>& entries) = 0;
    // Stores as addAll does (throwing when it does not) and returns the best `limit` rows as of
    // that commit. A store may read them inside the same transaction, which spares a second one;
    // this one reads after the commit, and when only that read fails the entries are stored all
    // the same and there is no list (nullopt).
    virtual std::optional<std::vector<ScoreEntry>> addAllThenBest(const std::vector<ScoreEntry>& entries,
                                                                  std::int64_t limit)
    {
        addAll(entries);
        try {
            return ranked(0, limit);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    virtual std::vector<ScoreEntry> ranked(std::int64_t offset, std::int64_t limit) = 0;
    virtual std::int64_t count() = 0;
    // Called on the keeper's thread about once a second while nothing is queued: a store with a
    // connection checks it here, so that a lost one is found before a submission needs it.
    virtual void idle() {}

    // Operators' operations. The real stores have them; a store made for a test need not.
    // Calls `row` for each of the best `limit` scores (every score when limit is negative), best
    // first, without holding them all in memory.
    virtual void eachRanked(std::int64_t limit, const std::function<void(const StoredScore&)>& row)
    {
        (void)limit;
        (void)row;
        throw StoreError("this score store cannot list its scores");
    }
    // Each returns how many scores it removed.
    virtual std::int64_t removeId(std::int64_t id)
    {
        (void)id;
        throw StoreError("this score store cannot remove scores");
    }
    virtual std::int64_t removeName(const std::string& name)
    {
        (void)name;
        throw StoreError("this score store cannot remove scores");
    }
};

}  // namespace scores
