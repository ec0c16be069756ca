#pragma once

#include "gameplay/level/LevelChunk.h"

// A pillar whose character spawn point is a separate marker.
class LevelChunkHome : public LevelChunk {
public:
    platform::Vector3 GetPlayerSpawnPos() const override;

    platform::Ref<platform::SceneObject> m_startPos;
};
