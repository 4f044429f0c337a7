// Estimating the checks' work from the level's sizes and counts, before any of it is done.
#include "CheckBudget.h"

#include "LevelChecks.h"
#include "LevelFile.h"
#include "ReachGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Grid nodes along one side of a span in level pixels, clipped to the grid.
double NodesAcross(double from, double to, double side)
{
    // a is the first node index, clipped at 0; b is the last, clipped to the grid's far edge. For
    // example, with from 2.5 steps, to 4.2 steps and a wide side, a = 2, b = 5, giving 4 nodes.
    const double a = std::max(0.0, std::floor(from / CReachGrid::step));
    const double b = std::min(std::floor(side / CReachGrid::step), std::ceil(to / CReachGrid::step));
    // A span wholly outside the grid gives 0, never a negative count.
    return b >= a ? b - a + 1 : 0;
}

bool InRange(const SLevelPoint& p, const SLevelData& level)
{
    // Points may lie up to levelCoordinateMargin outside the level. NaN and infinities are
    // rejected explicitly.
    const double m = levelCoordinateMargin;
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -m && p.y >= -m && p.x <= level.width + m &&
           p.y <= level.height + m;
}

std::string Number(double v)
{
    char text[32];
    // Three significant digits keep the message short. For example, 2.5e8 prints as "2.5e+08".
    std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

}  // namespace

SCheckWork EstimateCheckWork(const SLevelData& level)
{
    SCheckWork work;
    const double width = std::max(0.0, double(level.width));
    const double height = std::max(0.0, double(level.height));
    // Nodes sit at every step including both ends, so a side of 10 steps has 11 nodes and a side
    // of 0 has 1. Negative sizes count as 0.
    work.gridNodes = (std::floor(width / CReachGrid::step) + 1) * (std::floor(height / CReachGrid::step) + 1);

    // Each obstacle's bounding box is widened by the elf's edge clearance plus one step. The nodes
    // inside that widened box are the ones counted as tested against it.
    const double margin = SElfRules{}.edgeClearance + CReachGrid::step;
    for (const SLevelQuad& quad : level.quads) {
        // The box starts inverted, so the first corner sets all four bounds.
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const SLevelPoint& p : quad.corners) {
            x0 = std::min(x0, double(p.x));
            y0 = std::min(y0, double(p.y));
            x1 = std::max(x1, double(p.x));
            y1 = std::max(y1, double(p.y));
        }
        work.gridObstacleTests +=
            NodesAcross(x0 - margin, x1 + margin, width) * NodesAcross(y0 - margin, y1 + margin, height);
    }

    // Every pair of waypoints on one line is sampled every 4 pixels against every obstacle.
    const double obstacles = double(level.quads.size()) + 1;
    for (std::size_t i = 0; i < level.waypoints.size(); ++i)
        for (std::size_t j = i + 1; j < level.waypoints.size(); ++j) {
            const SLevelPoint a = level.waypoints[i];
            const SLevelPoint b = level.waypoints[j];
            // Only pairs sharing an x or a y are counted, matching the pairs WaypointLinks
            // samples. For example, two points 100 apart with 3 quads count (25 + 2) * 4 = 108.
            if (a.x == b.x || a.y == b.y)
                work.runObstacleTests += (std::hypot(double(b.x - a.x), double(b.y - a.y)) / 4.0 + 2) * obstacles;
        }

    // A negative enemyCount counts as 0, and snowballs beyond the waypoint count are not rolled,
    // matching CheckLayout's loop over the first waypoints.
    const double balls =
        double(std::min<std::size_t>(std::size_t(std::max(0, level.enemyCount)), level.waypoints.size()));
    // Each frame moves each ball once, and that move's cost grows with the waypoints, the other
    // balls, 5 per quad, plus 1.
    work.rollSteps = double(snowballCheckFrames) * balls *
                     (double(level.waypoints.size()) + balls + 5.0 * double(level.quads.size()) + 1);
    return work;
}

std::string TooLargeForChecks(const SLevelData& level, const SCheckLimits& limits)
{
    // The checks work in ints and floats on the level's coordinates; the game's own limits keep
    // those in range, and a level beyond them is not one the game would play.
    bool inRange = std::isfinite(level.width) && std::isfinite(level.height) && level.width > 0 && level.height > 0 &&
                   level.width <= maxLevelSide && level.height <= maxLevelSide && InRange(level.start, level) &&
                   InRange(level.end, level);
    for (const SLevelQuad& quad : level.quads)
        for (const SLevelPoint& p : quad.corners) inRange = inRange && InRange(p, level);
    for (const SLevelPoint& p : level.presents) inRange = inRange && InRange(p, level);
    for (const SLevelPoint& p : level.waypoints) inRange = inRange && InRange(p, level);
    // The range check runs before the estimate, so EstimateCheckWork only sees finite, bounded
    // sizes here.
    if (!inRange)
        return "the level is too large for levelc's checks: its size or points lie outside what the game accepts";

    const SCheckWork work = EstimateCheckWork(level);
    struct SMeasure {
        double value;
        double limit;
        const char* what;
    };
    const SMeasure measures[] = {
        {work.gridNodes, limits.gridNodes, "reach grid nodes"},
        {work.gridObstacleTests, limits.gridObstacleTests, "obstacle tests for the reach grid"},
        {work.runObstacleTests, limits.runObstacleTests, "obstacle tests along snowball runs"},
        {work.rollSteps, limits.rollSteps, "steps of snowball play"},
    };
    // Measures are tried in the order listed, and the first one over its limit is reported. A
    // value equal to its limit passes.
    for (const SMeasure& m : measures)
        if (m.value > m.limit)
            return "the level is too large for levelc's checks: " + Number(m.value) + " " + m.what +
                   ", more than the limit of " + Number(m.limit);
    // An empty string means the checks may run.
    return {};
}
