// What a snowball reads of its surroundings each frame: the field, the obstacles, the
// waypoints, the other snowballs and the random source its turns are drawn from.
#pragma once

#include <vector>

#include "core/SVector.h"
#include "core/SVertex.h"

class CEnemy;
class IRandomSource;

class ISnowballField {
public:
    virtual ~ISnowballField() = default;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
    virtual SVector GetStartPosition() = 0;
    virtual SVector GetEndPosition() = 0;
    virtual int GetQuadCount() = 0;
    virtual const SQuad* GetQuads() = 0;
    virtual const std::vector<SVector>& GetWaypoints() = 0;
    // Every snowball on the field, this one included, in the order they move.
    virtual const std::vector<CEnemy*>& GetEnemies() = 0;
    virtual IRandomSource& GetRandom() = 0;
};
