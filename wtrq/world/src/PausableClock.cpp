// Stopping and restarting the game's clock.
#include "world/PausableClock.h"

namespace wtrq {

void PausableClock::pause()
{
    if (!paused) {
        stoppedAt = now();
        paused = true;
    }
}

void PausableClock::resume()
{
    if (paused) {
        // The source went on while the game stood still; all of that is left out from now on.
        pausedFor = source.now() - stoppedAt;
        paused = false;
    }
}

}  // namespace wtrq
