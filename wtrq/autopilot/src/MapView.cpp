// Spot finding for the pilot, from the same rules the game applies to a placement.
#include "autopilot/MapView.h"

#include <cstdlib>

namespace wtrq::pilot {

namespace {

// Tiles are stored column by column: the index of (x, y) is x * mapRows + y, so every tile in a
// column sits next to the one below it, and the last tile has index mapColumns * mapRows - 1.
// Callers check isOnMap first, except reserved.
int cell(int x, int y)
{
    return x * mapRows + y;
}

}  // namespace

// owner is filled from the last building back to the first, so where footprints overlap the lowest
// index is what stays. Deposit markers are skipped, so a deposit tile stays free. This loop must
// run before the keep loops, because unusedDeposits reads owner through buildingAt.
MapView::MapView(const TileMap& map, const std::vector<Building>& buildings, bool keepAroundIron, bool keepAroundOil)
    : map(map), buildings(buildings), owner(mapColumns * mapRows, -1), keep(mapColumns * mapRows, false)
{
    for (int i = static_cast<int>(buildings.size()) - 1; i >= 0; --i) {
        const Building& b = buildings[i];
        if (isMarker(b.type)) continue;
        for (int x = b.x; x < b.x + b.width(); ++x)
            for (int y = b.y; y < b.y + b.height(); ++y)
                if (isOnMap(x, y)) owner[cell(x, y)] = i;
    }
    // A mine fits with the iron under its first or second tile (see fits), so its top can start at
    // the deposit's row or the row above. Keeping the deposit's column from y - 1 to y + 1 covers
    // both places.
    for (const TilePos deposit : keepAroundIron ? unusedDeposits(BuildingType::Iron) : std::vector<TilePos>{})
        for (int y = deposit.y - 1; y <= deposit.y + 1; ++y)
            if (isOnMap(deposit.x, y)) keep[cell(deposit.x, y)] = true;
    // A plastics footprint holding the oil anywhere among its four tiles can start at x - 1 or x
    // and at y - 1 or y. That covers the 3 x 3 square around the deposit.
    for (const TilePos deposit : keepAroundOil ? unusedDeposits(BuildingType::Oil) : std::vector<TilePos>{})
        for (int x = deposit.x - 1; x <= deposit.x + 1; ++x)
            for (int y = deposit.y - 1; y <= deposit.y + 1; ++y)
                if (isOnMap(x, y)) keep[cell(x, y)] = true;
}

bool MapView::isFree(int x, int y) const
{
    return isOnMap(x, y) && !map.isBlocked(x, y) && owner[cell(x, y)] == -1;
}

int MapView::buildingAt(int x, int y) const
{
    return isOnMap(x, y) ? owner[cell(x, y)] : -1;
}

// A deposit counts as unused when no building covers its tile; a building standing on it clears
// its kept ground the next time a view is built.
std::vector<TilePos> MapView::unusedDeposits(BuildingType marker) const
{
    std::vector<TilePos> found;
    for (const Building& b : buildings)
        if (b.type == marker && buildingAt(b.x, b.y) == -1) found.push_back({b.x, b.y});
    return found;
}

// Every tile of the footprint must be free. A mine also needs iron under its first or second tile,
// and plastics need oil under one of their 2 x 2 tiles. Every other type places on any free
// ground.
bool MapView::fits(BuildingType type, int x, int y) const
{
    const BuildingTypeInfo& info = buildingTypeInfo(type);
    for (int tx = x; tx < x + info.width; ++tx)
        for (int ty = y; ty < y + info.height; ++ty)
            if (!isFree(tx, ty)) return false;
    const auto markerAt = [&](BuildingType marker, int tx, int ty) {
        for (const Building& b : buildings)
            if (b.type == marker && b.x == tx && b.y == ty) return true;
        return false;
    };
    if (type == BuildingType::Mine) return markerAt(BuildingType::Iron, x, y) || markerAt(BuildingType::Iron, x, y + 1);
    if (type == BuildingType::Plastics)
        return markerAt(BuildingType::Oil, x, y) || markerAt(BuildingType::Oil, x + 1, y) ||
               markerAt(BuildingType::Oil, x, y + 1) || markerAt(BuildingType::Oil, x + 1, y + 1);
    return true;
}

bool MapView::reserved(int x, int y) const
{
    return keep[cell(x, y)];
}

int MapView::freeTiles() const
{
    int count = 0;
    for (int x = 0; x < mapColumns; ++x)
        for (int y = 0; y < mapRows; ++y) count += isFree(x, y) ? 1 : 0;
    return count;
}

// Off-map tiles count as closed because isFree rejects them. For example, a 1 x 1 footprint at (0,
// 0) on an empty map closes its top and left sides, giving 2.
int MapView::packing(BuildingType type, int x, int y) const
{
    // Closed sides around the footprint: edges, obstacles and buildings.
    const BuildingTypeInfo& info = buildingTypeInfo(type);
    int closed = 0;
    for (int tx = x; tx < x + info.width; ++tx)
        closed += (isFree(tx, y - 1) ? 0 : 1) + (isFree(tx, y + info.height) ? 0 : 1);
    for (int ty = y; ty < y + info.height; ++ty)
        closed += (isFree(x - 1, ty) ? 0 : 1) + (isFree(x + info.width, ty) ? 0 : 1);
    return closed;
}

// Each placement must leave at least one free tile, for the free-elves panel. If the footprint
// would take all the free ground, or more, there is no spot. Among fitting spots, the one with the
// most closed sides wins. On a tie, the first in scan order (by x, then y) stays, since only a
// higher score replaces it.
std::optional<TilePos> MapView::bestSpot(BuildingType type, bool keepDepositsFree) const
{
    const BuildingTypeInfo& info = buildingTypeInfo(type);
    const int leftOver = freeTiles() - info.width * info.height;
    if (leftOver < 1) return std::nullopt;
    const bool needsDeposit = type == BuildingType::Mine || type == BuildingType::Plastics;
    std::optional<TilePos> best;
    int bestScore = -1;
    // The first pass skips spots touching kept ground, when asked and when the type needs no
    // deposit; the second pass runs only if that found nothing.
    for (int pass = 0; pass < 2 && !best; ++pass) {
        const bool avoidKept = keepDepositsFree && !needsDeposit && pass == 0;
        for (int x = 0; x + info.width <= mapColumns; ++x)
            for (int y = 0; y + info.height <= mapRows; ++y) {
                if (!fits(type, x, y)) continue;
                bool touchesKept = false;
                for (int tx = x; tx < x + info.width; ++tx)
                    for (int ty = y; ty < y + info.height; ++ty) touchesKept = touchesKept || reserved(tx, ty);
                if (avoidKept && touchesKept) continue;
                const int score = packing(type, x, y);
                if (score > bestScore) {
                    bestScore = score;
                    best = TilePos{x, y};
                }
            }
        // A pass that did not avoid kept ground already looked at every spot, so a second one
        // would find the same.
        if (!avoidKept) break;
    }
    return best;
}

// Obstacles and deposit markers hold no building, so they count here. The nearest tile by steps
// along rows and columns wins, and ties keep the first in scan order. There is no answer only when
// buildings cover every tile.
std::optional<TilePos> MapView::freeTile(TilePos near) const
{
    std::optional<TilePos> best;
    int bestDistance = 0;
    for (int x = 0; x < mapColumns; ++x)
        for (int y = 0; y < mapRows; ++y) {
            if (buildingAt(x, y) != -1) continue;
            const int distance = std::abs(x - near.x) + std::abs(y - near.y);
            if (!best || distance < bestDistance) {
                best = TilePos{x, y};
                bestDistance = distance;
            }
        }
    return best;
}

}  // namespace wtrq::pilot
