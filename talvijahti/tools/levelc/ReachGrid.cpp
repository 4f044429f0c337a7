// Rasterised free space and a flood fill from the start point.
#include "ReachGrid.h"

#include "ObstacleShapes.h"

#include <algorithm>
#include <cmath>
#include <deque>

// Nodes sit at multiples of step from 0 to the level size. Width 800 gives 201 columns, with the
// last node at x=800.
CReachGrid::CReachGrid(const SLevelData& level, const SElfRules& rules) : level(level), rules(rules)
{
    columns = int(std::floor(level.width / step)) + 1;
    rows = int(std::floor(level.height / step)) + 1;
    free.assign(std::size_t(columns) * std::size_t(rows), 0);
    reached.assign(free.size(), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const SLevelPoint p = NodePoint(c, r);
            // The border margin is set first, and obstacles then clear further nodes.
            free[Index(c, r)] = p.x >= rules.borderClearance && p.x <= level.width - rules.borderClearance &&
                                p.y >= rules.borderClearance && p.y <= level.height - rules.borderClearance;
        }
    // Each obstacle only blocks nodes near its own bounding box, which keeps large
    // levels quick to test.
    for (const SLevelQuad& quad : level.quads) {
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const SLevelPoint& p : quad.corners) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        // The window reaches one step past the clearance around the bounding box, and floor/ceil
        // round outward, so every node closer than the clearance to an edge is tested.
        const float m = rules.edgeClearance + step;
        const int c0 = std::max(0, int(std::floor((x0 - m) / step)));
        const int c1 = std::min(columns - 1, int(std::ceil((x1 + m) / step)));
        const int r0 = std::max(0, int(std::floor((y0 - m) / step)));
        const int r1 = std::min(rows - 1, int(std::ceil((y1 + m) / step)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const SLevelPoint p = NodePoint(c, r);
                // This is the same test as Free, so a node and the point it stands for agree.
                if (InsideQuad(p, quad) || DistanceToQuadEdges(p, quad) < rules.edgeClearance) free[Index(c, r)] = 0;
            }
    }
}

bool CReachGrid::Free(SLevelPoint p) const
{
    // Tests every quad without the bounding-box shortcut, because it is only needed for single
    // points such as the start.
    if (p.x < rules.borderClearance || p.x > level.width - rules.borderClearance || p.y < rules.borderClearance ||
        p.y > level.height - rules.borderClearance)
        return false;
    for (const SLevelQuad& quad : level.quads)
        if (InsideQuad(p, quad) || DistanceToQuadEdges(p, quad) < rules.edgeClearance) return false;
    return true;
}

bool CReachGrid::FloodFromStart()
{
    // Clears earlier marks so each call starts fresh. If the start is not free, nothing stays
    // reached.
    std::fill(reached.begin(), reached.end(), 0);
    if (!Free(level.start)) return false;
    std::deque<std::pair<int, int>> queue;
    // Seed with the free nodes around the start: the elf stands there and can step
    // onto any of them in a straight line that short.
    const int sc = int(std::floor(level.start.x / step));
    const int sr = int(std::floor(level.start.y / step));
    // Scans the nodes from one cell before to two cells after the cell holding the start, keeping
    // those within 6 pixels. For a start at (10,10), sc=2, so nodes (8,8) and (12,12) at about 2.8
    // pixels are kept, while (4,4) at about 8.5 pixels is not.
    for (int r = sr - 1; r <= sr + 2; ++r)
        for (int c = sc - 1; c <= sc + 2; ++c)
            if (c >= 0 && r >= 0 && c < columns && r < rows && free[Index(c, r)] &&
                Distance(NodePoint(c, r), level.start) <= 1.5f * step) {
                reached[Index(c, r)] = 1;
                queue.emplace_back(c, r);
            }
    // Breadth-first over four neighbours. Marking before pushing queues each node at most once.
    while (!queue.empty()) {
        const auto [c, r] = queue.front();
        queue.pop_front();
        const int next[4][2] = {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}};
        for (const auto& [nc, nr] : next) {
            if (nc < 0 || nr < 0 || nc >= columns || nr >= rows) continue;
            const std::size_t i = Index(nc, nr);
            if (free[i] && !reached[i]) {
                reached[i] = 1;
                queue.emplace_back(nc, nr);
            }
        }
    }
    return true;
}

bool CReachGrid::Reaches(SLevelPoint p, float reach) const
{
    // For example, the default present reach of 28 needs a reached node within 24 pixels.
    const float within = reach - step;
    // The window is clamped to the grid. No node outside it can be within reach, so scanning only
    // the window loses nothing.
    const int c0 = std::max(0, int(std::floor((p.x - within) / step)));
    const int c1 = std::min(columns - 1, int(std::ceil((p.x + within) / step)));
    const int r0 = std::max(0, int(std::floor((p.y - within) / step)));
    const int r1 = std::min(rows - 1, int(std::ceil((p.y + within) / step)));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (reached[Index(c, r)] && Distance(NodePoint(c, r), p) <= within) return true;
    return false;
}
