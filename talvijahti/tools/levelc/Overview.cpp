// A small software rasteriser for the level overview.
#include "Overview.h"

#include "LevelChecks.h"
#include "ObstacleShapes.h"
#include "ReachGrid.h"
#include "gfx/PngWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

using SRgb = std::array<uint8_t, 3>;

// Draws into the picture's rgb bytes in picture pixels, taking world coordinates and multiplying
// them by scale.
class CCanvas {
public:
    CCanvas(SOverview& out, float scale) : out(out), scale(scale) {}

    void Pixel(int x, int y, SRgb c)
    {
        // Off-picture pixels are dropped, so shapes may reach past the picture's edges.
        if (x < 0 || y < 0 || x >= out.width || y >= out.height) return;
        // Pixels are row-major, three bytes each, top row first.
        uint8_t* p = &out.rgb[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 3];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
    }

    // Disk or ring around a world point; radii in world pixels.
    void Circle(SLevelPoint centre, float radius, SRgb c, bool filled)
    {
        const float r = radius * scale;
        const float cx = centre.x * scale, cy = centre.y * scale;
        // Scans the bounding square padded by one pixel and tests each pixel's centre.
        for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
            for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                // A ring takes the pixels whose centre lies within 0.7 pixel of the radius.
                if (filled ? d <= r : std::fabs(d - r) <= 0.7f) Pixel(x, y, c);
            }
    }

    void Line(SLevelPoint a, SLevelPoint b, SRgb c)
    {
        const float len = Distance(a, b) * scale;
        // Samples twice per picture pixel of length, at least once. A 10-pixel line gives 20 steps
        // and 21 samples, so samples are at most half a pixel apart.
        const int steps = std::max(1, int(len * 2));
        for (int i = 0; i <= steps; ++i) {
            const SLevelPoint p = PointBetween(a, b, float(i) / float(steps));
            Pixel(int(p.x * scale), int(p.y * scale), c);
        }
    }

    void Quad(const SLevelQuad& q, SRgb fill, SRgb edge)
    {
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const SLevelPoint& p : q.corners) {
            x0 = std::min(x0, p.x * scale);
            y0 = std::min(y0, p.y * scale);
            x1 = std::max(x1, p.x * scale);
            y1 = std::max(y1, p.y * scale);
        }
        // Scans the bounding box and maps each pixel centre back to world coordinates for the
        // inside test.
        for (int y = int(y0); y <= int(y1) + 1; ++y)
            for (int x = int(x0); x <= int(x1) + 1; ++x)
                if (InsideQuad({(x + 0.5f) / scale, (y + 0.5f) / scale}, q)) Pixel(x, y, fill);
        // The outline is drawn after the fill so the edges stay on top.
        for (int i = 0; i < 4; ++i) Line(q.corners[i], q.corners[(i + 1) % 4], edge);
    }

private:
    SOverview& out;
    float scale;
};

}  // namespace

SOverview RenderOverview(const SLevelData& level, int maxSide)
{
    // The picture is never enlarged. For example, a 3200 x 1200 level with maxSide 800 gives a
    // scale of 0.25 and an 800 x 300 picture.
    const float scale = std::min(1.0f, float(maxSide) / std::max(level.width, level.height));
    SOverview out;
    out.width = std::max(1, int(std::ceil(level.width * scale)));
    out.height = std::max(1, int(std::ceil(level.height * scale)));
    out.rgb.assign(std::size_t(out.width) * std::size_t(out.height) * 3, 0);
    CCanvas canvas(out, scale);

    // Ground: light where the elf can get to, grey-blue where it cannot.
    CReachGrid grid(level, SElfRules{});
    grid.FloodFromStart();
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Each pixel centre goes to the nearest grid node, clamped to the last column or row.
            // At scale 1, x=10 gives 10.5/4 = 2.625, which rounds to node 3.
            const int c = std::min(grid.Columns() - 1, int(std::lround((x + 0.5f) / scale / CReachGrid::step)));
            const int r = std::min(grid.Rows() - 1, int(std::lround((y + 0.5f) / scale / CReachGrid::step)));
            canvas.Pixel(x, y, grid.ReachedNode(c, r) ? SRgb{236, 242, 250} : SRgb{178, 188, 204});
        }
    // Later layers overwrite earlier ones: ground, then obstacles, links, waypoints and markers.
    for (const SLevelQuad& q : level.quads) canvas.Quad(q, {150, 100, 60}, {70, 40, 20});

    for (const SWaypointLink& link : WaypointLinks(level))
        canvas.Line(level.waypoints[std::size_t(link.from)], level.waypoints[std::size_t(link.to)], {120, 120, 200});
    for (std::size_t i = 0; i < level.waypoints.size(); ++i) {
        // The first enemyCount waypoints are where snowballs start, and they get the larger disk.
        const bool snowballStart = int(i) < level.enemyCount;
        if (snowballStart) canvas.Circle(level.waypoints[i], 30.0f, {90, 110, 160}, true);
        canvas.Circle(level.waypoints[i], 5.0f, {40, 40, 120}, true);
    }

    // These radii are fixed numbers. The 80 rings match the default snowball keepOutRadius, and
    // the 32 exit ring and 28 present ring match the default elf reaches.
    canvas.Circle(level.start, 80.0f, {30, 150, 60}, false);
    canvas.Circle(level.start, 12.0f, {30, 150, 60}, true);
    canvas.Circle(level.end, 80.0f, {40, 80, 220}, false);
    canvas.Circle(level.end, 32.0f, {40, 80, 220}, false);
    canvas.Circle(level.end, 12.0f, {40, 80, 220}, true);
    for (const SLevelPoint& p : level.presents) {
        canvas.Circle(p, 28.0f, {220, 40, 50}, false);
        canvas.Circle(p, 10.0f, {220, 40, 50}, true);
    }
    return out;
}

bool WriteOverview(const std::string& path, const SOverview& picture, std::string& error)
{
    // max(0, width) keeps a negative width from turning into a huge size before the check below.
    const std::size_t rowBytes = std::size_t(std::max(0, picture.width)) * 3;
    if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != rowBytes * std::size_t(picture.height)) {
        error = path + ": picture size does not match its pixels";
        return false;
    }
    // The row pointers point into picture.rgb, which must outlive the write.
    std::vector<const unsigned char*> rows(std::size_t(picture.height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = picture.rgb.data() + y * rowBytes;
    // The writer only says whether it managed; the system's reason, when there is one, says why.
    errno = 0;
    if (!WriteRgbPng(path, picture.width, picture.height, rows.data())) {
        const int reason = errno;
        error = path + ": cannot write the picture";
        if (reason != 0) error += std::string(" (") + std::strerror(reason) + ")";
        return false;
    }
    return true;
}
