// The highest score a real game can reach, worked out from the economy's rules.
//
// The score server refuses anything above it. The derivation is written out in
// scoreserver/README.md; in short: every producing building, with the elves it needs and its
// share of the offices that upkeep them, takes tiles and money and makes goods worth at most
// their sale price. A game has 1441 production steps per building at most, whatever its frame
// times, and a map has 279 free tiles at most, so no game can beat the best value per tile
// times the free tiles, plus the money a game starts with. Header only, so that the server
// can use it without the game's libraries; the world's tests check that the game plays by
// these numbers.
#pragma once

#include <array>
#include <cstdint>

namespace wtrq {

// One way of staffing a producing building, as the bound counts it.
struct ProducerRules {
    int footprintTiles;
    int cost;
    int workers;   // workers inside while it works
    int carriers;  // carriers assigned (foundries); more than the fastest period needs only cost
    int yield;     // units made per production step
    int resource;  // index into EconomyRules::resources
};

// A stock: what a factory pays for a batch of it, and what one unit counts in the score.
struct ResourceRules {
    int batch;
    int batchPrice;
    int scoreWeight;
};

struct EconomyRules {
    int startMoney;
    int gameSeconds;
    int mapTiles;
    int fewestBlockedTiles;
    int officeCost;
    int officeUpkeep;
    int workerPrice;
    int carrierPrice;
    std::array<ResourceRules, 3> resources;  // wood, steel, plastic
    std::array<ProducerRules, 7> producers;  // woodworker, plastics, foundry with 1 to 5 carriers
};

inline constexpr int woodResource = 0;
inline constexpr int steelResource = 1;
inline constexpr int plasticResource = 2;

// The game's numbers. Periods do not appear: a production step is due at most once in each
// second of the countdown (every period is a second or longer and a pass reads the clock once),
// so each building makes at most gameSeconds + 1 steps, however slow or uneven the frames are.
inline constexpr EconomyRules gameRules{
    5000,     // start money
    1440,     // seconds of a game
    20 * 14,  // map tiles
    1,        // the map's 40 to 50 obstacle draws may all land on one tile
    700,      // office
    4,        // elves an office upkeeps
    200,      // worker
    400,      // carrier
    {{{10, 200, 2}, {5, 300, 3}, {3, 500, 4}}},
    {{
        {1, 1000, 1, 0, 3, woodResource},      // woodworker
        {4, 10300, 6, 0, 2, plasticResource},  // plastics works
        {3, 6000, 4, 1, 3, steelResource},     // foundry, 1 carrier
        {3, 6000, 4, 2, 3, steelResource},
        {3, 6000, 4, 3, 3, steelResource},
        {3, 6000, 4, 4, 3, steelResource},
        {3, 6000, 4, 5, 3, steelResource},  // foundry at its fastest
    }},
};

namespace bound_detail {

// A fraction with a positive denominator; exact, so the bound never rounds below a game.
struct Ratio {
    std::int64_t numerator;
    std::int64_t denominator;
};

constexpr bool lessThan(Ratio a, Ratio b)
{
    return a.numerator * b.denominator < b.numerator * a.denominator;
}

// Net value a producer adds over a whole game, per tile it takes with its offices' share.
constexpr Ratio valuePerTile(const EconomyRules& rules, const ProducerRules& producer)
{
    const ResourceRules& resource = rules.resources[producer.resource];
    // A unit is worth its sale price or its score weight, whichever is more; in thirds etc.
    // as a fraction over the batch size.
    const std::int64_t unitValueTimesBatch = resource.batchPrice > resource.scoreWeight * resource.batch
                                                 ? resource.batchPrice
                                                 : resource.scoreWeight * resource.batch;
    const std::int64_t steps = rules.gameSeconds + 1;
    const std::int64_t elves = producer.workers + producer.carriers;
    // Each elf costs its price and a share of an office: officeCost / officeUpkeep.
    const std::int64_t costTimesUpkeep =
        (static_cast<std::int64_t>(producer.cost) + producer.workers * rules.workerPrice +
         producer.carriers * rules.carrierPrice) *
            rules.officeUpkeep +
        elves * rules.officeCost;
    // value = steps * yield * unitValueTimesBatch / batch; cost = costTimesUpkeep / officeUpkeep
    // tiles = (footprint * officeUpkeep + elves) / officeUpkeep
    const std::int64_t netTimesBatchUpkeep =
        steps * producer.yield * unitValueTimesBatch * rules.officeUpkeep - costTimesUpkeep * resource.batch;
    const std::int64_t tilesTimesUpkeep =
        static_cast<std::int64_t>(producer.footprintTiles) * rules.officeUpkeep + elves;
    return Ratio{netTimesBatchUpkeep, tilesTimesUpkeep * resource.batch};
}

}  // namespace bound_detail

constexpr std::int64_t scoreBound(const EconomyRules& rules)
{
    bound_detail::Ratio best{0, 1};
    for (const ProducerRules& producer : rules.producers) {
        const bound_detail::Ratio perTile = bound_detail::valuePerTile(rules, producer);
        if (bound_detail::lessThan(best, perTile)) best = perTile;
    }
    const std::int64_t freeTiles = rules.mapTiles - rules.fewestBlockedTiles;
    // Rounded up: the bound may only err upwards.
    const std::int64_t fromProduction = (freeTiles * best.numerator + best.denominator - 1) / best.denominator;
    return rules.startMoney + fromProduction;
}

// Above this no game of the full length can score.
constexpr std::int64_t maxPlausibleScore()
{
    return scoreBound(gameRules);
}

}  // namespace wtrq
