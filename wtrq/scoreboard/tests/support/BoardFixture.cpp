// The board fixture: dummy display, font, fixture package, pushed keys and frame read-back.
#include "BoardFixture.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "jwe/Font.h"
#include "jwe/ScratchFolder.h"
#include "jwe/Screen.h"
#include "jwe/Surfaces.h"
#include "LoopbackServer.h"
#include "pjw/PackageWriter.h"
#include "SdlFixtures.h"
#include "scoreboard/FittedText.h"
#include "wtrq/scoreclient/ScoreExchange.h"

namespace fs = std::filesystem;

namespace boardtest {

using wtrq::test::pushEvent;
using wtrq::test::solidPicture;

namespace {

// An exchange the board left while it waited (Escape, a window close) ends by itself within one
// slice of its wait, and the next exchange's start and end reap its thread. A short probe
// exchange does that here, so the leak check sees only what the board itself keeps.
void reapLeftExchanges()
{
    SDL_Delay(120);
    // The probe aims at a port that was bound and then closed, so nothing listens there and the
    // exchange ends quickly. Polling until it is done lets its start and end reap earlier threads.
    wtrq::ScoreExchange probe({"127.0.0.1", closedLoopbackPort()}, "", 0, std::chrono::seconds(2));
    while (!probe.poll()) {
        SDL_Delay(5);
    }
}

}  // namespace

// Each press becomes a key-down followed by a key-up with the same key and modifiers, queued in
// the order given.
void pushKeys(const std::vector<KeyPress>& presses)
{
    for (const KeyPress& press : presses) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = press.key;
        event.key.keysym.mod = press.mod;
        pushEvent(event);
        // The same event is reused, so the key-up carries the key-down's keysym.
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        pushEvent(event);
    }
}

void pushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    pushEvent(event);
}

void drainEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
}

// Only w × BytesPerPixel bytes of each row are copied, skipping pitch padding. At 640 × 24 bits
// that is 1920 bytes per row, so captures compare equal whatever the pitch is.
std::vector<std::uint8_t> captureScreen()
{
    SDL_Surface* surface = screen.surface();
    lockSurface(surface);
    std::vector<std::uint8_t> bytes;
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    const int rowBytes = surface->w * surface->format->BytesPerPixel;
    for (int row = 0; row < surface->h; ++row) {
        bytes.insert(bytes.end(), pixels + row * surface->pitch, pixels + row * surface->pitch + rowBytes);
    }
    unlockSurface(surface);
    return bytes;
}

// Saves the shown screen, then paints the background and the lines with the same font and drawing
// calls on the real screen. It captures that frame and restores the saved pixels. The result
// matches byte for byte only when the board drew exactly these lines.
std::vector<std::uint8_t> frameWith(const std::vector<TextAt>& lines)
{
    SDL_Surface* target = screen.surface();
    const std::vector<std::uint8_t> shown = captureScreen();
    // A plain fill stands in for the board picture, because SetUp packages it as a solid
    // backgroundColour image.
    fill(target, backgroundColour.r, backgroundColour.g, backgroundColour.b);
    for (const TextAt& line : lines) {
        if (line.fitWidth > 0) {
            wtrq::FittedText(font, line.text, line.fitWidth).draw(target, line.x, line.y, SDL_Color{255, 255, 255, 0});
        } else {
            drawText(target, line.x, line.y, font.ttfFont(), line.text, SDL_Color{255, 255, 255, 0});
        }
    }
    std::vector<std::uint8_t> expected = captureScreen();
    // Put back what the board drew, so a test may read the screen again.
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceFrom(const_cast<std::uint8_t*>(shown.data()), target->w, target->h,
                                 target->format->BitsPerPixel, target->w * target->format->BytesPerPixel,
                                 target->format->Rmask, target->format->Gmask, target->format->Bmask, 0);
    SDL_BlitSurface(copy, nullptr, target, nullptr);
    SDL_FreeSurface(copy);
    return expected;
}

std::vector<TextAt> boardLines(const std::string& page, std::vector<TextAt> phaseLines)
{
    phaseLines.push_back({50, 435, "ESC: Return to main menu"});
    phaseLines.push_back({400, 420, "To see all scores, visit:"});
    // The page is fitted to 240 pixels, from x 400 to the right edge of the 640-pixel screen.
    phaseLines.push_back({400, 440, page, 640 - 400});
    return phaseLines;
}

ScriptedPacer::ScriptedPacer(std::function<void(int)> script, std::chrono::milliseconds bound)
    : script(std::move(script)), giveUp(std::chrono::steady_clock::now() + bound)
{
}

void ScriptedPacer::passDone()
{
    // Counted before the script runs, so its first call gets 1. The time check comes first, so a
    // loop past its bound throws instead of running the script again.
    ++passes;
    if (std::chrono::steady_clock::now() > giveUp) {
        throw std::runtime_error("the board's loop went on long after the script was done");
    }
    script(passes);
    SDL_Delay(1);
}

void BoardFixture::SetUp()
{
    // The start folder is kept for TearDown. The process then moves into the test folder, so the
    // relative "data/gui.pjw" resolves there.
    startFolder = fs::current_path();
    testFolder.emplace();
    folder = testFolder->path;
    fs::create_directories(folder / "data");
    pjw::writePackage((folder / "data" / "gui.pjw").string(),
                      {{"scoreboard.png", solidPicture(640, 480, backgroundColour)}}, 42);
    fs::current_path(folder);
    // The screen is set up before TTF_Init and the font; TearDown undoes these in reverse.
    screen.init(SDL_INIT_VIDEO, 640, 480, 24, SDL_SWSURFACE);
    TTF_Init();
    font.open(WTRQ_BOARD_TEST_FONT, 16);
}

void BoardFixture::TearDown()
{
    // Exchanges are reaped before SDL shuts down. The font is closed before TTF_Quit, and the old
    // folder is restored before the test folder is removed.
    reapLeftExchanges();
    font.close();
    TTF_Quit();
    SDL_Quit();
    fs::current_path(startFolder);
    testFolder.reset();
    scratchFolder().removeAll();
}

}  // namespace boardtest
