// IInputSource over SDL 1.2's event queue, key-state array and mouse state.
#include <SDL.h>

#include <algorithm>

#include "IInputSource.h"

namespace {

// How often a resting wait looks at the queue: often enough that a key or a click is answered
// without a noticeable delay, seldom enough that waiting costs next to nothing.
constexpr std::uint32_t waitStepMilliseconds = 10;

SInputEvent Describe(const SDL_Event& event)
{
    SInputEvent described;
    switch (event.type) {
    case SDL_KEYDOWN:
        described.type = INPUT_KEY_DOWN;
        described.key = event.key.keysym.sym;
        break;
    case SDL_ACTIVEEVENT:
        // The pointer leaving or entering the window is no change of focus.
        if ((event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) == 0) {
            described.type = INPUT_OTHER;
        } else {
            described.type = event.active.gain != 0 ? INPUT_FOCUS_GAINED : INPUT_FOCUS_LOST;
        }
        break;
    default: described.type = INPUT_OTHER; break;
    }
    return described;
}

class CSdlInputSource final : public IInputSource {
public:
    SInputEvent PumpOneEvent() override
    {
        if (SDL_PollEvent(&event) == 0) {
            return SInputEvent();
        }
        return Describe(event);
    }
    void WaitForEvent(std::uint32_t milliseconds) override
    {
        const std::uint32_t start = SDL_GetTicks();
        for (;;) {
            SDL_PumpEvents();
            SDL_Event waiting;
            if (SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) {
                return;
            }
            const std::uint32_t elapsed = SDL_GetTicks() - start;
            if (elapsed >= milliseconds) {
                return;
            }
            SDL_Delay(std::min(waitStepMilliseconds, milliseconds - elapsed));
        }
    }
    const std::uint8_t* GetKeyState() override { return SDL_GetKeyState(nullptr); }
    std::uint32_t GetMouseState(int* x, int* y) override { return SDL_GetMouseState(x, y); }

private:
    SDL_Event event{};
};

}  // namespace

IInputSource& SdlInputSource()
{
    static CSdlInputSource source;
    return source;
}
