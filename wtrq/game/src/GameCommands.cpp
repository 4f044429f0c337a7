// The command state machine: what a click does while an elf waits, and on the free screen.
#include <stdexcept>

#include "game/BuildMenu.h"
#include "game/ElvesPanel.h"
#include "game/GameMenu.h"
#include "game/GameScreen.h"
#include "game/InfoPanel.h"

namespace wtrq {

// Only button presses act. While a hire, worker, mine or foundry choice waits, a left click
// becomes a tile for handleWaitingClick, and no menu or panel sees it; a right click does nothing
// then.
void GameScreen::handleEvent(const SDL_Event& event)
{
    if (event.type != SDL_MOUSEBUTTONDOWN) {
        return;
    }
    const MousePosition mouse = input.mouse();
    const bool left = event.button.button == SDL_BUTTON_LEFT;
    if (selectionWaits()) {
        // The top bar is no part of the map: (y - 32) / 32 would round a click on it to row 0.
        if (left && mouse.y >= topBarHeight) {
            // With 32-pixel tiles under a 32-pixel bar, the mouse at (70, 100) gives tile (2, 2).
            handleWaitingClick(mouse.x / tileSize, (mouse.y - topBarHeight) / tileSize);
        }
        return;
    }
    if (left) {
        handleLeftClick(mouse);
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        handleRightClick(mouse);
    }
}

// The chain checks only the first waiting field that is set, in this order. Each World call
// decides whether a failed click ends the wait. Messages set with untilReplaced stay shown until
// the next status replaces them.
void GameScreen::handleWaitingClick(int tx, int ty)
{
    if (world.pendingHire != -1) {
        if (world.placeNewElf(tx, ty)) {
            setStatus("New elf hired!", 3000);
            sounds.play(GameSound::Pop);
        } else {
            setStatus("This office is fully occupied, select another office...", untilReplaced);
        }
    } else if (world.workerToAssign != -1) {
        if (world.assignWorker(tx, ty)) {
            setStatus("Worker is on his way to his new job!", 3000);
            sounds.play(GameSound::Walk);
        } else {
            setStatus("Can't work here! Building is full or it's office (offices need no workers)!", 3000);
        }
    } else if (world.carrierForMine != -1) {
        if (world.chooseMine(tx, ty)) {
            setStatus("Choose foundry to supply it with iron ore...", untilReplaced);
        } else {
            setStatus("Either this mine's not working or you clicked something else!", 3000);
        }
    } else if (world.carrierForFoundry != -1) {
        if (world.chooseFoundry(tx, ty)) {
            setStatus("Carrier is now supplying foundry with iron ore!", 3000);
            sounds.play(GameSound::Walk);
        } else {
            setStatus("Either this foundry has no workers or you clicked something else!", 3000);
        }
    }
}

// The build menu toggles only when neither the game menu nor the elves panel is open. Opening it
// drops any building being placed and clamps its corner to the screen.
void GameScreen::handleRightClick(MousePosition mouse)
{
    if (gameMenuOpen || world.elvesPanelOpen) {
        return;
    }
    buildMenuOpen = !buildMenuOpen;
    if (buildMenuOpen) {
        const MousePosition corner = buildMenuCorner(mouse.x, mouse.y);
        buildMenuX = corner.x;
        buildMenuY = corner.y;
        world.cancelPlacement();
    }
}

// The order of the checks decides which part gets the click: the quit choices, the menu button,
// the top bar, the build menu, placement, an open game menu, the elves panel, an open info panel,
// and last opening an info panel or the elves panel.
void GameScreen::handleLeftClick(MousePosition mouse)
{
    // The menu's choice ends the game but the click still goes on, as a click anywhere would.
    if (gameMenuOpen && gameMenuHover == quitToMainMenu) {
        result = true;
        running = false;
    } else if (gameMenuOpen && gameMenuHover == quitToDesktop) {
        result = false;
        running = false;
    }
    // The menu button in the top bar toggles the game menu and closes every other menu, panel and
    // placement, so only one of them is open at a time.
    if (6 < mouse.x && mouse.x < 139 && 3 < mouse.y && mouse.y < 25) {
        gameMenuOpen = !gameMenuOpen;
        buildMenuOpen = false;
        closeInfoPanel(world);
        world.cancelPlacement();
        return;
    }
    // Other clicks on the top bar do nothing.
    if (mouse.y <= 31) {
        return;
    }
    if (buildMenuOpen) {
        handleBuildMenuClick(mouse);
        return;
    }
    // A failed buy keeps placement on, so the player can try another spot.
    if (world.placing) {
        switch (world.buy()) {
        case Bought:
            setStatus("Building successfully bought!", 3000);
            world.cancelPlacement();
            sounds.play(GameSound::Build);
            break;
        case NotEnoughMoneyToBuy: setStatus("You don't have enough money!", 3000); break;
        case InvalidSpot: setStatus("Invalid spot for building!", 3000); break;
        // Other results from buy leave the status as it was.
        default: break;
        }
        return;
    }
    // Clicks below the bar while the game menu is open do nothing else.
    if (gameMenuOpen) {
        return;
    }
    if (world.elvesPanelOpen) {
        handleElvesPanelClick(mouse);
        return;
    }
    // An open info panel takes every click. A click outside closes it, so another building needs a
    // second click.
    if (infoPanelClick(world, mouse.x, mouse.y)) {
        return;
    }
    // A click on no building opens the free-elves panel instead.
    if (!openInfoPanel(world, mouse.x, mouse.y)) {
        openElvesPanel(world, mouse.x, mouse.y);
    }
}

// buildMenuHover is set while the menu is drawn, so it is the item under the mouse in the last
// frame. Hiring leaves the menu open. A building item starts placement at the cursor at once and
// closes the menu.
void GameScreen::handleBuildMenuClick(MousePosition mouse)
{
    if (buildMenuHover == -1) {
        return;
    }
    if (buildMenuHover >= firstHireItem) {
        switch (world.hire(buildMenuHover)) {
        case NoOfficeWithRoom:
            setStatus("You don't have available upkeep in any office! Build more offices...", 3000);
            break;
        case NotEnoughMoneyToHire: setStatus("You don't have enough money!", 3000); break;
        case Hired: setStatus("Select office to upkeep new elf...", untilReplaced); break;
        // Any result not handled here stops the game with an exception.
        default: throw std::runtime_error("Unhandled return value from hire-function!");
        }
        return;
    }
    world.startPlacement(static_cast<BuildingType>(buildMenuHover));
    world.followMouse(mouse.x, mouse.y);
    buildMenuOpen = false;
    buildMenuHover = -1;
}

// Picking an elf starts a choice that waits, so that message stays until replaced. A refusal shows
// for three seconds.
void GameScreen::handleElvesPanelClick(MousePosition mouse)
{
    switch (elvesPanelClick(world, mouse.x, mouse.y)) {
    case ElvesPanelOutcome::WorkerPicked: setStatus("Select working place for worker...", untilReplaced); break;
    case ElvesPanelOutcome::CarrierPicked:
        setStatus("Select mine where carrier picks up iron ore...", untilReplaced);
        break;
    case ElvesPanelOutcome::CarrierRefused:
        setStatus("You must have both, mine and foundry to set up carrier's path!", 3000);
        break;
    case ElvesPanelOutcome::Nothing: break;
    }
}

}  // namespace wtrq
