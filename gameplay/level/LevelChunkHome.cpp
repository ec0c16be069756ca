/*
 * Uses the marker's position, or the base pillar's when no marker is set.
 */
#include "gameplay/level/LevelChunkHome.h"

platform::Vector3 LevelChunkHome::GetPlayerSpawnPos() const
{
    const auto* start = m_startPos.Get();
    return start ? start->GetTransform().Position() : LevelChunk::GetPlayerSpawnPos();
}
