// Shared ownership of SDL surfaces and the one blit every world object draws with.
#include "world/Sprite.h"

#include <optional>

#include "jwe/OpaqueRuns.h"

namespace wtrq {
namespace {

// Lives in the sprite's control block, beside the count of holders, so every copy of a sprite
// finds the same runs.
struct SurfaceRelease {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    std::optional<OpaqueRuns> runs;
};

}  // namespace

Sprite adoptSurface(SDL_Surface* surface)
{
    if (!surface) return {};
    return Sprite(surface, SurfaceRelease{});
}

void drawSprite(const Sprite& sprite, SDL_Surface* target, int x, int y)
{
    if (!sprite || !target) return;
    // The colour key is set after a picture is adopted, so the runs are made at the first draw
    // and made again should the key change.
    if (SurfaceRelease* owner = std::get_deleter<SurfaceRelease>(sprite)) {
        if (!owner->runs || !owner->runs->describes(sprite.get())) owner->runs.emplace(sprite.get());
        if (owner->runs->draw(sprite.get(), target, x, y)) return;
    }
    SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_UpperBlit(sprite.get(), nullptr, target, &where);
}

}  // namespace wtrq
