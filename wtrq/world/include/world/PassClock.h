// A clock that holds one time for the whole of a game pass.
#pragma once

#include "world/Ticks.h"

namespace wtrq {

// Between hold() and release() every reader sees the time hold() read: the countdown, the
// production steps, the elves' tick and the messages of one pass agree on when it happened.
// That is what keeps production at one step per building in each second of the countdown, also
// when a pass is slow or is held up halfway through. Outside a pass it reads the source.
class PassClock final : public TickSource {
public:
    explicit PassClock(const TickSource& source) : source(source) {}

    Ticks now() const override { return holding ? held : source.now(); }
    void hold()
    {
        held = source.now();
        holding = true;
    }
    void release() { holding = false; }

private:
    const TickSource& source;
    Ticks held = 0;
    bool holding = false;
};

}  // namespace wtrq
