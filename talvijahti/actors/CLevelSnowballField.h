// The game's level as its snowballs see it.
#pragma once

#include "ISnowballField.h"

// Declared only: this header needs the name, not the level's definition.
class CLevel;

class CLevelSnowballField final : public ISnowballField {
public:
    // Keeps the level pointer without owning it; each getter forwards to that level, with the
    // waypoint and enemy lists dereferenced from the level's pointers.
    explicit CLevelSnowballField(CLevel* level) : level(level) {}

    float GetWidth() override;
    float GetHeight() override;
    SVector GetStartPosition() override;
    SVector GetEndPosition() override;
    int GetQuadCount() override;
    const SQuad* GetQuads() override;
    const std::vector<SVector>& GetWaypoints() override;
    const std::vector<CEnemy*>& GetEnemies() override;
    IRandomSource& GetRandom() override;

private:
    CLevel* level;
};
