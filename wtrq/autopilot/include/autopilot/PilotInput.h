// The game's input with the pilot at the mouse: its pointer moves and button presses are SDL
// events handed out by the same poll the game reads, and the pointer it reports is the pilot's.
// A user's own key or click hands the game back (as an Escape); the pilot's pointer and a ring
// at each click are drawn over every frame.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>

#include "autopilot/Autopilot.h"
#include "game/SeamInterfaces.h"
#include "world/Ticks.h"

namespace wtrq::pilot {

struct PointerPace {
    double pixelsPerSecond = 0.0;  // 0: the pointer jumps to its target
    Ticks holdBeforePress = 0;     // how long the pointer rests on its target before pressing
};

class PilotInput final : public InputSource, public FrameOverlay {
public:
    // `user`: where the user's own events come from, none when nobody watches.
    PilotInput(Autopilot& pilot, const TickSource& clock, EventSource* user = nullptr, PointerPace pace = {});

    int poll(SDL_Event* event) override;
    MousePosition mouse() const override { return {static_cast<int>(pointerX), static_cast<int>(pointerY)}; }
    void draw(SDL_Surface* target) override;

    // A gesture is under way (the pointer moves, rests or is about to press).
    bool acting() const { return step.has_value(); }
    // The user pressed a key or a button: the pilot has stopped for good.
    bool handedBack() const { return userTookOver; }
    int presses() const { return pressCount; }

private:
    void startPass();
    void takeUserEvents();
    void queueButton(bool pressed);

    Autopilot& pilot;
    const TickSource& clock;
    EventSource* user;
    PointerPace pace;
    std::deque<SDL_Event> queued;
    bool passStarted = false;
    bool userTookOver = false;
    std::optional<PilotStep> step;
    bool onTarget = false;
    Ticks arrived = 0;
    Ticks lastPass = 0;
    bool firstPass = true;
    double pointerX = 320.0;
    double pointerY = 240.0;
    std::optional<Ticks> lastPress;
    MousePosition pressedAt;
    int pressCount = 0;
};

}  // namespace wtrq::pilot
