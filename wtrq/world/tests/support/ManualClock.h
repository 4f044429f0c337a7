// A clock the test moves by hand, so time-driven behaviour is stepped exactly.
#pragma once

#include "world/Ticks.h"

namespace wtrq::test {

class ManualClock final : public TickSource {
public:
    explicit ManualClock(Ticks start = 0) : current(start) {}
    Ticks now() const override
    {
        const Ticks read = current;
        current += perRead;
        return read;
    }
    void advance(Ticks ms) { current += ms; }
    void set(Ticks ms) { current = ms; }
    // From now on every read moves the clock on by `ms`, as a slow machine's would between
    // two reads of one pass.
    void creep(Ticks ms) { perRead = ms; }

private:
    mutable Ticks current;
    Ticks perRead = 0;
};

}  // namespace wtrq::test
