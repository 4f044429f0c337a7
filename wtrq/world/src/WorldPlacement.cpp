// Placing a new building: the preview under the mouse, its blink and cross, the spot rules, the purchase.
#include <SDL_gfxPrimitives.h>

#include <algorithm>

#include "world/World.h"

namespace wtrq {
namespace {

// For the first 250 ms of each blink cycle drawPreview returns before drawing anything. The
// preview therefore shows only for the rest of the cycle.
constexpr Ticks blinkHidden = 250;
// drawPreview restarts the blink clock once this much time has passed since the last restart,
// according to hasElapsed. This gives a cycle of 250 ms hidden and then visible until 750 ms.
constexpr Ticks blinkCycle = 750;

// Axis-aligned overlap test on tile rectangles, where touching edges do not count. For example, a
// at x 2 with width 2 covers columns 2 and 3, and b at x 4 fails the test b.x < a.x + a.width().
bool overlaps(const Building& a, const Building& b)
{
    return a.x < b.x + b.width() && b.x < a.x + a.width() && a.y < b.y + b.height() && b.y < a.y + a.height();
}

// x and y are pixel coordinates of the top-left corner, while w and h count tiles and are scaled
// by tileSize.
void drawRedCross(SDL_Surface* target, int x, int y, int w, int h)
{
    const int x2 = x + tileSize * w;
    const int y2 = y + tileSize * h;
    // Three strokes side by side make each diagonal three pixels thick.
    const int lines[6][4] = {
        {x, y, x2, y2}, {x, y + 1, x2 - 1, y2}, {x + 1, y, x2, y2 - 1},
        {x, y2, x2, y}, {x, y2 - 1, x2 - 1, y}, {x + 1, y2, x2, y + 1},
    };
    // Every stroke is drawn in opaque red.
    for (const auto& l : lines)
        lineRGBA(target, static_cast<Sint16>(l[0]), static_cast<Sint16>(l[1]), static_cast<Sint16>(l[2]),
                 static_cast<Sint16>(l[3]), 255, 0, 0, 255);
}

}  // namespace

// Any sprites of an earlier preview are released before the new type loads. Restarting the blink
// clock makes a fresh preview begin in its hidden phase.
void World::startPlacement(BuildingType type)
{
    preview.releaseSprites();
    preview.load(type, images);
    previewBlinkTick = now();
    placing = true;
}

// Drops the preview's sprites and leaves placement mode. Later followMouse, drawPreview and buy
// calls then do nothing or return NotPlacing.
void World::cancelPlacement()
{
    preview.releaseSprites();
    placing = false;
}

// Turns a mouse pixel into the preview's top-left tile. It ignores the call unless startPlacement
// has run.
void World::followMouse(int mx, int my)
{
    if (!placing) return;
    mx = std::max(mx, 0);
    // Keeps the pointer out of the top bar and inside the 480-pixel-high screen, so ty never goes
    // negative.
    my = std::clamp(my, topBarHeight, 480);
    // x is capped at 640 pixels before dividing into a tile column.
    int tx = std::min(mx, 640) / tileSize;
    int ty = (my - topBarHeight) / tileSize;
    // The whole footprint stays on the map.
    if (tx + preview.width() > mapColumns - 1) tx = mapColumns - preview.width();
    // Shifts the origin back so the last footprint tile sits on the edge. For example, a height-2
    // preview at ty = mapRows - 1 moves to mapRows - 2. The column check on the line above works
    // the same way.
    if (ty + preview.height() > mapRows - 1) ty = mapRows - preview.height();
    preview.setPosition(tx, ty);
}

void World::drawPreview(SDL_Surface* target)
{
    if (!placing) return;
    const Ticks now = this->now();
    // Hidden phase of the blink. Nothing is drawn, and the clock is not restarted here.
    if (ticksSince(now, previewBlinkTick) < blinkHidden) return;
    preview.draw(target, now);
    // The red cross is drawn over the preview whenever the spot fails any rule of isValidSpot.
    if (!isValidSpot())
        drawRedCross(target, tilePixelX(preview.x), tilePixelY(preview.y), preview.width(), preview.height());
    if (hasElapsed(now, previewBlinkTick, blinkCycle)) previewBlinkTick = now;
}

// A spot is valid only when no footprint tile is blocked on the map and no non-marker building
// overlaps it. On top of that, a Mine or Plastics building needs its matching marker under it.
bool World::isValidSpot() const
{
    const int w = preview.width();
    const int h = preview.height();
    for (int tx = preview.x; tx < preview.x + w; ++tx)
        for (int ty = preview.y; ty < preview.y + h; ++ty)
            if (tileMap.isBlocked(tx, ty)) return false;
    // Markers never block; the marker stays in the list under the building put on it.
    for (const Building& building : buildings)
        if (!isMarker(building.type) && overlaps(preview, building)) return false;
    // Tells whether a marker of the given type covers tile (tx, ty), checked against every
    // building in the list.
    auto markerOn = [this](BuildingType marker, int tx, int ty) {
        return std::any_of(buildings.begin(), buildings.end(),
                           [&](const Building& b) { return b.type == marker && b.contains(tx, ty); });
    };
    const int x = preview.x;
    const int y = preview.y;
    switch (preview.type) {
    // A Mine is one tile wide and two high. Iron under either of its two tiles is enough.
    case BuildingType::Mine: return markerOn(BuildingType::Iron, x, y) || markerOn(BuildingType::Iron, x, y + 1);
    case BuildingType::Plastics:
        // Plastics is two by two, so Oil under any one of its four tiles is enough.
        return markerOn(BuildingType::Oil, x, y) || markerOn(BuildingType::Oil, x + 1, y) ||
               markerOn(BuildingType::Oil, x, y + 1) || markerOn(BuildingType::Oil, x + 1, y + 1);
    // Every other type needs no marker.
    default: return true;
    }
}

// The checks run in a fixed order: placement mode, then the spot, then money. A call therefore
// reports the first failure it meets and changes nothing until all checks pass.
int World::buy()
{
    if (!placing) return NotPlacing;
    if (!isValidSpot()) return InvalidSpot;
    // buildCost throws for types that have no price, so only types for sale can get past this
    // line.
    const int cost = buildCost(preview.type);
    if (money < cost) return NotEnoughMoneyToBuy;
    // Loaded before paying, so a package failure costs the player nothing.
    addBuilding(preview.type, preview.x, preview.y);
    // The player stays in placement mode after a purchase, so the same preview can be bought again
    // at another spot.
    money -= cost;
    return Bought;
}

}  // namespace wtrq
