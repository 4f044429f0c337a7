// CEnemy: the snowball's movement rules, applied in a fixed order each frame.
#include "CEnemy.h"

#include <vector>

#include "EdgeContact.h"
#include "IRandomSource.h"
#include "VectorMath.h"
#include "level/CLevel.h"

namespace {

constexpr float speed = 0.8f;
constexpr float spin = 0.04f;
constexpr float border = 40.0f;
constexpr float keepOutRadius = 80.0f;
// Below the step of 0.8, so a snowball cannot jump over a waypoint on its line of travel.
constexpr float waypointReach = 0.6f;
constexpr float snowballSpacing = 60.0f;
constexpr float obstacleDistance = 40.0f;
// A velocity component counts as moving that way beyond this.
constexpr float movingThreshold = 0.2f;

}  // namespace

CEnemy::CEnemy(CEngine* engine, CCamera* camera, CLevel* level, CImage* image, int index)
    : CSpriteObject(engine, camera, image), level(level)
{
    velocity = SVector{speed, 0.0f};
    position = (*level->GetWaypoints())[index];
}

void CEnemy::_RandDirection(bool allowReverse)
{
    const SVector old = velocity;
    switch (level->GetRandom().Next() % 4 + 1) {
    case 1: velocity = SVector{0.0f, speed}; break;
    case 2: velocity = SVector{0.0f, -speed}; break;
    case 3: velocity = SVector{speed, 0.0f}; break;
    default: velocity = SVector{-speed, 0.0f}; break;
    }
    if (allowReverse) {
        return;
    }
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
    if (Distance(position, level->GetStartPosition()) < keepOutRadius ||
        Distance(position, level->GetEndPosition()) < keepOutRadius) {
        velocity = Scale(velocity, -1.0f);
    }
    _TurnAtWaypoint();
    _AvoidOtherSnowballs();
    _PushOutOfObstacles();
    position = Add(position, velocity);
}

void CEnemy::_KeepInsideBorders()
{
    if (position.x < border) {
        position.x = border;
        _RandDirection(true);
    }
    if (position.x > level->GetWidth() - border) {
        position.x = level->GetWidth() - border;
        _RandDirection(true);
    }
    if (position.y < border) {
        position.y = border;
        _RandDirection(true);
    }
    if (position.y > level->GetHeight() - border) {
        position.y = level->GetHeight() - border;
        _RandDirection(true);
    }
}

void CEnemy::_TurnAtWaypoint()
{
    for (const SVector& waypoint : *level->GetWaypoints()) {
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
    for (CEnemy* other : *level->GetEnemies()) {
        if (other != this && Distance(position, other->position) < snowballSpacing) {
            velocity = Scale(velocity, -1.0f);
            return;
        }
    }
}

void CEnemy::_PushOutOfObstacles()
{
    static constexpr int edges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    const SQuad* quads = level->GetQuads();
    for (int q = 0; q < level->GetQuadCount(); ++q) {
        for (const auto& edge : edges) {
            SVector normal;
            if (PushOutOfEdge(position, quads[q], edge[0], edge[1], obstacleDistance, normal)) {
                _RandDirection(true);
            }
        }
    }
}
