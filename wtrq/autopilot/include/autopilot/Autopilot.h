// A player for wtrq that reads only what the screen shows (money, stocks, buildings, elves,
// deposits, menus, the status line and the clock) and answers with the next pointer gesture:
// where to point and which button to press there.
#pragma once

#include <SDL.h>

#include <optional>

#include "autopilot/MapView.h"
#include "autopilot/Strategy.h"
#include "game/GameScreen.h"

namespace wtrq::pilot {

// Point at (x, y), let the screen show it, then press `button` there (left or right).
struct PilotStep {
    int x = 0;
    int y = 0;
    Uint8 button = SDL_BUTTON_LEFT;
};

// The next thing the economy needs, as the planner sees it.
enum class Aim { Wait, Buy, Hire, AssignWorker, RouteCarrier };

struct Intent {
    Aim aim = Aim::Wait;
    BuildingType building = BuildingType::Office;  // Buy
    TilePos spot;                                  // Buy: top-left tile
    int item = 0;                                  // Hire: build menu item 7, 8 or 9
    int target = -1;                               // AssignWorker, RouteCarrier: building index
    int mine = -1;                                 // RouteCarrier
};

class Autopilot {
public:
    explicit Autopilot(Strategy strategy = autopilotStrategy());

    // The screen the pilot watches; nothing is done before it is given.
    void attach(const GameScreen* screen) { game = screen; }
    const Strategy& strategy() const { return playStyle; }

    // False while there is no game to play or it is paused: a click would end the pause.
    bool canAct() const { return game != nullptr && game->running && !game->isPaused(); }
    // The gesture for the screen as it is now, or none when the pilot waits (for money, for
    // elves to walk, or because nothing more pays before the end).
    std::optional<PilotStep> next(MousePosition pointer);
    // What the economy needs next, regardless of menus and panels.
    Intent plan() const;

private:
    std::optional<PilotStep> answerWaitingSelection(const MapView& view);
    std::optional<PilotStep> clickOutside(const MapView& view, int x, int y, int w, int h, MousePosition pointer) const;
    bool worthWith(int secondsNeeded) const;

    Strategy playStyle;
    const GameScreen* game = nullptr;
    Intent current;
};

// The centre of a tile on the screen.
inline PilotStep clickOnTile(TilePos tile, Uint8 button = SDL_BUTTON_LEFT)
{
    return {tilePixelX(tile.x) + tileSize / 2, tilePixelY(tile.y) + tileSize / 2, button};
}

}  // namespace wtrq::pilot
