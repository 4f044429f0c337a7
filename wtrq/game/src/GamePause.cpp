// Pausing the game: P, the window's focus, and the "Paused" sign.
#include <SDL_ttf.h>

#include "game/GameScreen.h"
#include "game/PanelLook.h"
#include "jwe/Events.h"
#include "jwe/Font.h"

namespace wtrq {

void GameScreen::pause(bool becauseOfFocus)
{
    if (!isPaused()) {
        pausedByFocus = becauseOfFocus;
    }
    playClock.pause();
}

void GameScreen::resume()
{
    playClock.resume();
    pausedByFocus = false;
}

bool GameScreen::handlePauseEvent(const SDL_Event& event, bool& redraw)
{
    const bool pressed = event.type == SDL_KEYDOWN;
    if (pressed && event.key.keysym.sym == SDLK_p) {
        if (isPaused()) {
            resume();
        } else {
            pause();
        }
        redraw = true;
        return true;
    }
    if (event.type == SDL_ACTIVEEVENT) {
        // The pointer leaving the window (SDL_APPMOUSEFOCUS alone) is no reason to stop.
        const bool focusOrShown = (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) != 0;
        if (focusOrShown && event.active.gain == 0 && !isPaused()) {
            pause(true);
            redraw = true;
        } else if (focusOrShown && event.active.gain != 0 && isPaused() && pausedByFocus) {
            resume();
            redraw = true;
        } else if (asksForRedraw(event)) {
            redraw = true;
        }
        return true;
    }
    if (!isPaused()) {
        return false;
    }
    // A key or click in a window that lost its focus means the player is back; it only ends
    // the pause and does not act on the game. A pause the player chose waits for P.
    if ((pressed || event.type == SDL_MOUSEBUTTONDOWN) && pausedByFocus) {
        resume();
        redraw = true;
    } else if (asksForRedraw(event)) {
        redraw = true;
    }
    return true;
}

void GameScreen::drawPaused(SDL_Surface* target)
{
    static const std::string text = "Paused";
    int width = 0;
    int height = 0;
    TTF_SizeText(font.ttfFont(), text.c_str(), &width, &height);
    const int x = 320 - width / 2;
    const int y = 240 - height / 2;
    // Black with a light outline, like the time left, so it reads on any ground.
    drawGameText(target, x - 2, y, text, textColour);
    drawGameText(target, x + 2, y, text, textColour);
    drawGameText(target, x, y - 2, text, textColour);
    drawGameText(target, x, y + 2, text, textColour);
    drawGameText(target, x, y, text, SDL_Color{0, 0, 0, 0});
}

}  // namespace wtrq
