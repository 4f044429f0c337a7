// A clock that stands still while the game is paused and goes on from where it stopped.
#pragma once

#include "world/Ticks.h"

namespace wtrq {

// Everything timed in a game (the countdown, production, the elves' steps, status lifetimes)
// reads this clock, so pausing it pauses all of them at once. While it runs it follows its
// source minus the time spent paused; wrap-safe like every tick difference.
class PausableClock final : public TickSource {
public:
    explicit PausableClock(const TickSource& source) : source(source) {}

    Ticks now() const override { return paused ? stoppedAt : source.now() - pausedFor; }
    bool isPaused() const { return paused; }
    void pause();
    void resume();

private:
    const TickSource& source;
    Ticks pausedFor = 0;
    Ticks stoppedAt = 0;
    bool paused = false;
};

}  // namespace wtrq
