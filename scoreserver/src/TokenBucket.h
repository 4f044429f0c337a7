// A token bucket: a burst of tokens that refills at a steady rate, for submissions per minute.
#pragma once

#include <chrono>
#include <cstdint>

#include "Clock.h"

namespace scores {

struct TokenRate {
    std::uint32_t perMinute = 0;  // refill rate; 0 means no limit
    std::uint32_t burst = 0;      // the most tokens the bucket holds
};

class TokenBucket {
public:
    // A new bucket is full: a client's first burst is never held back.
    TokenBucket(TokenRate rate, TimePoint now) : tokens(rate.burst), updated(now) {}

    // Takes one token when there is one.
    bool take(TokenRate rate, TimePoint now);
    // Full again by now: nothing of the client's past is left to remember.
    bool full(TokenRate rate, TimePoint now) const;
    // How long until the next token, at least a second (for Retry-After).
    std::chrono::seconds untilNext(TokenRate rate) const;

private:
    double refilled(TokenRate rate, TimePoint now) const;

    double tokens;
    TimePoint updated;
};

}  // namespace scores
