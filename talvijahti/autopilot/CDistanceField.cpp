// CDistanceField: Dijkstra over the pilot's grid, eight neighbours a cell.
#include "CDistanceField.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "CPilotGrid.h"
#include "actors/VectorMath.h"

namespace {

// Extra cost of a step into a cell with less than this much room.
constexpr float comfortableRoom = 12.0f;

// Cost of one step into cell (c, r): the step length times 1 + 3 × cramped, where cramped goes
// from 0 at 12 pixels of room to 1 at none. For example, room 6 gives cramped 0.5, so an 8-pixel
// step costs 20, and with room 0 the same step costs 32.
float StepCost(const CPilotGrid& grid, int c, int r, float length)
{
    const float room = grid.Room(c, r);
    const float cramped = room < comfortableRoom ? (comfortableRoom - room) / comfortableRoom : 0.0f;
    return length * (1.0f + 3.0f * cramped);
}

}  // namespace

// Runs Dijkstra from many starts at once: every free cell near the goal starts at 0, and every
// cell no way reaches keeps unreached (infinity). The field keeps a pointer to pilotGrid, so that
// grid must outlive any later At or NearAt call.
void CDistanceField::Build(const CPilotGrid& pilotGrid, SVector goal, float reach)
{
    grid = &pilotGrid;
    const int columns = pilotGrid.Columns();
    const int rows = pilotGrid.Rows();
    distance.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), unreached);
    using SEntry = std::pair<float, int>;
    std::priority_queue<SEntry, std::vector<SEntry>, std::greater<SEntry>> open;

    // The number of cells to scan on each side of the goal's cell. A reach of 20 gives ceil(2.5) +
    // 1 = 4, which is a 9 × 9 block; cells of the block outside the grid fail Free and are
    // skipped.
    const int span = static_cast<int>(std::ceil(reach / CPilotGrid::cellSize)) + 1;
    int gc = 0;
    int gr = 0;
    pilotGrid.CellOf(goal, gc, gr);
    for (int r = gr - span; r <= gr + span; ++r) {
        for (int c = gc - span; c <= gc + span; ++c) {
            if (pilotGrid.Free(c, r) && Distance(pilotGrid.Centre(c, r), goal) <= reach) {
                distance[pilotGrid.Index(c, r)] = 0.0f;
                open.emplace(0.0f, pilotGrid.Index(c, r));
            }
        }
    }
    static const int steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const float diagonal = CPilotGrid::cellSize * std::sqrt(2.0f);
    while (!open.empty()) {
        const auto [d, index] = open.top();
        open.pop();
        // A cell can sit in the queue several times. Only the entry that matches its recorded
        // distance is still current; the others are stale and are dropped here.
        if (d > distance[index]) {
            continue;
        }
        const int c = index % columns;
        const int r = index / columns;
        for (int k = 0; k < 8; ++k) {
            const int nc = c + steps[k][0];
            const int nr = r + steps[k][1];
            if (!pilotGrid.Free(nc, nr)) {
                continue;
            }
            // A diagonal step must not cut the corner of a blocked cell.
            if (k >= 4 && (!pilotGrid.Free(nc, r) || !pilotGrid.Free(c, nr))) {
                continue;
            }
            // Straight steps are 8 pixels long and diagonal ones 8√2, each weighted by how cramped
            // the cell entered is.
            const float next = d + StepCost(pilotGrid, nc, nr, k < 4 ? CPilotGrid::cellSize : diagonal);
            const int ni = pilotGrid.Index(nc, nr);
            if (next < distance[ni]) {
                distance[ni] = next;
                open.emplace(next, ni);
            }
        }
    }
}

// Returns unreached before any Build, and for any point that is not on free ice.
float CDistanceField::At(SVector p) const
{
    if (grid == nullptr || !grid->FreeAt(p)) {
        return unreached;
    }
    int c = 0;
    int r = 0;
    grid->CellOf(p, c, r);
    return distance[grid->Index(c, r)];
}

float CDistanceField::NearAt(SVector p) const
{
    if (grid == nullptr) {
        return unreached;
    }
    int c = 0;
    int r = 0;
    grid->CellOf(p, c, r);
    float best = unreached;
    for (int dr = -2; dr <= 2; ++dr) {
        for (int dc = -2; dc <= 2; ++dc) {
            // Looks at the 5 × 5 cells around p whether or not p itself is free; cells past the
            // grid edge are left out.
            if (grid->Inside(c + dc, r + dr)) {
                best = std::min(best, distance[grid->Index(c + dc, r + dr)]);
            }
        }
    }
    return best;
}
