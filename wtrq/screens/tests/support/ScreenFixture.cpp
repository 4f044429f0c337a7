// The screen fixture: dummy display, interface font, fixture package and pushed events.
#include "ScreenFixture.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "jwe/Font.h"
#include "jwe/ScratchFolder.h"
#include "jwe/Screen.h"
#include "jwe/Surfaces.h"
#include "pjw/PackageWriter.h"
#include "SdlFixtures.h"

namespace fs = std::filesystem;

namespace screentest {

using wtrq::test::fileBytes;
using wtrq::test::pushEvent;

// Narrows each channel to Uint8 and forwards to the shared one-colour BMP writer.
std::vector<uint8_t> solidPicture(int width, int height, Rgb colour)
{
    return wtrq::test::solidPicture(
        width, height,
        SDL_Color{static_cast<Uint8>(colour.r), static_cast<Uint8>(colour.g), static_cast<Uint8>(colour.b), 0});
}

// A name in both sets is left out; garbling replaces the data before the leave-out check.
void writeGuiPackage(const fs::path& folder, const std::set<std::string>& leaveOut, const std::set<std::string>& garble)
{
    std::vector<pjw::PackageMember> members = {
        {"palab.ttf", fileBytes(WTRQ_TEST_FONT)},
        {"start_menu.png", solidPicture(640, 480, menuBackground)},
        {"help1.png", solidPicture(640, 480, helpPageColours[0])},
        {"help2.png", solidPicture(640, 480, helpPageColours[1])},
        {"help3.png", solidPicture(640, 480, helpPageColours[2])},
    };
    std::vector<pjw::PackageMember> kept;
    for (pjw::PackageMember& member : members) {
        if (garble.count(member.name)) {
            member.data = {'n', 'o', 'p', 'e'};
        }
        if (!leaveOut.count(member.name)) {
            kept.push_back(std::move(member));
        }
    }
    fs::create_directories(folder / "data");
    // The screens open "data/gui.pjw" relative to the current directory, which SetUp moves into
    // folder.
    pjw::writePackage((folder / "data" / "gui.pjw").string(), kept, 42);
}

// Counts the pass first, so the script sees numbers from 1, and throws at pass 2001 without
// running it; the exception leaves the screen loop and fails the test instead of letting it hang.
void ScriptedPacer::passDone()
{
    ++passes;
    if (passes > 2000) {
        throw std::runtime_error("a screen loop went on for 2000 passes");
    }
    script(passes);
}

void pushKey(SDLKey key, bool pressed)
{
    // Zero-initialised, so the modifiers and other unset fields of the pushed key are 0.
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    pushEvent(event);
}

void pushKeyStroke(SDLKey key)
{
    pushKey(key, true);
    pushKey(key, false);
}

void pushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    pushEvent(event);
}

void pushExpose()
{
    SDL_Event event{};
    event.type = SDL_VIDEOEXPOSE;
    pushEvent(event);
}

void pushMouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    pushEvent(event);
}

void pushMouseClick(int x, int y, Uint8 button)
{
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.state = SDL_PRESSED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    pushEvent(event);
    // The same event is reused, so the release carries the press's button and position.
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    pushEvent(event);
}

// SDL_GetRGB turns the raw pixel into 8-bit channels through the surface's format, so comparisons
// do not depend on the screen's depth.
Rgb pixelAt(int x, int y)
{
    SDL_Surface* surface = screen.surface();
    lockSurface(surface);
    Uint8 r, g, b;
    SDL_GetRGB(getPixel(surface, x, y), surface->format, &r, &g, &b);
    unlockSurface(surface);
    return {r, g, b};
}

// Each pixel goes through pixelAt, locking each time; a 120 x 45 box is 5400 reads.
int countColour(int x, int y, int width, int height, Rgb colour)
{
    int count = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            count += pixelAt(column, row) == colour;
        }
    }
    return count;
}

// Item boxes start at x 100 and y 300 + 50 * item, so Help's spans y 350 to 394; an item is
// highlighted with over 20 highlighted pixels and no plain ones, plain with at least 20 plain and
// no highlighted ones, and anything else returns -1 at once.
int highlightedMenuItem()
{
    int found = -1;
    for (int item = 0; item < 3; ++item) {
        const int y = 300 + 50 * item;
        const int bright = countColour(100, y, 120, 45, highlighted);
        const int dark = countColour(100, y, 120, 45, plain);
        if (bright > 20 && dark == 0) {
            if (found != -1) {
                return -1;
            }
            found = item;
        } else if (dark < 20 || bright != 0) {
            return -1;  // an item drawn neither way, or in both colours
        }
    }
    return found;
}

// The package goes into folder before the directory moves there; TTF_Init precedes any font
// opening, and the test font is copied to the scratch name the menu opens at size 36, while the
// shared font opens at 16.
void ScreenFixture::SetUp()
{
    startFolder = fs::current_path();
    testFolder.emplace();
    folder = testFolder->path;
    writeGuiPackage(folder);
    fs::current_path(folder);
    screen.init(SDL_INIT_VIDEO, 640, 480, 24, SDL_SWSURFACE);
    TTF_Init();
    fs::copy_file(WTRQ_TEST_FONT, scratchPath("guifont.ttf"), fs::copy_options::overwrite_existing);
    font.open(scratchPath("guifont.ttf"), 16);
}

// Undoes SetUp in reverse: the font closes before TTF_Quit, and the directory is restored before
// the test folder is removed.
void ScreenFixture::TearDown()
{
    font.close();
    TTF_Quit();
    SDL_Quit();
    fs::current_path(startFolder);
    testFolder.reset();
    scratchFolder().removeAll();
}

}  // namespace screentest
