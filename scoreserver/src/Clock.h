// The time source of the limits and caches: the steady clock, or a hand-moved one in tests.
#pragma once

#include <chrono>
#include <functional>

namespace scores {

using TimePoint = std::chrono::steady_clock::time_point;
using Now = std::function<TimePoint()>;

inline Now steadyNow()
{
    return [] { return std::chrono::steady_clock::now(); };
}

}  // namespace scores
