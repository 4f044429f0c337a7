// The pilot's pointer: one gesture at a time, moved, shown on its target, then pressed.
#include "autopilot/PilotInput.h"

#include <SDL_gfxPrimitives.h>

#include <algorithm>
#include <cmath>

namespace wtrq::pilot {

namespace {

constexpr Ticks ringLife = 450;

}  // namespace

PilotInput::PilotInput(Autopilot& pilot, const TickSource& clock, EventSource* user, PointerPace pace)
    : pilot(pilot), clock(clock), user(user), pace(pace)
{
}

int PilotInput::poll(SDL_Event* event)
{
    // The game drains the queue at the start of every pass: the first call of a pass is where
    // the pilot looks at the screen and makes its move.
    if (!passStarted) {
        passStarted = true;
        startPass();
    }
    if (queued.empty()) {
        passStarted = false;
        return 0;
    }
    *event = queued.front();
    queued.pop_front();
    return 1;
}

void PilotInput::takeUserEvents()
{
    SDL_Event event;
    while (user->poll(&event)) {
        if (event.type == SDL_QUIT || event.type == SDL_ACTIVEEVENT || event.type == SDL_VIDEOEXPOSE) {
            // The window's own news: closing, focus (which pauses the game) and redrawing.
            queued.push_back(event);
        } else if ((event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) && !userTookOver) {
            // Escape ends a game and goes back to the main menu, which is what the user asks for.
            userTookOver = true;
            step.reset();
            SDL_Event escape{};
            escape.type = SDL_KEYDOWN;
            escape.key.state = SDL_PRESSED;
            escape.key.keysym.sym = SDLK_ESCAPE;
            queued.push_back(escape);
        }
        // The user's own pointer moves are not the game's while the pilot plays.
    }
}

void PilotInput::queueButton(bool pressed)
{
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = step->button;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(pointerX);
    event.button.y = static_cast<Uint16>(pointerY);
    queued.push_back(event);
}

void PilotInput::startPass()
{
    const Ticks now = clock.now();
    const Ticks elapsed = firstPass ? 0 : ticksSince(now, lastPass);
    firstPass = false;
    lastPass = now;
    if (user != nullptr) takeUserEvents();
    if (userTookOver || !pilot.canAct()) return;
    if (!step) {
        step = pilot.next(mouse());
        onTarget = false;
        if (!step) return;
    }
    if (!onTarget) {
        const double dx = step->x - pointerX;
        const double dy = step->y - pointerY;
        const double distance = std::hypot(dx, dy);
        const double reach = pace.pixelsPerSecond * elapsed / 1000.0;
        if (pace.pixelsPerSecond <= 0.0 || distance <= reach) {
            pointerX = step->x;
            pointerY = step->y;
            onTarget = true;
            arrived = now;
        } else {
            pointerX += dx * reach / distance;
            pointerY += dy * reach / distance;
        }
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = static_cast<Uint16>(pointerX);
        motion.motion.y = static_cast<Uint16>(pointerY);
        queued.push_back(motion);
        // The pass that follows draws the screen with the pointer here, so menus and panels
        // know what it hovers before the press.
        return;
    }
    if (!hasElapsed(now, arrived, pace.holdBeforePress)) return;
    queueButton(true);
    queueButton(false);
    lastPress = now;
    pressedAt = mouse();
    ++pressCount;
    step.reset();
}

void PilotInput::draw(SDL_Surface* target)
{
    if (userTookOver) return;
    const Ticks now = clock.now();
    if (lastPress && ticksSince(now, *lastPress) < ringLife) {
        const int grown = 6 + static_cast<int>(ticksSince(now, *lastPress) * 16 / ringLife);
        circleRGBA(target, static_cast<Sint16>(pressedAt.x), static_cast<Sint16>(pressedAt.y),
                   static_cast<Sint16>(grown), 255, 230, 0, 255);
        circleRGBA(target, static_cast<Sint16>(pressedAt.x), static_cast<Sint16>(pressedAt.y),
                   static_cast<Sint16>(grown + 1), 0, 0, 0, 255);
    }
    // An arrow with its tip on the pointer: white inside a black outline.
    const auto x = static_cast<Sint16>(pointerX);
    const auto y = static_cast<Sint16>(pointerY);
    filledTrigonRGBA(target, x, y, x, static_cast<Sint16>(y + 17), static_cast<Sint16>(x + 12),
                     static_cast<Sint16>(y + 12), 255, 255, 255, 255);
    trigonRGBA(target, x, y, x, static_cast<Sint16>(y + 17), static_cast<Sint16>(x + 12), static_cast<Sint16>(y + 12),
               0, 0, 0, 255);
}

}  // namespace wtrq::pilot
