// Writes images to PNG files in any of the layouts libpng knows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The colour types of the PNG format, with the format's own numbers.
enum class EPngColour { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct SPngPaletteEntry {
    std::uint8_t r, g, b;
};

// The one colour that counts as transparent in a grey or RGB image without alpha.
struct SPngKeyColour {
    std::uint16_t r = 0, g = 0, b = 0, grey = 0;
};

// rows[0] is the top row; each holds the packed samples of one row (16-bit samples big-endian).
struct SPngImage {
    int width = 0;
    int height = 0;
    EPngColour colour = EPngColour::Rgb;
    int bitDepth = 8;
    const unsigned char* const* rows = nullptr;
    std::vector<SPngPaletteEntry> palette;   // Palette images only
    std::vector<std::uint8_t> paletteAlpha;  // alpha of the first palette entries; empty: all opaque
    bool hasKeyColour = false;
    SPngKeyColour keyColour;
};

// No time stamp or other metadata is written, so equal images give equal files. The image is
// written to a side file in the same folder and renamed over path once complete, so on failure
// nothing is left at path and an older file there is kept. A path that names something other
// than a regular file (a device such as /dev/null) is written in place. On failure, and when
// error is given, *error says what went wrong and names path.
bool WritePng(const std::string& path, const SPngImage& image, std::string* error = nullptr);

// An 8-bit RGB image: each row holds width * 3 bytes.
bool WriteRgbPng(const std::string& path, int width, int height, const unsigned char* const* rows,
                 std::string* error = nullptr);
