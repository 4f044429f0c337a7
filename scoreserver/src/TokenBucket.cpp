// Token arithmetic, in fractions of a token so that a slow rate still refills smoothly.
#include "TokenBucket.h"

#include <algorithm>
#include <cmath>

namespace scores {

double TokenBucket::refilled(TokenRate rate, TimePoint now) const
{
    // A clock that steps back (a test's, or a time point taken on another thread a moment
    // earlier) adds nothing rather than taking tokens away.
    double seconds = std::max(0.0, std::chrono::duration<double>(now - updated).count());
    return std::min<double>(rate.burst, tokens + seconds * rate.perMinute / 60.0);
}

bool TokenBucket::take(TokenRate rate, TimePoint now)
{
    tokens = refilled(rate, now);
    if (now > updated) updated = now;
    if (tokens < 1.0) return false;
    tokens -= 1.0;
    return true;
}

bool TokenBucket::full(TokenRate rate, TimePoint now) const
{
    return refilled(rate, now) >= rate.burst;
}

std::chrono::seconds TokenBucket::untilNext(TokenRate rate) const
{
    if (rate.perMinute == 0) return std::chrono::seconds(1);
    double missing = std::max(0.0, 1.0 - tokens);
    // Less a hair, so that a wait of exactly one second in fractions of a token is not rounded
    // up to two.
    auto seconds = static_cast<std::int64_t>(std::ceil(missing * 60.0 / rate.perMinute - 1e-6));
    return std::chrono::seconds(std::max<std::int64_t>(1, seconds));
}

}  // namespace scores
