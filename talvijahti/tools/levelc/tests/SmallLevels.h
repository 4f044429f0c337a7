// Small hand-made levels for the tests: an open field and box obstacles.
#pragma once

#include "SLevelData.h"

inline SLevelQuad Box(float x, float y, float w, float h)
{
    SLevelQuad q;
    q.corners = {SLevelPoint{x, y}, SLevelPoint{x, y + h}, SLevelPoint{x + w, y + h}, SLevelPoint{x + w, y}};
    return q;
}

// An open 1000 x 800 field: start at the left, exit at the right, one present.
inline SLevelData OpenField()
{
    SLevelData l;
    l.width = 1000;
    l.height = 800;
    l.start = {100, 400};
    l.end = {900, 400};
    l.presents = {{500, 200}};
    return l;
}
