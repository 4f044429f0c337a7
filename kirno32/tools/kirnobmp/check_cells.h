// Draws kirno32's check-box bitmap: 5 columns x 3 rows of 14 x 13 cells, as 4-bit colour-table indices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kirnobmp {

constexpr int cellWidth = 14;
constexpr int cellHeight = 13;
constexpr int columns = 5;
constexpr int rows = 3;
constexpr int width = cellWidth * columns;  // 70
constexpr int height = cellHeight * rows;   // 39

// Colour-table entries that the library replaces by the user's system colours at run time.
constexpr uint8_t inkWindowText = 0;
constexpr uint8_t inkShadow = 7;
constexpr uint8_t inkFace = 8;
constexpr uint8_t inkWindowFrame = 10;
constexpr uint8_t inkWindow = 11;
constexpr uint8_t inkHighlight = 15;

// Pixels top row first, one colour-table index per pixel.
std::vector<uint8_t> DrawCheckCells();

// The whole .bmp file: file header, info header, 16-entry colour table, bottom-up 4-bit rows.
std::vector<uint8_t> EncodeBmp(const std::vector<uint8_t>& pixels);

}  // namespace kirnobmp
