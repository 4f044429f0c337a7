// 8-bit RGB PNG pictures through libpng: encoded in memory, or saved whole to a file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wtrq {

// Gives 0xRRGGBB for the pixel at (x, y); row 0 is the top.
using PixelColour = std::function<std::uint32_t(int x, int y)>;

// Throws std::runtime_error when libpng refuses the picture (an empty one, say).
std::vector<std::uint8_t> encodeRgbPng(int width, int height, const PixelColour& colour);

// Writes to a side file in the same folder and renames it over path once complete, so a failure
// leaves nothing at path and keeps an older file there. A path naming something other than a
// regular file (a device such as /dev/null) is written in place. Throws std::runtime_error
// naming path and the reason.
void saveRgbPng(const std::string& path, int width, int height, const PixelColour& colour);

}  // namespace wtrq
