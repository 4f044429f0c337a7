// CPlayer: the elf's per-frame rules and its sounds.
#include "CPlayer.h"

#include <cmath>
#include <vector>

#include "EdgeContact.h"
#include "VectorMath.h"
#include "engine/CEngine.h"
#include "level/CLevel.h"
#include "scene/CPresent.h"
#include "actors/CEnemy.h"
#include "sound/CSoundSystem.h"

namespace {

// SDL key codes.
constexpr unsigned char keyTurnLeft = 'h';
constexpr unsigned char keyTurnRight = 'k';
constexpr unsigned char keyPush = 'u';
constexpr unsigned char keyPushBack = 'j';

constexpr float turnPerFrame = 0.06f;
constexpr float pushForward = 0.2f;
constexpr float pushBackward = 0.16f;
constexpr float exitReach = 32.0f;
constexpr float presentReach = 28.0f;
constexpr float snowballReach = 36.0f;
constexpr float maxSpeed = 1.6f;
constexpr float border = 14.0f;
constexpr float obstacleDistance = 16.0f;
// Sliding into an obstacle takes away 40 % of the velocity's component into it, without a bounce.
constexpr float slideLoss = 0.2f;
constexpr float slideSoundSpeed = 0.2f;
constexpr float friction = 1.08f;
constexpr int startLives = 6;

}  // namespace

CPlayer::CPlayer(CEngine* engine, CCamera* camera, CLevel* level, CImage* image)
    : CSpriteObject(engine, camera, image), level(level), finished(false), gifts(0), lives(startLives)
{
    CSoundSystem* sound = engine->GetSoundSystem();
    slideSound = sound->LoadSample("sfx/Ice slow.wav");
    hitSound = sound->LoadSample("sfx/ouch.wav");
    pickupSound = sound->LoadSample("sfx/Button 2.wav");
    slideSound->SetVolume(40);
    hitSound->SetVolume(40);
    pickupSound->SetVolume(100);
    position = level->GetStartPosition();
}

CPlayer::~CPlayer()
{
    CSoundSystem* sound = engine->GetSoundSystem();
    sound->FreeSample(slideSound);
    sound->FreeSample(hitSound);
    sound->FreeSample(pickupSound);
}

void CPlayer::InitForNextLevel(CLevel* level)
{
    gifts = 0;
    finished = false;
    this->level = level;
    position = level->GetStartPosition();
}

void CPlayer::Update()
{
    _Steer();
    // The exit counts before this frame's collection: the last present taken at the exit
    // finishes the level on the next frame.
    if (Distance(position, level->GetEndPosition()) < exitReach && gifts == level->GetPresentCount()) {
        finished = true;
    }
    _CollectPresent();
    _CheckSnowballs();
    direction = SVector{std::cos(angle), std::sin(angle)};
    _LimitSpeed();
    _KeepInsideLevel();
    _SlideAlongObstacles();
    _PlaySlideSound();
    position = Add(position, velocity);
    // Divided, not multiplied by the reciprocal: the two differ in the last bit for many speeds.
    velocity = SVector{velocity.x / friction, velocity.y / friction};
}

void CPlayer::_Steer()
{
    CInputSystem* input = engine->GetInput();
    if (input->GetKey(keyTurnLeft)) {
        angle -= turnPerFrame;
    }
    if (input->GetKey(keyTurnRight)) {
        angle += turnPerFrame;
    }
    // direction is still last frame's heading; it is (0, 0) in a game's first frame.
    if (input->GetKey(keyPush)) {
        velocity = Add(velocity, Scale(direction, pushForward));
    }
    if (input->GetKey(keyPushBack)) {
        velocity = Sub(velocity, Scale(direction, pushBackward));
    }
}

void CPlayer::_CollectPresent()
{
    std::vector<CPresent*>& presents = *level->GetPresents();
    for (auto it = presents.begin(); it != presents.end(); ++it) {
        if (Distance(position, (*it)->position) < presentReach) {
            pickupSound->Play();
            delete *it;
            presents.erase(it);
            ++gifts;
            return;  // at most one present a frame
        }
    }
}

void CPlayer::_CheckSnowballs()
{
    for (CEnemy* snowball : *level->GetEnemies()) {
        if (Distance(position, snowball->position) < snowballReach) {
            hitSound->Play();
            --lives;
            // Velocity and heading stay: the elf glides on from the start.
            position = level->GetStartPosition();
            return;  // at most one life a frame
        }
    }
}

void CPlayer::_LimitSpeed()
{
    const float speed = Length(velocity);
    if (speed > maxSpeed) {
        velocity = Scale(velocity, maxSpeed / speed);
    }
}

void CPlayer::_KeepInsideLevel()
{
    if (position.x < border) {
        position.x = border;
    }
    if (position.x > level->GetWidth() - border) {
        position.x = level->GetWidth() - border;
    }
    if (position.y < border) {
        position.y = border;
    }
    if (position.y > level->GetHeight() - border) {
        position.y = level->GetHeight() - border;
    }
}

void CPlayer::_SlideAlongObstacles()
{
    static constexpr int edges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    const SQuad* quads = level->GetQuads();
    for (int q = 0; q < level->GetQuadCount(); ++q) {
        for (const auto& edge : edges) {
            SVector n;
            if (PushOutOfEdge(position, quads[q], edge[0], edge[1], obstacleDistance, n)) {
                const float reflected = 2.0f * Dot(velocity, n);
                velocity = Sub(velocity, Scale(Scale(n, reflected), slideLoss));
            }
        }
    }
}

void CPlayer::_PlaySlideSound()
{
    if (Length(velocity) > slideSoundSpeed) {
        if (!slideSound->IsPlaying()) {
            slideSound->Play();
        }
    } else {
        slideSound->Stop();
    }
}
