// The snowball movement model: axis-aligned rolling at 0.8 pixels per frame, new
// directions at waypoints, borders and obstacles, turning back near the start, the
// exit and each other.
#include "SnowballRun.h"

#include "Geometry.h"

#include <algorithm>
#include <random>

namespace
{

constexpr float speed = 0.8f;

// A ball starts on a waypoint and, until its first turn, rolls toward +x.
struct SBall
{
    SLevelPoint position;
    SLevelPoint velocity{speed, 0.0f};
};

// Picks one of four axis directions with rng() % 4. The mt19937 range of 2^32 values divides
// evenly by 4, so each pick has a 1/4 chance. With allowReverse false, a pick opposite to the old
// heading is bent back to that heading. For example, old (0.8, 0) and pick (-0.8, 0) gives (0.8,
// 0). The ball then goes straight on half the time and turns left or right a quarter each.
void RandDirection(SBall& ball, bool allowReverse, std::mt19937& rng)
{
    const SLevelPoint old = ball.velocity;
    static const SLevelPoint directions[4] = {{0, speed}, {0, -speed}, {speed, 0}, {-speed, 0}};
    ball.velocity = directions[rng() % 4];
    if (allowReverse)
        return;
    // A pick that would send the ball straight back keeps it going the way it came.
    if (old.x > 0.2f && ball.velocity.x < -0.2f)
        ball.velocity.x = speed;
    else if (old.x < -0.2f && ball.velocity.x > 0.2f)
        ball.velocity.x = -speed;
    // Only one axis of a velocity is non-zero, so at most one of the two reversal tests changes
    // anything.
    if (old.y > 0.2f && ball.velocity.y < -0.2f)
        ball.velocity.y = speed;
    else if (old.y < -0.2f && ball.velocity.y > 0.2f)
        ball.velocity.y = -speed;
}

// Applies the rules in a fixed order (borders, start/end, waypoint, other balls, quads) and then
// moves by the resulting velocity. Balls with a lower index have already moved this frame, so
// their new positions are the ones seen here.
void Step(std::vector<SBall>& balls, std::size_t self, const SLevelData& level, std::mt19937& rng)
{
    SBall& b = balls[self];
    // Holds the ball 40 units inside each border and re-rolls its direction, possibly into the
    // wall again. At a corner two clamps fire, so the direction is drawn twice.
    if (b.position.x < 40)
        b.position.x = 40, RandDirection(b, true, rng);
    if (b.position.x > level.width - 40)
        b.position.x = level.width - 40, RandDirection(b, true, rng);
    if (b.position.y < 40)
        b.position.y = 40, RandDirection(b, true, rng);
    if (b.position.y > level.height - 40)
        b.position.y = level.height - 40, RandDirection(b, true, rng);

    // The ball reverses on every frame it is within 80 of the start or the end point, not only
    // when it first enters that radius.
    if (Distance(b.position, level.start) < 80 || Distance(b.position, level.end) < 80)
        b.velocity = b.velocity * -1.0f;

    // A ball rolling along a line through a waypoint in 0.8 steps passes within 0.4 of it, so the
    // 0.6 radius catches it. Snapping onto the waypoint keeps later paths on that grid. Only the
    // first matching waypoint counts.
    for (const SLevelPoint& w : level.waypoints)
        if (Distance(b.position, w) < 0.6f)
        {
            b.position = w;
            RandDirection(b, false, rng);
            break;
        }

    // The break limits the ball to one reversal per frame, even when several balls are within 60.
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (i != self && Distance(b.position, balls[i].position) < 60)
        {
            b.velocity = b.velocity * -1.0f;
            break;
        }

    for (const SLevelQuad& q : level.quads)
        for (int e = 0; e < 4; ++e)
        {
            // Finds the point on edge e, which runs from corner e to corner (e + 1) % 4, that is
            // closest to the ball. The vector d points from that edge point to the ball.
            const SLevelPoint p = NearestOnSegment(b.position, q.corners[e], q.corners[(e + 1) % 4]);
            const SLevelPoint d = b.position - p;
            const float dist = Length(d);
            // A ball exactly on an edge has no direction to be pushed in; leave it.
            if (dist < 40 && dist > 0)
            {
                // Equals p + d * 40 / dist, placing the ball exactly 40 from the edge along d. For
                // example, dist 30 gives a factor of -1/3, so the ball moves 10 further out, to
                // 40.
                b.position = b.position - d * ((dist - 40) / dist);
                RandDirection(b, true, rng);
            }
        }

    // The move comes last, so the position recorded by the caller already includes this frame's
    // step.
    b.position = b.position + b.velocity;
}

}  // namespace

// The same seed, level and frame count always give the same tracks, because one mt19937 drives
// every random choice in a fixed ball order. Each track keeps the ball's bounding box and whether
// it was ever outside the level or inside a quad.
std::vector<SSnowballTrack> RollSnowballs(const SLevelData& level, int frames, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<SBall> balls;
    // A negative enemyCount gives no balls. An enemyCount of 5 with 3 waypoints gives 3 balls,
    // ball i starting on waypoint i.
    const std::size_t count = std::min<std::size_t>(std::size_t(std::max(0, level.enemyCount)), level.waypoints.size());
    for (std::size_t i = 0; i < count; ++i)
        balls.push_back({level.waypoints[i]});
    // Each box starts with zero area at the ball's start, so a frames value of 0 or less returns
    // just the starting points.
    std::vector<SSnowballTrack> tracks(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i)
        tracks[i] = {balls[i].position.x, balls[i].position.y, balls[i].position.x, balls[i].position.y, false};

    for (int f = 0; f < frames; ++f)
        for (std::size_t i = 0; i < balls.size(); ++i)
        {
            Step(balls, i, level, rng);
            const SLevelPoint p = balls[i].position;
            SSnowballTrack& t = tracks[i];
            t.minX = std::min(t.minX, p.x);
            t.minY = std::min(t.minY, p.y);
            t.maxX = std::max(t.maxX, p.x);
            t.maxY = std::max(t.maxY, p.y);
            // Outside the level rectangle, or inside any quad, counts as having left the playing
            // field.
            bool inside = p.x < 0 || p.y < 0 || p.x > level.width || p.y > level.height;
            for (const SLevelQuad& q : level.quads)
                inside = inside || InsideQuad(p, q);
            // The flag is sticky: one such frame marks the whole track.
            t.leftField = t.leftField || inside;
        }
    return tracks;
}
