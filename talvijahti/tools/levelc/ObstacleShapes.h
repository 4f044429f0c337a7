// Level points as the game's vectors, and the obstacle tests the checks add to the
// game's own geometry: inside a quad, distance to its edges, convexity.
#pragma once

#include "SLevelData.h"
#include "actors/VectorMath.h"
#include "core/SVector.h"

inline SVector ToVector(SLevelPoint p)
{
    return SVector{p.x, p.y};
}
inline SLevelPoint ToPoint(SVector v)
{
    return SLevelPoint{v.x, v.y};
}
inline float Distance(SLevelPoint a, SLevelPoint b)
{
    return Distance(ToVector(a), ToVector(b));
}

// The point a fraction t of the way from a to b.
inline SLevelPoint PointBetween(SLevelPoint a, SLevelPoint b, float t)
{
    return ToPoint(Add(ToVector(a), Scale(Sub(ToVector(b), ToVector(a)), t)));
}

// Distance from p to the nearest of the quad's four edges, measured as the game's
// collisions measure it.
float DistanceToQuadEdges(SLevelPoint p, const SLevelQuad& quad);

// True when p lies inside the quad (even-odd rule, so any corner order works).
bool InsideQuad(SLevelPoint p, const SLevelQuad& quad);

// True when the quad is convex with a non-zero area (either winding).
bool IsConvexQuad(const SLevelQuad& quad);
