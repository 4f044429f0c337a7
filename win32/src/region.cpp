// Rectangle-list region operations; every operation keeps the rectangles disjoint.
#include "region.h"

#include <algorithm>

namespace win32 {

// Takes the larger left/top and the smaller right/bottom, so {0,0,5,5} and {10,10,20,20} give
// {10,10,5,5}; that is empty and comes back as {0,0,0,0}, so every empty result looks the same.
RECT Region::intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (isEmptyRect(r)) r = RECT{0, 0, 0, 0};
    return r;
}

bool Region::contains(int x, int y) const
{
    // Edges are half-open: a point on the right or bottom edge is outside, so {0,0,10,10} contains
    // (9,9) but not (10,0).
    for (const RECT& r : rectangles)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

RECT Region::bounds() const
{
    if (rectangles.empty()) return RECT{0, 0, 0, 0};
    // Starting from the first rectangle means no sentinel extremes are needed.
    RECT b = rectangles.front();
    for (const RECT& r : rectangles) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

int Region::complexity() const
{
    if (rectangles.empty()) return NULLREGION;
    // Pieces that tile their bounding box exactly still form one rectangle.
    RECT b = bounds();
    // The sum counts each pixel once only because the rectangles are disjoint. The 64-bit total
    // keeps large screens from overflowing. Example: {0,0,5,10} and {5,0,10,10} sum to 100, the
    // 10x10 bounds, so SIMPLEREGION; an L-shape falls short, so COMPLEXREGION.
    long long area = 0;
    for (const RECT& r : rectangles) area += (long long)(r.right - r.left) * (r.bottom - r.top);
    return area == (long long)(b.right - b.left) * (b.bottom - b.top) ? SIMPLEREGION : COMPLEXREGION;
}

void Region::addRect(const RECT& rect)
{
    if (isEmptyRect(rect)) return;
    // Removing the new area first keeps the list disjoint, so complexity() and pixel loops never
    // see a pixel twice.
    subtractRect(rect);
    rectangles.push_back(rect);
}

void Region::subtractRect(const RECT& cut)
{
    if (isEmptyRect(cut)) return;
    std::vector<RECT> out;
    out.reserve(rectangles.size() + 4);
    for (const RECT& r : rectangles) {
        RECT i = intersect(r, cut);
        if (isEmptyRect(i)) {
            out.push_back(r);
            continue;
        }
        // Up to four pieces remain: above, below, left and right of the cut.
        if (r.top < i.top) out.push_back(RECT{r.left, r.top, r.right, i.top});
        if (i.bottom < r.bottom) out.push_back(RECT{r.left, i.bottom, r.right, r.bottom});
        if (r.left < i.left) out.push_back(RECT{r.left, i.top, i.left, i.bottom});
        if (i.right < r.right) out.push_back(RECT{i.right, i.top, r.right, i.bottom});
    }
    rectangles = std::move(out);
}

void Region::intersectRect(const RECT& rect)
{
    std::vector<RECT> out;
    for (const RECT& r : rectangles) {
        RECT i = intersect(r, rect);
        if (!isEmptyRect(i)) out.push_back(i);
    }
    rectangles = std::move(out);
}

void Region::intersectRegion(const Region& other)
{
    std::vector<RECT> out;
    // Both lists are disjoint, so their pairwise overlaps are disjoint too.
    for (const RECT& a : rectangles)
        for (const RECT& b : other.rectangles) {
            RECT i = intersect(a, b);
            if (!isEmptyRect(i)) out.push_back(i);
        }
    rectangles = std::move(out);
}

void Region::subtractRegion(const Region& other)
{
    for (const RECT& r : other.rectangles) subtractRect(r);
}

void Region::offset(int dx, int dy)
{
    for (RECT& r : rectangles) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

}  // namespace win32
