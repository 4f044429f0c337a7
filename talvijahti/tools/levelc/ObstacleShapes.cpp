// Edge distances, inside tests and convexity of obstacle quads.
#include "ObstacleShapes.h"

#include "actors/functions.h"

#include <cmath>

// Returns the smallest distance from p to the nearest point of each edge. The value never says
// which side p is on, so callers pair it with InsideQuad.
float DistanceToQuadEdges(SLevelPoint p, const SLevelQuad& quad)
{
    const SVector v = ToVector(p);
    float best = INFINITY;
    for (int i = 0; i < 4; ++i) {
        const SVector a = ToVector(quad.corners[i]);
        const SVector b = ToVector(quad.corners[(i + 1) % 4]);
        best = std::fmin(best, Distance(v, NearestPointFromLine(v, a, b)));
    }
    return best;
}

bool InsideQuad(SLevelPoint p, const SLevelQuad& quad)
{
    bool inside = false;
    // Even-odd ray cast with j trailing i. An edge counts only when it straddles p.y, which also
    // rules out dividing by a zero b.y - a.y.
    for (int i = 0, j = 3; i < 4; j = i++) {
        const SLevelPoint a = quad.corners[i];
        const SLevelPoint b = quad.corners[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool IsConvexQuad(const SLevelQuad& quad)
{
    int positive = 0;
    int negative = 0;
    for (int i = 0; i < 4; ++i) {
        const SVector a = ToVector(quad.corners[i]);
        const SVector b = ToVector(quad.corners[(i + 1) % 4]);
        const SVector c = ToVector(quad.corners[(i + 2) % 4]);
        const SVector ab = Sub(b, a);
        const SVector bc = Sub(c, b);
        // This is the z of the cross product. Collinear corners count as neither sign, so they
        // fail the four-of-one-sign test. Example: the square (0,0), (0,1), (1,1), (1,0) gives
        // ab=(0,1), bc=(1,0), turn=-1 at every corner.
        const float turn = ab.x * bc.y - ab.y * bc.x;
        if (turn > 0.0f)
            ++positive;
        else if (turn < 0.0f)
            ++negative;
    }
    return (positive == 4 && negative == 0) || (negative == 4 && positive == 0);
}
