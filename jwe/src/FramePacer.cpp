// Frame pacing by the tick count.
#include "jwe/FramePacer.h"

namespace {

class SdlTickSource : public TickSource {
public:
    Uint32 ticks() override { return SDL_GetTicks(); }
    void delay(Uint32 milliseconds) override { SDL_Delay(milliseconds); }
};

}  // namespace

TickSource& sdlTicks()
{
    static SdlTickSource source;
    return source;
}

BudgetFramePacer::BudgetFramePacer(TickSource& source, Uint32 budgetMilliseconds)
    : source(source), budget(budgetMilliseconds), lastPassEnd(source.ticks())
{
}

void BudgetFramePacer::passDone()
{
    // Unsigned differences stay right when the tick count wraps around.
    const Uint32 spent = source.ticks() - lastPassEnd;
    if (spent < budget) {
        source.delay(budget - spent);
    }
    lastPassEnd = source.ticks();
}

void BudgetFramePacer::waitForEvents(Uint32 timeoutMilliseconds)
{
    // SDL 1.2 has no wait with a timeout, and SDL_WaitEvent would take the event the screen
    // loop means to poll; peeking at the queue once per budget is as cheap and leaves it there.
    const Uint32 start = source.ticks();
    for (;;) {
        SDL_PumpEvents();
        SDL_Event event;
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) != 0) {
            break;  // an event, or an error that a wait would not cure either
        }
        const Uint32 waited = source.ticks() - start;
        if (timeoutMilliseconds != forEver && waited >= timeoutMilliseconds) {
            break;
        }
        Uint32 slice = budget > 0 ? budget : 1;
        if (timeoutMilliseconds != forEver && timeoutMilliseconds - waited < slice) {
            slice = timeoutMilliseconds - waited;
        }
        source.delay(slice);
    }
    lastPassEnd = source.ticks();
}

FramePacer& defaultFramePacer()
{
    static BudgetFramePacer pacer;
    return pacer;
}
