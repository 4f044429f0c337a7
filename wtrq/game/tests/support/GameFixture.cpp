// Shared set-up of the game screen tests.
#include "support/GameFixture.h"

#include <SDL_ttf.h>

#include "jwe/Events.h"
#include "jwe/Font.h"
#include "jwe/ScratchFolder.h"
#include "jwe/Screen.h"
#include "SdlFixtures.h"
#include "support/WorldFixture.h"

namespace wtrq::test {

namespace {

// Drives the game screen tests: the push helpers put made-up SDL events on SDL's queue, which
// TestInput::poll reads back. SdlFixture brings up a 640 x 480 screen and the test font and shuts
// SDL down again. GameFixture builds a GameScreen wired to the fake clock, input, sounds, random
// source, images and score board, generates a map from two tile types with the obstacle scripted
// at (19, 0), and starts a run. click, chooseFromBuildMenu and buyAt build on each other, so each
// step sees the previous frame's hover state.
SDL_Surface* solidSurface(Uint32 rgb)
{
    SDL_Surface* surface = makeMemorySurface(640, 32);
    SDL_FillRect(surface, nullptr, rgb);
    return surface;
}

}  // namespace

int TestInput::poll(SDL_Event* event)
{
    return pollEvent(event);
}

void pushButton(Uint8 button, bool pressed)
{
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    pushEvent(event);
}

void pushKey(SDLKey key, SDLMod mod)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    pushEvent(event);
}

void pushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    pushEvent(event);
}

void pushFocus(Uint8 state, bool gained)
{
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.state = state;
    event.active.gain = gained ? 1 : 0;
    pushEvent(event);
}

void SdlFixture::SetUp()
{
    screen.init(SDL_INIT_VIDEO, 640, 480, 32, SDL_SWSURFACE);
    TTF_Init();
    font.open(WTRQ_GAME_TEST_FONT, 16);
}

void SdlFixture::TearDown()
{
    font.close();
    TTF_Quit();
    SDL_Quit();
    scratchFolder().removeAll();
}

void GameFixture::SetUp()
{
    SdlFixture::SetUp();
    GameSeams seams;
    seams.clock = &clock;
    seams.input = &input;
    seams.sounds = &sounds;
    seams.random = &random;
    seams.images = &images;
    seams.scoreBoard = &board;
    game = std::make_unique<GameScreen>(pacer, GameOptions{}, seams);
    // The map is made from these two tile types; types[1] is explicitly marked as not ground.
    std::vector<TileType> types(2);
    types[0].image = adoptSurface(makeMemorySurface(32, 32));
    types[1].isGround = false;
    types[1].image = adoptSurface(makeMemorySurface(32, 32));
    game->tileMap.useTileTypes(std::move(types));
    scriptMapWithObstacles(random, {{19, 0}});
    game->tileMap.generate(random);
    random.fallBackTo(0);
    game->topBar = solidSurface(0x203040);
    game->topBarDown = solidSurface(0x405060);
    game->beginRun();
    frame = makeMemorySurface(640, 480);
}

void GameFixture::TearDown()
{
    // The frame and the game are released before SdlFixture::TearDown calls SDL_Quit.
    SDL_FreeSurface(frame);
    game.reset();
    SdlFixture::TearDown();
}

void GameFixture::drawOnce()
{
    game->drawFrame(frame);
}

void GameFixture::click(int x, int y, Uint8 button)
{
    input.position = {x, y};
    // A frame is drawn at the new mouse position before the press, so the game knows what is
    // hovered when it handles the click.
    drawOnce();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = button;
    press.button.state = SDL_PRESSED;
    game->handleEvent(press);
}

void GameFixture::chooseFromBuildMenu(int item, int x, int y)
{
    click(x, y, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(game->buildMenuOpen);
    // Item 1 is at buildMenuY + 14, and each later item is 24 pixels lower; for example, item 3 is
    // clicked at buildMenuY + 62, buildMenuX + 100.
    click(game->buildMenuX + 100, game->buildMenuY + 14 + 24 * (item - 1));
}

void GameFixture::buyAt(BuildingType type, int tx, int ty)
{
    // The BuildingType's value is used as its 1-based position in the build menu.
    chooseFromBuildMenu(static_cast<int>(type));
    clickTile(tx, ty);
    ASSERT_EQ(game->statusLine().currentText(), "Building successfully bought!");
}

}  // namespace wtrq::test
