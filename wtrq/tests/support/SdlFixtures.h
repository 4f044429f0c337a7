// Small helpers the wtrq tests share: file contents, pushed SDL events and one-colour pictures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace wtrq::test {

// The whole file; empty when it cannot be read.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path);
// Puts an event on SDL's queue; throws std::runtime_error when the queue refuses it.
void pushEvent(SDL_Event event);
// A 24-bit BMP of one colour (SDL_image reads it whatever a package member is called).
std::vector<std::uint8_t> solidPicture(int width, int height, SDL_Color colour);

}  // namespace wtrq::test
