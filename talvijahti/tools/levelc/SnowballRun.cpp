// Plays a level's snowballs with the game's own snowball (CEnemy) on a field made from
// the level data, with a seeded random source, and records where each one goes.
#include "SnowballRun.h"

#include "ObstacleShapes.h"
#include "actors/CEnemy.h"
#include "actors/IRandomSource.h"
#include "actors/ISnowballField.h"

#include <algorithm>
#include <memory>
#include <random>

namespace {

// Repeatable turns: the same seed gives the same verdict on every machine.
class CSeededRandom final : public IRandomSource {
public:
    explicit CSeededRandom(uint32_t seed) : generator(seed) {}
    // Non-negative as the snowball expects; the top bit dropped keeps the remainder modulo 4.
    int Next() override { return int(generator() & 0x7fffffffu); }

private:
    std::mt19937 generator;
};

// The level as the snowballs see it in the game: corners, waypoints and field as read from its file.
class CCheckField final : public ISnowballField {
public:
    CCheckField(const SLevelData& level, uint32_t seed) : level(level), random(seed)
    {
        for (const SLevelPoint& w : level.waypoints) waypoints.push_back(ToVector(w));
        quads.resize(level.quads.size());
        for (std::size_t q = 0; q < quads.size(); ++q)
            for (int c = 0; c < 4; ++c) {
                quads[q].v[c].x = level.quads[q].corners[std::size_t(c)].x;
                quads[q].v[c].y = level.quads[q].corners[std::size_t(c)].y;
            }
        // Snowball i starts on waypoint i, as in the game; a level with too few waypoints
        // gets a snowball for each waypoint there is (the layout check reports the rest).
        const std::size_t count = std::min(std::size_t(std::max(0, level.enemyCount)), waypoints.size());
        for (std::size_t i = 0; i < count; ++i) {
            owned.push_back(std::make_unique<CEnemy>(*this, int(i)));
            enemies.push_back(owned.back().get());
        }
    }

    float GetWidth() override { return level.width; }
    float GetHeight() override { return level.height; }
    SVector GetStartPosition() override { return ToVector(level.start); }
    SVector GetEndPosition() override { return ToVector(level.end); }
    int GetQuadCount() override { return int(quads.size()); }
    const SQuad* GetQuads() override { return quads.data(); }
    const std::vector<SVector>& GetWaypoints() override { return waypoints; }
    const std::vector<CEnemy*>& GetEnemies() override { return enemies; }
    IRandomSource& GetRandom() override { return random; }

private:
    const SLevelData& level;
    CSeededRandom random;
    std::vector<SVector> waypoints;
    std::vector<SQuad> quads;
    std::vector<std::unique_ptr<CEnemy>> owned;
    std::vector<CEnemy*> enemies;
};

}  // namespace

std::vector<SSnowballTrack> RollSnowballs(const SLevelData& level, int frames, uint32_t seed)
{
    CCheckField field(level, seed);
    const std::vector<CEnemy*>& balls = field.GetEnemies();
    std::vector<SSnowballTrack> tracks(balls.size());
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const SVector p = balls[i]->position;
        tracks[i] = {p.x, p.y, p.x, p.y, false};
    }

    // As the game's level does: each frame the snowballs move one after another, in list order.
    for (int f = 0; f < frames; ++f)
        for (std::size_t i = 0; i < balls.size(); ++i) {
            balls[i]->Update();
            const SLevelPoint p = ToPoint(balls[i]->position);
            SSnowballTrack& t = tracks[i];
            t.minX = std::min(t.minX, p.x);
            t.minY = std::min(t.minY, p.y);
            t.maxX = std::max(t.maxX, p.x);
            t.maxY = std::max(t.maxY, p.y);
            bool inside = p.x < 0 || p.y < 0 || p.x > level.width || p.y > level.height;
            for (const SLevelQuad& q : level.quads) inside = inside || InsideQuad(p, q);
            t.leftField = t.leftField || inside;
        }
    return tracks;
}
