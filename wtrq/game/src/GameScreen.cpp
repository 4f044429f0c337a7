// The play screen's life: loading, the play loop, drawing a frame, and letting go of it all.
#include "game/GameScreen.h"

#include <SDL_image.h>

#include "game/BuildMenu.h"
#include "game/ElvesPanel.h"
#include "game/GameMenu.h"
#include "game/InfoPanel.h"
#include "game/PanelLook.h"
#include "game/SampleSounds.h"
#include "jwe/Exceptions.h"
#include "jwe/Package.h"
#include "jwe/ScratchFolder.h"
#include "jwe/Screen.h"
#include "jwe/SoundMute.h"
#include "jwe/Surfaces.h"
#include "jwe/Utilities.h"
#include "scoreboard/ScoreBoard.h"

namespace wtrq {

namespace {

// Returns the given seam object, or builds one into own. The reference stays good only while own
// lives.
template <typename T, typename Make>
T& chosen(T* given, std::unique_ptr<T>& own, Make make)
{
    if (given != nullptr) {
        return *given;
    }
    own = make();
    return *own;
}

// With no images given, a CachedImages is built that reads through a PackageImages. Both are
// stored in the caller's pointers, and the package object must outlive the cache that refers to
// it.
GameImages& chosenImages(GameImages* given, std::unique_ptr<PackageImages>& packages,
                         std::unique_ptr<CachedImages>& cache)
{
    if (given != nullptr) {
        return *given;
    }
    packages = std::make_unique<PackageImages>();
    cache = std::make_unique<CachedImages>(*packages);
    return *cache;
}

// The member is extracted to the scratch file and loaded from it before the next extraction. A
// failed load throws with SDL_image's error text.
SDL_Surface* loadMember(Package& package, const std::string& member)
{
    package.extract(member);
    SDL_Surface* picture = loadImage(scratchPath("temp.tmp"));
    if (picture == nullptr) {
        throw FileLoadingFailed(member, IMG_GetError());
    }
    return picture;
}

}  // namespace

// Seconds are not padded: 125 gives "Time left: 2:5".
std::string timeLeftText(std::int32_t secondsLeft)
{
    return "Time left: " + toString(secondsLeft / 60) + ":" + toString(secondsLeft % 60);
}

// Each seam left null falls back to the real SDL clock, input, randomness, sounds, score board or
// package images. status and world take clock, which reads through passClock and playClock, so
// they see the held and paused time.
GameScreen::GameScreen(FramePacer& pacer, GameOptions options, GameSeams seams)
    : pacer(pacer), options(options), playClock(seams.clock != nullptr ? *seams.clock : sdlTicks()),
      passClock(playClock), clock(passClock), input(seams.input != nullptr ? *seams.input : sdlInput()),
      random(seams.random != nullptr ? *seams.random : runtimeRandom()),
      sounds(chosen(seams.sounds, ownSounds, [] { return std::make_unique<SampleSounds>(); })),
      scoreBoard(chosen(seams.scoreBoard, ownScoreBoard, [&] { return std::make_unique<ScoreBoard>(pacer, &input); })),
      status(clock), overlay(seams.overlay),
      world(tileMap, chosenImages(seams.images, packageImages, cachedImages), clock, random)
{
}

// Sounds and the world are released before the top bar pictures and the map they draw on.
GameScreen::~GameScreen()
{
    sounds.release();
    world.release();
    freeSurface(topBar);
    freeSurface(topBarDown);
    tileMap.clear();
}

// Must run before run(). The old top bar pictures are freed first, so a second load replaces them
// without leaking. The menus, hover, result, elf timer and time left are reset here.
void GameScreen::loadResources()
{
    tileMap.load(random);
    Package gui("data/gui.pjw");
    freeSurface(topBar);
    freeSurface(topBarDown);
    topBar = loadMember(gui, "topbar.png");
    topBarDown = loadMember(gui, "topbar_down.png");
    gui.close();
    buildMenuOpen = gameMenuOpen = false;
    buildMenuHover = gameMenuHover = -1;
    result = true;
    elvesTick = clock.now();
    secondsLeft = options.gameSeconds;
    sounds.load();
}

// run returns result: true for back to the main menu, false for quitting the program or a score
// board that reports false.
bool GameScreen::run()
{
    beginRun();
    while (runPass()) {}
    return endRun();
}

void GameScreen::beginRun()
{
    running = true;
    result = true;
    gameOver = false;
    secondTick = clock.now();
}

// hold freezes the time for the whole pass, so the events, countdown and drawing all read one
// value. It is released before the flip.
bool GameScreen::runPass()
{
    passClock.hold();
    // A running game draws every pass; a paused one only when something asks for it.
    bool redraw = !isPaused();
    SDL_Event event;
    while (input.poll(&event)) {
        // A window close stops the game without changing result; Escape also sets result to true.
        // Both events still go on to the handlers below.
        if (event.type == SDL_QUIT) {
            running = false;
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
            running = false;
            result = true;
        }
        // Mute and pause keys and focus events stop here. While paused, handlePauseEvent takes
        // every event, so clicks never reach the game.
        if (handleMuteKey(event) || handlePauseEvent(event, redraw)) {
            continue;
        }
        handleEvent(event);
    }
    countDown();
    if (redraw) {
        drawFrame(screen.surface());
    }
    passClock.release();
    if (redraw) {
        screen.flip();
    }
    // A paused game sleeps until an event comes instead of pacing frames.
    if (isPaused() && running) {
        pacer.waitForEvents();
    } else {
        pacer.passDone();
    }
    return running;
}

void GameScreen::countDown()
{
    // A game the player has just left (Escape, the menu, a window close) ends without a score,
    // even in the frame in which its time would have run out.
    if (!running) {
        return;
    }
    // One step per 1000 ms: with secondsLeft at 1, the next step makes it 0 and ends the game with
    // gameOver set.
    if (!hasElapsed(clock.now(), secondTick, 1000)) {
        return;
    }
    --secondsLeft;
    if (secondsLeft <= 0) {
        running = false;
        gameOver = true;
    }
    // From now, not from the step's due time: a slow frame lengthens the second, never shortens it.
    secondTick = clock.now();
}

// Only a game whose time ran out shows the score board; false from it turns result to false.
bool GameScreen::endRun()
{
    if (gameOver && !scoreBoard.showScoreBoard(world.finalScore())) {
        result = false;
    }
    return result;
}

// Later draws cover earlier ones: map, bar, stocks, buildings, elves, panels, time, status, pause
// sign, overlay. Elves move every 500 ms, but only in frames that are drawn.
void GameScreen::drawFrame(SDL_Surface* target)
{
    tileMap.draw(target);
    blit(gameMenuOpen ? topBarDown : topBar, target, 0, 0);
    drawStocks(target);
    world.produceAndDraw(target);
    if (hasElapsed(clock.now(), elvesTick, 500)) {
        world.updateElves();
        elvesTick = clock.now();
    }
    world.drawElves(target);
    if (!selectionWaits()) {
        const MousePosition mouse = input.mouse();
        drawElvesPanel(world, target, mouse.x, mouse.y);
        drawInfoPanel(world, target);
        drawBuildMenu(target);
        drawGameMenu(target);
        if (world.placing) {
            world.followMouse(mouse.x, mouse.y);
            world.drawPreview(target);
        }
    }
    drawTimeLeft(target);
    drawStatus(target);
    if (isPaused()) {
        drawPaused(target);
    }
    if (overlay != nullptr) {
        overlay->draw(target);
    }
}

// True when any of the four choices waits for a tile click; menus and panels are then neither
// drawn nor clicked.
bool GameScreen::selectionWaits() const
{
    return world.pendingHire != -1 || world.workerToAssign != -1 || world.carrierForMine != -1 ||
           world.carrierForFoundry != -1;
}

void GameScreen::drawStocks(SDL_Surface* target)
{
    drawGameText(target, 211, 8, toString(world.money), textColour);
    drawGameText(target, 336, 8, toString(world.wood), textColour);
    drawGameText(target, 449, 8, toString(world.steel), textColour);
    drawGameText(target, 583, 8, toString(world.plastic), textColour);
}

// Works out the hover while drawing; handleBuildMenuClick reads the value stored here.
void GameScreen::drawBuildMenu(SDL_Surface* target)
{
    if (!buildMenuOpen) {
        return;
    }
    const MousePosition mouse = input.mouse();
    buildMenuHover = buildMenuItemAt(buildMenuX, buildMenuY, mouse.x, mouse.y);
    drawBuildMenuPanel(target, buildMenuX, buildMenuY, buildMenuHover);
}

// Like the build menu, the hover found here is what handleLeftClick reads.
void GameScreen::drawGameMenu(SDL_Surface* target)
{
    if (!gameMenuOpen) {
        return;
    }
    const MousePosition mouse = input.mouse();
    gameMenuHover = gameMenuItemAt(mouse.x, mouse.y);
    drawGameMenuPanel(target, gameMenuHover);
}

void GameScreen::drawTimeLeft(SDL_Surface* target)
{
    const std::string text = timeLeftText(secondsLeft);
    // Light copies around the black one make an outline that reads on any ground.
    drawGameText(target, 498, 40, text, textColour);
    drawGameText(target, 502, 40, text, textColour);
    drawGameText(target, 500, 38, text, textColour);
    drawGameText(target, 500, 42, text, textColour);
    drawGameText(target, 500, 40, text, SDL_Color{0, 0, 0, 0});
}

}  // namespace wtrq
