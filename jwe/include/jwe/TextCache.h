// Rendered lines of text kept for reuse, so a line drawn on every frame is rendered only when
// it changes.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "jwe/OpaqueRuns.h"

// Holds, for one font, the texts it drew lately, each already in the format of the surface it
// was drawn on, with the runs of its lit pixels, so that drawing it again copies just those.
// The least recently drawn text goes first when the cache is full.
// careful: the cache belongs to one font; opening another font must clear it.
class TextCache {
public:
    explicit TextCache(std::size_t capacity = 64);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Draws exactly what drawText would draw with the same arguments. A target with an alpha
    // channel, or with one byte per pixel, gets the uncached drawText.
    void draw(SDL_Surface* target, int x, int y, TTF_Font* ttfFont, const std::string& text, SDL_Color colour);
    // Width in pixels of a text as TTF_SizeText measures it (0 when it cannot be measured).
    int width(TTF_Font* ttfFont, const std::string& text);
    // Frees every kept surface and forgets every width.
    void clear();
    std::size_t size() const { return entries.size(); }

private:
    struct Entry {
        std::string key;
        SDL_Surface* surface;
        OpaqueRuns runs;
    };
    void show(const Entry& entry, SDL_Surface* target, int x, int y);
    SDL_Surface* renderFor(SDL_Surface* target, TTF_Font* ttfFont, const std::string& text, SDL_Color colour);

    std::size_t capacity;
    std::list<Entry> entries;  // most recently drawn first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey;
    std::unordered_map<std::string, int> widths;
    std::string lookupKey;  // reused, so that finding a kept text allocates nothing
};
