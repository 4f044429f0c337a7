// CPilotGrid: the elf's room at every cell, from the obstacle edges and the level's border.
#include "CPilotGrid.h"

#include <algorithm>
#include <cmath>

#include "actors/VectorMath.h"
#include "actors/functions.h"
#include "core/SVertex.h"
#include "level/CLevel.h"

namespace {

// What the player itself keeps from obstacle edges and the border.
constexpr float edgeDistance = 16.0f;
// How much less room the border allows than its plain distance.
constexpr float borderDistance = 14.0f;

// Even-odd test: a ray running from p toward +x flips inside at each edge that straddles p.y. An
// edge with both ends on the same side of p.y is never divided by, so horizontal edges cause no
// division by zero.
bool InsideQuad(SVector p, const SQuad& quad)
{
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const SVertex& a = quad.v[i];
        const SVertex& b = quad.v[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// The smallest distance from p to the points that NearestPointFromLine gives for each of the
// quad's four sides.
float EdgeDistance(SVector p, const SQuad& quad)
{
    float best = INFINITY;
    for (int i = 0; i < 4; ++i) {
        const SVector a{quad.v[i].x, quad.v[i].y};
        const SVector b{quad.v[(i + 1) % 4].x, quad.v[(i + 1) % 4].y};
        best = std::min(best, Distance(p, NearestPointFromLine(p, a, b)));
    }
    return best;
}

}  // namespace

CPilotGrid::CPilotGrid(CLevel& level)
{
    const float width = level.GetWidth();
    const float height = level.GetHeight();
    // Rounds up and keeps at least one cell, so a width of 100 gives 13 columns, the last of them
    // reaching past the level's edge.
    columns = std::max(1, static_cast<int>(std::ceil(width / cellSize)));
    rows = std::max(1, static_cast<int>(std::ceil(height / cellSize)));
    room.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), maxRoom);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const SVector p = Centre(c, r);
            const float border = std::min(std::min(p.x, width - p.x), std::min(p.y, height - p.y));
            // Border room is the distance from the cell's centre to the nearest border, minus 14,
            // capped at 48. The first column's centre at x = 4 gets −10, so it is not free.
            room[Index(c, r)] = std::min(maxRoom, border - borderDistance);
        }
    }
    // Each obstacle only touches the cells near its own box.
    const SQuad* quads = level.GetQuads();
    // Past 64 pixels from an edge, the edge distance minus 16 is at least 48 and cannot lower a
    // capped room, so cells farther out than that are skipped.
    const float reach = edgeDistance + maxRoom;
    for (int q = 0; q < level.GetQuadCount(); ++q) {
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const SVertex& v : quads[q].v) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        // The quad's box, widened by reach and turned into cell indices, then clamped to the grid.
        const int c0 = std::max(0, static_cast<int>((x0 - reach) / cellSize));
        const int c1 = std::min(columns - 1, static_cast<int>((x1 + reach) / cellSize));
        const int r0 = std::max(0, static_cast<int>((y0 - reach) / cellSize));
        const int r1 = std::min(rows - 1, static_cast<int>((y1 + reach) / cellSize));
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const SVector p = Centre(c, r);
                float& cell = room[Index(c, r)];
                // A centre inside the quad gets −48, which later quads cannot raise again because
                // they only take the minimum; any other centre keeps the smaller of its room and
                // its edge distance minus 16.
                cell = InsideQuad(p, quads[q]) ? -maxRoom : std::min(cell, EdgeDistance(p, quads[q]) - edgeDistance);
            }
        }
    }
}

void CPilotGrid::CellOf(SVector p, int& c, int& r) const
{
    // Points off the grid land in the nearest edge cell, because of the clamp.
    c = std::clamp(static_cast<int>(std::floor(p.x / cellSize)), 0, columns - 1);
    r = std::clamp(static_cast<int>(std::floor(p.y / cellSize)), 0, rows - 1);
}

bool CPilotGrid::FreeAt(SVector p) const
{
    // Rejects points off the grid before CellOf would clamp them onto an edge cell. A NaN
    // coordinate fails these comparisons too.
    if (!(p.x >= 0.0f && p.y >= 0.0f && p.x < columns * cellSize && p.y < rows * cellSize)) {
        return false;
    }
    int c = 0;
    int r = 0;
    CellOf(p, c, r);
    return Free(c, r);
}

bool CPilotGrid::ClearRun(SVector a, SVector b) const
{
    const float length = Distance(a, b);
    // About one sample every 4 pixels, and at least one. Point a itself is never tested: a
    // 10-pixel run checks only t = 0.5 and t = 1.
    const int steps = std::max(1, static_cast<int>(length / 4.0f));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!FreeAt(SVector{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) {
            return false;
        }
    }
    return true;
}
