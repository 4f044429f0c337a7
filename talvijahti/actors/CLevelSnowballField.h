// The game's level as its snowballs see it.
#pragma once

#include "ISnowballField.h"
#include "level/CLevel.h"

class CLevelSnowballField final : public ISnowballField {
public:
    explicit CLevelSnowballField(CLevel* level) : level(level) {}

    float GetWidth() override { return level->GetWidth(); }
    float GetHeight() override { return level->GetHeight(); }
    SVector GetStartPosition() override { return level->GetStartPosition(); }
    SVector GetEndPosition() override { return level->GetEndPosition(); }
    int GetQuadCount() override { return level->GetQuadCount(); }
    const SQuad* GetQuads() override { return level->GetQuads(); }
    const std::vector<SVector>& GetWaypoints() override { return *level->GetWaypoints(); }
    const std::vector<CEnemy*>& GetEnemies() override { return *level->GetEnemies(); }
    IRandomSource& GetRandom() override { return level->GetRandom(); }

private:
    CLevel* level;
};
