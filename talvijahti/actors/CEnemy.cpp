// CEnemy: the snowball's movement rules, applied in a fixed order each frame.
#include "CEnemy.h"

#include <vector>

#include "EdgeContact.h"
#include "IRandomSource.h"
#include "VectorMath.h"

namespace {

constexpr float speed = 0.8f;
constexpr float spin = 0.04f;
constexpr float border = 40.0f;
// Within this distance of the start or the exit a snowball reverses.
constexpr float keepOutRadius = 80.0f;
// Below the step of 0.8, so a snowball cannot jump over a waypoint on its line of travel.
constexpr float waypointReach = 0.6f;
constexpr float snowballSpacing = 60.0f;
constexpr float obstacleDistance = 40.0f;
// A velocity component counts as moving that way beyond this.
constexpr float movingThreshold = 0.2f;

}  // namespace

// The constructor on the game's CLevel is in CLevelSnowballField.cpp.

CEnemy::CEnemy(ISnowballField& field, int index) : CSpriteObject(nullptr, nullptr, nullptr), field(&field)
{
    _StartOnWaypoint(index);
}

void CEnemy::_StartOnWaypoint(int index)
{
    velocity = SVector{speed, 0.0f};
    // The index must name an existing waypoint; it is used without a check.
    position = field->GetWaypoints()[index];
}

void CEnemy::_RandDirection(bool allowReverse)
{
    const SVector old = velocity;
    // Next() % 4 + 1 gives 1..4; the default takes 4.
    switch (field->GetRandom().Next() % 4 + 1) {
    case 1: velocity = SVector{0.0f, speed}; break;
    case 2: velocity = SVector{0.0f, -speed}; break;
    case 3: velocity = SVector{speed, 0.0f}; break;
    default: velocity = SVector{-speed, 0.0f}; break;
    }
    if (allowReverse) {
        return;
    }
    // Example: rolling right at (0.8, 0), a pick of (-0.8, 0) is turned back into (0.8, 0); a
    // perpendicular pick such as (0, 0.8) stays.
    if (old.x > movingThreshold && velocity.x < -movingThreshold) {
        velocity.x = speed;
    } else if (old.x < -movingThreshold && velocity.x > movingThreshold) {
        velocity.x = -speed;
    }
    if (old.y > movingThreshold && velocity.y < -movingThreshold) {
        velocity.y = speed;
    } else if (old.y < -movingThreshold && velocity.y > movingThreshold) {
        velocity.y = -speed;
    }
}

void CEnemy::Update()
{
    angle += spin;
    _KeepInsideBorders();
    if (Distance(position, field->GetStartPosition()) < keepOutRadius ||
        Distance(position, field->GetEndPosition()) < keepOutRadius) {
        // Reverses on every frame the snowball is inside either circle, not only on entering it.
        velocity = Scale(velocity, -1.0f);
    }
    _TurnAtWaypoint();
    _AvoidOtherSnowballs();
    _PushOutOfObstacles();
    // The move uses the velocity as left by the rules above, whichever set it last.
    position = Add(position, velocity);
}

// Each side is checked on its own, so in a corner two directions are picked and the second wins; a
// pick can point back outward, and the next frame clamps again.
void CEnemy::_KeepInsideBorders()
{
    if (position.x < border) {
        position.x = border;
        _RandDirection(true);
    }
    if (position.x > field->GetWidth() - border) {
        position.x = field->GetWidth() - border;
        _RandDirection(true);
    }
    if (position.y < border) {
        position.y = border;
        _RandDirection(true);
    }
    if (position.y > field->GetHeight() - border) {
        position.y = field->GetHeight() - border;
        _RandDirection(true);
    }
}

void CEnemy::_TurnAtWaypoint()
{
    for (const SVector& waypoint : field->GetWaypoints()) {
        // The first waypoint in range wins; snapping onto it makes the snowball leave along an
        // axis through it.
        if (Distance(position, waypoint) < waypointReach) {
            position = waypoint;
            _RandDirection(false);
            return;
        }
    }
}

void CEnemy::_AvoidOtherSnowballs()
{
    // The others are where they are now: some have moved this frame already, some not.
    for (CEnemy* other : field->GetEnemies()) {
        // Only distance counts, not heading, so two close snowballs both reverse, and each
        // reverses once a frame however many are near.
        if (other != this && Distance(position, other->position) < snowballSpacing) {
            velocity = Scale(velocity, -1.0f);
            return;
        }
    }
}

void CEnemy::_PushOutOfObstacles()
{
    static constexpr int quadEdges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    const SQuad* quads = field->GetQuads();
    const int quadCount = field->GetQuadCount();
    for (int q = 0; q < quadCount; ++q) {
        for (const auto& edge : quadEdges) {
            SVector normal;
            if (PushOutOfEdge(position, quads[q], edge[0], edge[1], obstacleDistance, normal)) {
                // The reported normal is not used; each edge reported picks a new direction, the
                // last one winning.
                _RandDirection(true);
            }
        }
    }
}
