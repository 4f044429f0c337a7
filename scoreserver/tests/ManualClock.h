// A clock the test moves by hand, for token buckets and caches.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "Clock.h"

namespace scores::testing {

class ManualClock {
public:
    // Copies of now() follow this clock; they may be handed to objects that outlive the test's
    // own reference, as the time lives in a shared cell.
    Now now() const
    {
        return [ticks = sharedTicks] { return TimePoint(std::chrono::steady_clock::duration(ticks->load())); };
    }
    void advance(std::chrono::steady_clock::duration by) { sharedTicks->fetch_add(by.count()); }

private:
    // Not at zero, so that "long ago" is still a time before the start.
    std::shared_ptr<std::atomic<std::chrono::steady_clock::rep>> sharedTicks =
        std::make_shared<std::atomic<std::chrono::steady_clock::rep>>(std::chrono::hours(1000).count());
};

}  // namespace scores::testing
