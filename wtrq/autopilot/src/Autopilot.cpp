// The pilot's choices: what the economy needs next, and the click that gets it from the screen
// as it stands (a menu open, a placement under way, an elf waiting for its office).
#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cstdlib>

#include "game/BuildMenu.h"
#include "game/ElvesPanel.h"

namespace wtrq::pilot {

namespace {

constexpr int workerPrice = 200;
constexpr int geologistPrice = 600;
constexpr int carrierPrice = 400;
constexpr int hireWorker = 7;
constexpr int hireGeologist = 8;
constexpr int hireCarrier = 9;
// Searching geologists at a time: enough to find a deposit soon, not so many that money goes.
constexpr int searchersWanted = 2;
constexpr int geologistsAtMost = 10;

// Steel a foundry makes per second with this many carriers.
double steelPerSecond(int carriers)
{
    if (carriers < 1) return 0.0;
    const int period = std::max(1000, 500 * (7 - carriers));
    return 3000.0 / period;
}

// Where an item of the build menu is on the screen: inside its band, away from the edges.
PilotStep menuItem(const GameScreen& game, int item)
{
    return {game.buildMenuX + 100, game.buildMenuY + 14 + 24 * (item - 1), SDL_BUTTON_LEFT};
}

struct Census {
    int count[9] = {};
    int room = 0;  // elves the offices can still upkeep
    int freeWorkers = 0;
    int freeCarriers = 0;
    int searching = 0;
    int deficit = 0;
    int understaffed = -1;  // the first building still short of workers
    int workingMine = -1;
    std::vector<int> incoming;
};

Census takeCensus(const World& world)
{
    Census census;
    census.incoming.assign(world.buildings.size(), 0);
    for (const Elf& elf : world.elves) {
        if (elf.type == ElfType::Worker && !elf.employed) ++census.freeWorkers;
        if (elf.type == ElfType::Carrier && !elf.routeActive) ++census.freeCarriers;
        if (elf.type == ElfType::Geologist &&
            (elf.searchState == GeologistState::Searching || elf.searchState == GeologistState::Found))
            ++census.searching;
        if (elf.type == ElfType::Worker && elf.onTheWay && !elf.hidden) {
            // Bound for the first building whose entrance is where its walk ends.
            const TilePos end{elf.x + elf.dx, elf.y + elf.dy};
            for (std::size_t i = 0; i < world.buildings.size(); ++i) {
                const Building& b = world.buildings[i];
                if (!isMarker(b.type) && b.type != BuildingType::Office && b.entrance() == end &&
                    b.workers < b.workersNeeded) {
                    ++census.incoming[i];
                    break;
                }
            }
        }
    }
    for (std::size_t i = 0; i < world.buildings.size(); ++i) {
        const Building& b = world.buildings[i];
        ++census.count[static_cast<int>(b.type)];
        if (b.type == BuildingType::Office) census.room += std::max(0, officeUpkeep - b.upkept);
        if (isMarker(b.type) || b.type == BuildingType::Office) continue;
        const int missing = b.workersNeeded - b.workers - census.incoming[i];
        if (missing > 0) {
            census.deficit += missing;
            if (census.understaffed == -1) census.understaffed = static_cast<int>(i);
        }
        if (b.type == BuildingType::Mine && b.workers >= b.workersNeeded && census.workingMine == -1)
            census.workingMine = static_cast<int>(i);
    }
    return census;
}

Intent waitFor()
{
    return Intent{};
}

Intent hire(int item)
{
    Intent intent;
    intent.aim = Aim::Hire;
    intent.item = item;
    return intent;
}

}  // namespace

Autopilot::Autopilot(Strategy strategy) : playStyle(std::move(strategy))
{
}

bool Autopilot::worthWith(int secondsNeeded) const
{
    return !playStyle.careful || game->secondsLeft > secondsNeeded;
}

Intent Autopilot::plan() const
{
    const World& world = game->world;
    const Census census = takeCensus(world);
    // Iron matters until the one mine stands, oil as long as plastics works are wanted.
    const MapView view(game->tileMap, world.buildings,
                       playStyle.steel && census.count[static_cast<int>(BuildingType::Mine)] == 0, playStyle.plastics);
    const auto buy = [&](BuildingType type) {
        if (world.money < buildCost(type)) return waitFor();
        const std::optional<TilePos> spot = view.bestSpot(type, playStyle.careful);
        if (!spot) return waitFor();
        Intent intent;
        intent.aim = Aim::Buy;
        intent.building = type;
        intent.spot = *spot;
        return intent;
    };
    const auto hireInto = [&](int item, int price) {
        if (census.room == 0) return buy(BuildingType::Office);
        return world.money >= price ? hire(item) : waitFor();
    };

    // A building without its workers is money lying idle: staff first.
    if (census.deficit > 0) {
        if (census.freeWorkers < census.deficit && (census.room == 0 ? world.money >= 700 : world.money >= workerPrice))
            return hireInto(hireWorker, workerPrice);
        if (census.freeWorkers > 0) {
            Intent intent;
            intent.aim = Aim::AssignWorker;
            intent.target = census.understaffed;
            return intent;
        }
        return waitFor();
    }

    // Every carrier shortens its foundry's period until five.
    if (census.workingMine != -1 && worthWith(45)) {
        for (std::size_t i = 0; i < world.buildings.size(); ++i) {
            const Building& b = world.buildings[i];
            if (b.type != BuildingType::Foundry || b.workers < b.workersNeeded ||
                b.carriers >= playStyle.carriersPerFoundry)
                continue;
            if (census.freeCarriers > 0) {
                Intent intent;
                intent.aim = Aim::RouteCarrier;
                intent.target = static_cast<int>(i);
                intent.mine = census.workingMine;
                return intent;
            }
            return hireInto(hireCarrier, carrierPrice);
        }
    }

    const int factories = census.count[static_cast<int>(BuildingType::Factory)];
    const int woodworkers = census.count[static_cast<int>(BuildingType::Woodworker)];
    const int mines = census.count[static_cast<int>(BuildingType::Mine)];
    const int plasticsWorks = census.count[static_cast<int>(BuildingType::Plastics)];
    const bool mineSpot = view.bestSpot(BuildingType::Mine, false).has_value();
    const bool oilSpot = view.bestSpot(BuildingType::Plastics, false).has_value();

    // Geologists: iron for the one mine every foundry can share, oil for each plastics works.
    // Each finds one deposit at most, iron or oil alike, and takes an office's place for good.
    const int geologists = static_cast<int>(std::count_if(world.elves.begin(), world.elves.end(),
                                                          [](const Elf& e) { return e.type == ElfType::Geologist; }));
    const bool wantIron =
        playStyle.steel && mines == 0 && !mineSpot && factories >= playStyle.factoriesBeforeSteel && woodworkers >= 2;
    const bool wantOil = playStyle.plastics && !oilSpot && factories >= 2 && plasticsWorks < factories * 2;
    if ((wantIron || wantOil) && census.searching < searchersWanted && geologists < geologistsAtMost && worthWith(500))
        return hireInto(hireGeologist, geologistPrice);

    if (playStyle.steel && mines == 0 && mineSpot && worthWith(400)) return buy(BuildingType::Mine);

    // Each factory sells 10 wood, 5 steel and 3 plastic in every 3 s period, each on its own.
    double steelMade = 0.0;
    for (const Building& b : world.buildings)
        if (b.type == BuildingType::Foundry) steelMade += steelPerSecond(playStyle.carriersPerFoundry);
    const double woodRoom = factories * 10.0 / 3.0 - 1.5 * woodworkers;
    const double steelRoom = factories * 5.0 / 3.0 - steelMade;
    const double plasticRoom = factories * 1.0 - 0.5 * plasticsWorks;
    const auto canPlace = [&](BuildingType type) { return view.bestSpot(type, playStyle.careful).has_value(); };

    if (woodRoom >= 1.5 - 1e-9 && worthWith(75) && canPlace(BuildingType::Woodworker))
        return buy(BuildingType::Woodworker);
    if (playStyle.steel && mines > 0 && steelRoom >= 1.0 && worthWith(150) && canPlace(BuildingType::Foundry))
        return buy(BuildingType::Foundry);
    if (playStyle.plastics && oilSpot && plasticRoom >= 0.5 && worthWith(240)) return buy(BuildingType::Plastics);
    if (worthWith(120) && canPlace(BuildingType::Factory)) return buy(BuildingType::Factory);
    return waitFor();
}

std::optional<PilotStep> Autopilot::answerWaitingSelection(const MapView& view)
{
    const World& world = game->world;
    const auto tileOf = [&](int index) { return world.buildings[index].entrance(); };
    if (world.pendingHire != -1) {
        // Paid for: the elf goes to the first office with room.
        for (const Building& b : world.buildings)
            if (b.type == BuildingType::Office && b.upkept < officeUpkeep) return clickOnTile({b.x, b.y});
        for (const Building& b : world.buildings)
            if (b.type == BuildingType::Office) return clickOnTile({b.x, b.y});
        return std::nullopt;
    }
    if (world.workerToAssign != -1) {
        int target = current.aim == Aim::AssignWorker ? current.target : -1;
        if (target < 0 || target >= static_cast<int>(world.buildings.size())) target = takeCensus(world).understaffed;
        if (target >= 0) return clickOnTile(tileOf(target));
        return clickOnTile(view.freeTile({0, 0}).value_or(TilePos{0, 0}));
    }
    if (world.carrierForMine != -1) {
        const int mine = current.aim == Aim::RouteCarrier ? current.mine : takeCensus(world).workingMine;
        if (mine >= 0) return clickOnTile(tileOf(mine));
        return clickOnTile(view.freeTile({0, 0}).value_or(TilePos{0, 0}));
    }
    if (world.carrierForFoundry != -1) {
        if (current.aim == Aim::RouteCarrier && current.target >= 0) return clickOnTile(tileOf(current.target));
        for (const Building& b : world.buildings)
            if (b.type == BuildingType::Foundry && b.workers >= b.workersNeeded) return clickOnTile({b.x, b.y});
        return clickOnTile(view.freeTile({0, 0}).value_or(TilePos{0, 0}));
    }
    return std::nullopt;
}

std::optional<PilotStep> Autopilot::clickOutside(const MapView& view, int x, int y, int w, int h,
                                                 MousePosition pointer) const
{
    // Any tile whose centre lies outside the panel closes it; the nearest free one disturbs least.
    std::optional<TilePos> best;
    int bestDistance = 0;
    for (int tx = 0; tx < mapColumns; ++tx)
        for (int ty = 0; ty < mapRows; ++ty) {
            const PilotStep at = clickOnTile({tx, ty});
            if (view.buildingAt(tx, ty) != -1 || (at.x >= x && at.x <= x + w && at.y >= y && at.y <= y + h)) continue;
            const int distance = std::abs(at.x - pointer.x) + std::abs(at.y - pointer.y);
            if (!best || distance < bestDistance) {
                best = TilePos{tx, ty};
                bestDistance = distance;
            }
        }
    if (best) return clickOnTile(*best);
    return std::nullopt;
}

std::optional<PilotStep> Autopilot::next(MousePosition pointer)
{
    if (!canAct()) return std::nullopt;
    const World& world = game->world;
    const MapView view(game->tileMap, world.buildings);
    if (game->selectionWaits()) return answerWaitingSelection(view);
    if (game->gameMenuOpen) return PilotStep{70, 14, SDL_BUTTON_LEFT};  // the menu button closes it again
    if (world.infoBuilding != -1) return clickOutside(view, world.infoX, world.infoY, 210, 146, pointer);

    current = plan();
    const bool buying = current.aim == Aim::Buy;
    const bool hiring = current.aim == Aim::Hire;
    // Right clicks open and close the build menu wherever the pointer is; below the top bar,
    // where the menu has room.
    const PilotStep rightHere{pointer.x, std::max(pointer.y, 48), SDL_BUTTON_RIGHT};
    if (game->buildMenuOpen) {
        if (buying) return menuItem(*game, static_cast<int>(current.building));
        if (hiring) return menuItem(*game, current.item);
        return rightHere;
    }
    if (world.placing) {
        if (buying && world.preview.type == current.building) return clickOnTile(current.spot);
        return rightHere;  // opens the menu, which ends the placement
    }
    if (world.elvesPanelOpen) {
        const int x = world.elvesPanelX;
        const int y = world.elvesPanelY;
        if (current.aim == Aim::AssignWorker) return PilotStep{x + 100, y + 38, SDL_BUTTON_LEFT};
        if (current.aim == Aim::RouteCarrier) return PilotStep{x + 100, y + 62, SDL_BUTTON_LEFT};
        return clickOutside(view, x, y, 210, elvesPanelHeight, pointer);
    }
    switch (current.aim) {
    case Aim::Buy:
    case Aim::Hire: return rightHere;
    case Aim::AssignWorker:
    case Aim::RouteCarrier: {
        const TilePos near = world.buildings[current.target].entrance();
        if (const std::optional<TilePos> ground = view.freeTile(near)) return clickOnTile(*ground);
        return std::nullopt;
    }
    case Aim::Wait: break;
    }
    return std::nullopt;
}

}  // namespace wtrq::pilot
