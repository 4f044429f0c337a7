// The opaque stretches of a colour-keyed picture, row by row, so that drawing it copies just
// them instead of testing every pixel against the key.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

class OpaqueRuns {
public:
    // Reads the picture's pixels and colour key as they are now; a picture without a key is one
    // run per row.
    explicit OpaqueRuns(SDL_Surface* picture);
    // Whether the runs still describe the picture: same size, pixel layout and colour key. The
    // pixels themselves are not compared; a picture must not be painted on after its runs are made.
    bool describes(const SDL_Surface* picture) const;
    // Draws the picture with its top-left corner at (x, y), clipped to the target's clip
    // rectangle, exactly as blit() would. Returns false, having drawn nothing, when it cannot
    // promise that (another pixel layout, an alpha channel, a picture that must be locked); the
    // caller then blits.
    bool draw(SDL_Surface* picture, SDL_Surface* target, int x, int y) const;
    std::size_t runCount() const { return runs.size(); }

private:
    struct Run {
        std::uint16_t row;
        std::uint16_t first;
        std::uint16_t length;
    };
    std::vector<Run> runs;
    int width = 0;
    int height = 0;
    Uint32 keyFlags = 0;
    Uint32 key = 0;
    bool usable = false;
};
