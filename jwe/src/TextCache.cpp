// Keeping rendered texts in the target's own format, and measuring texts once.
#include "jwe/TextCache.h"

#include "jwe/Surfaces.h"

namespace {

// Only these targets take a kept surface pixel for pixel: without an alpha channel the kept
// copy would be blended instead of copied, and a palette target maps colours its own way.
bool cacheable(const SDL_Surface* target)
{
    const SDL_PixelFormat* format = target->format;
    return format->BytesPerPixel >= 2 && format->Amask == 0 && (format->Rmask | format->Gmask | format->Bmask) != 0;
}

void appendBytes(std::string& key, Uint32 value)
{
    for (int shift = 0; shift < 32; shift += 8) key.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The text, its colour and the target's pixel layout: one kept surface fits exactly one of each.
void makeKey(std::string& key, const std::string& text, SDL_Color colour, const SDL_PixelFormat* format)
{
    key.assign(text);
    key.push_back('\0');
    key.push_back(static_cast<char>(colour.r));
    key.push_back(static_cast<char>(colour.g));
    key.push_back(static_cast<char>(colour.b));
    key.push_back(static_cast<char>(format->BitsPerPixel));
    appendBytes(key, format->Rmask);
    appendBytes(key, format->Gmask);
    appendBytes(key, format->Bmask);
}

Uint32 lowestBit(Uint32 value)
{
    return value & (~value + 1);
}

}  // namespace

TextCache::TextCache(std::size_t capacity) : capacity(capacity == 0 ? 1 : capacity)
{
}

TextCache::~TextCache()
{
    clear();
}

void TextCache::clear()
{
    for (Entry& entry : entries) SDL_FreeSurface(entry.surface);
    entries.clear();
    byKey.clear();
    widths.clear();
}

void TextCache::draw(SDL_Surface* target, int x, int y, TTF_Font* ttfFont, const std::string& text, SDL_Color colour)
{
    if (target == nullptr || ttfFont == nullptr || text.empty()) return;
    if (!cacheable(target)) {
        drawText(target, x, y, ttfFont, text, colour);
        return;
    }
    makeKey(lookupKey, text, colour, target->format);
    const auto found = byKey.find(lookupKey);
    if (found != byKey.end()) {
        entries.splice(entries.begin(), entries, found->second);
        show(*found->second, target, x, y);
        return;
    }
    SDL_Surface* kept = renderFor(target, ttfFont, text, colour);
    if (kept == nullptr) return;
    if (entries.size() >= capacity) {
        SDL_FreeSurface(entries.back().surface);
        byKey.erase(entries.back().key);
        entries.pop_back();
    }
    entries.push_front({lookupKey, kept, OpaqueRuns(kept)});
    byKey.emplace(lookupKey, entries.begin());
    show(entries.front(), target, x, y);
}

void TextCache::show(const Entry& entry, SDL_Surface* target, int x, int y)
{
    if (!entry.runs.draw(entry.surface, target, x, y)) blit(entry.surface, target, x, y);
}

SDL_Surface* TextCache::renderFor(SDL_Surface* target, TTF_Font* ttfFont, const std::string& text, SDL_Color colour)
{
    SDL_Surface* rendered = TTF_RenderText_Solid(ttfFont, text.c_str(), colour);
    if (rendered == nullptr) return nullptr;
    const SDL_PixelFormat* format = target->format;
    SDL_Surface* kept = SDL_CreateRGBSurface(SDL_SWSURFACE, rendered->w, rendered->h, format->BitsPerPixel,
                                             format->Rmask, format->Gmask, format->Bmask, 0);
    if (kept == nullptr) {
        SDL_FreeSurface(rendered);
        return nullptr;
    }
    // The rendering holds two colours, its transparent background and the text's. Any pixel
    // value but the text's marks the background here: the text's with its lowest colour bit
    // turned over.
    const Uint32 ink = SDL_MapRGB(kept->format, colour.r, colour.g, colour.b);
    const Uint32 background = ink ^ lowestBit(format->Rmask | format->Gmask | format->Bmask);
    SDL_FillRect(kept, nullptr, background);
    SDL_UpperBlit(rendered, nullptr, kept, nullptr);
    SDL_FreeSurface(rendered);
    SDL_SetColorKey(kept, SDL_SRCCOLORKEY, background);
    return kept;
}

int TextCache::width(TTF_Font* ttfFont, const std::string& text)
{
    if (ttfFont == nullptr) return 0;
    const auto found = widths.find(text);
    if (found != widths.end()) return found->second;
    int w = 0;
    int h = 0;
    TTF_SizeText(ttfFont, text.c_str(), &w, &h);
    // Texts measured once and never again (old status lines) must not pile up.
    if (widths.size() >= 4 * capacity) widths.clear();
    widths.emplace(text, w);
    return w;
}
