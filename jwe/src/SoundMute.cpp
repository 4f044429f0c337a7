// The sound switch and its key.
#include "jwe/SoundMute.h"

void SoundMute::toggle()
{
    isMuted = !isMuted;
    // With no listener the state still switches; nobody is told.
    if (listener) {
        listener(isMuted);
    }
}

SoundMute& soundMute()
{
    static SoundMute mute;
    return mute;
}

bool handleMuteKey(const SDL_Event& event)
{
    // Releases and other keys are left for the caller.
    if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_m) {
        return false;
    }
    soundMute().toggle();
    return true;
}
