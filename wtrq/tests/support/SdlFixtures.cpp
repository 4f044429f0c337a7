// File contents, pushed events and one-colour BMPs for the wtrq tests.
#include "SdlFixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "TempFolder.h"

namespace wtrq::test {

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void pushEvent(SDL_Event event)
{
    if (SDL_PushEvent(&event) != 0) throw std::runtime_error(std::string("SDL_PushEvent failed: ") + SDL_GetError());
}

std::vector<std::uint8_t> solidPicture(int width, int height, SDL_Color colour)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    if (!surface) throw std::runtime_error(std::string("SDL_CreateRGBSurface failed: ") + SDL_GetError());
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
    // SDL 1.2 saves BMPs to files only, so the picture passes through a folder of its own.
    TempFolder folder;
    const std::string path = folder.file("picture.bmp");
    const bool saved = SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) throw std::runtime_error("cannot save " + path + ": " + SDL_GetError());
    return fileBytes(path);
}

}  // namespace wtrq::test
