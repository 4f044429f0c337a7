// The info panel: opening near the building, the lines for each type, closing on a click outside.
#include "game/InfoPanel.h"

#include <SDL_gfxPrimitives.h>

#include <algorithm>

#include "game/PanelLook.h"
#include "jwe/Utilities.h"

namespace wtrq {

namespace {

// foundry is an index into world.buildings, matched against each carrier's foundry field.
bool carrierSupplies(const World& world, int foundry)
{
    return std::any_of(world.elves.begin(), world.elves.end(),
                       [foundry](const Elf& elf) { return elf.type == ElfType::Carrier && elf.foundry == foundry; });
}

}  // namespace

// Finds the first non-marker building under the clicked tile. The panel opens one tile right of
// and two below the building's corner tile, and is clamped to the window. A building at tile (19,
// 10) gives infoX 640, moved to 430, and infoY 384, moved to 334 if the panel would pass 480.
bool openInfoPanel(World& world, int mx, int my)
{
    const int tx = mx / tileSize;
    const int ty = (my - topBarHeight) / tileSize;
    for (std::size_t i = 0; i < world.buildings.size(); ++i) {
        const Building& building = world.buildings[i];
        if (isMarker(building.type) || !building.contains(tx, ty)) {
            continue;
        }
        world.infoBuilding = static_cast<std::int32_t>(i);
        world.infoX = tileSize * (building.x + 1);
        if (world.infoX + panelWidth > 640) {
            world.infoX = 430;
        }
        world.infoY = tileSize * (building.y + 2);
        if (world.infoY + infoPanelHeight > 480) {
            world.infoY = 334;
        }
        return true;
    }
    return false;
}

// Returns true whenever a panel was open, so the click goes no further. A click inside leaves it
// open; a click outside closes it.
bool infoPanelClick(World& world, int mx, int my)
{
    if (world.infoBuilding == -1) {
        return false;
    }
    const bool inside =
        world.infoX <= mx && mx <= world.infoX + panelWidth && world.infoY <= my && my <= world.infoY + infoPanelHeight;
    if (!inside) {
        closeInfoPanel(world);
    }
    return true;
}

// -1 in infoBuilding is what every caller tests for "no panel".
void closeInfoPanel(World& world)
{
    world.infoBuilding = -1;
    world.infoX = 0;
    world.infoY = 0;
}

// Markers show only their type's lines. Offices show upkeep out of 4. Other buildings show staff
// and whether they work. A foundry with no carrier replaces the staff reason: 4 / 4 workers and no
// carrier give "[ + ] Workers: 4 / 4", then "[ - ] Not working," and "needs iron ore!".
std::vector<std::string> infoPanelLines(const World& world, int index)
{
    const Building& building = world.buildings[static_cast<std::size_t>(index)];
    std::vector<std::string> lines = buildingTypeInfo(building.type).infoLines;
    if (isMarker(building.type)) {
        return lines;
    }
    if (building.type == BuildingType::Office) {
        if (building.upkept < officeUpkeep) {
            lines.push_back("[ + ] Upkeep: " + toString(building.upkept) + " / " + "4");
        } else {
            lines.push_back("[ - ] Upkeep: 4 / 4");
        }
        return lines;
    }
    std::string reason;
    const std::string staff = toString(building.workers) + " / " + toString(building.workersNeeded);
    if (building.workers < building.workersNeeded) {
        lines.push_back("[ - ] Workers: " + staff);
        reason = "needs more workers!";
    } else {
        lines.push_back("[ + ] Workers: " + staff);
    }
    // Without ore brought in, a fully staffed foundry stands idle too.
    if (building.type == BuildingType::Foundry && !carrierSupplies(world, index)) {
        reason = "needs iron ore!";
    }
    if (reason.empty()) {
        lines.push_back("[ + ] Working!");
    } else {
        lines.push_back("[ - ] Not working,");
        lines.push_back("       " + reason);
    }
    return lines;
}

// Outlines the chosen building in red, in pixels from its tile corner and size, then draws the
// panel over the map.
void drawInfoPanel(const World& world, SDL_Surface* target)
{
    if (world.infoBuilding == -1) {
        return;
    }
    const Building& building = world.buildings[static_cast<std::size_t>(world.infoBuilding)];
    const int left = tilePixelX(building.x);
    const int top = tilePixelY(building.y);
    rectangleRGBA(target, left, top, left + tileSize * building.width(), top + tileSize * building.height(), 200, 0, 0,
                  255);
    drawPanelFrame(target, world.infoX, world.infoY, panelWidth, infoPanelHeight);
    drawPanelLines(target, world.infoX, world.infoY, infoPanelLines(world, world.infoBuilding));
}

}  // namespace wtrq
