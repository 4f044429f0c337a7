// Draws a level overview for review: obstacles, reachable area, presents, start,
// exit, keep-out circles and the snowballs' waypoint graph.
#pragma once

#include "SLevelData.h"

#include <cstdint>
#include <string>
#include <vector>

struct SOverview {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes, rows from the top
};

// The picture is at most `maxSide` pixels on its longer side.
SOverview RenderOverview(const SLevelData& level, int maxSide);

// Writes the picture to a PNG file at path, through the engine's writer, so that nothing
// half-written is left behind. Returns false with a one-line message naming path in `error`.
bool WriteOverview(const std::string& path, const SOverview& picture, std::string& error);
