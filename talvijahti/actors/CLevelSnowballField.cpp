// CLevelSnowballField: the level read through for its snowballs, and the snowballs a level makes.
// Apart from CEnemy.cpp so that the snowball's rules link without the level and its renderer.
#include "CLevelSnowballField.h"

#include "CEnemy.h"
#include "level/CLevel.h"

float CLevelSnowballField::GetWidth()
{
    return level->GetWidth();
}
float CLevelSnowballField::GetHeight()
{
    return level->GetHeight();
}
SVector CLevelSnowballField::GetStartPosition()
{
    return level->GetStartPosition();
}
SVector CLevelSnowballField::GetEndPosition()
{
    return level->GetEndPosition();
}
int CLevelSnowballField::GetQuadCount()
{
    return level->GetQuadCount();
}
const SQuad* CLevelSnowballField::GetQuads()
{
    return level->GetQuads();
}
const std::vector<SVector>& CLevelSnowballField::GetWaypoints()
{
    return *level->GetWaypoints();
}
const std::vector<CEnemy*>& CLevelSnowballField::GetEnemies()
{
    return *level->GetEnemies();
}
IRandomSource& CLevelSnowballField::GetRandom()
{
    return level->GetRandom();
}

CEnemy::CEnemy(CEngine* engine, CCamera* camera, CLevel* level, CImage* image, int index)
    : CSpriteObject(engine, camera, image), ownField(new CLevelSnowballField(level)), field(ownField.get())
{
    _StartOnWaypoint(index);
}
