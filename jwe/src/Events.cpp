// pollEvent over SDL's queue.
#include "jwe/Events.h"

int pollEvent(SDL_Event* event)
{
    return SDL_PollEvent(event);
}

bool asksForRedraw(const SDL_Event& event)
{
    // Expose and resize always count; an activity change counts only as a gain of application
    // activity or input focus, not mouse focus alone.
    switch (event.type) {
    case SDL_VIDEOEXPOSE:
    case SDL_VIDEORESIZE: return true;
    case SDL_ACTIVEEVENT:
        return event.active.gain != 0 && (event.active.state & (SDL_APPACTIVE | SDL_APPINPUTFOCUS)) != 0;
    default: return false;
    }
}
